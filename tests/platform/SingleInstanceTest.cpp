#include "platform/SingleInstance.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(Runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", Runtime.path().toUtf8());
        Key = SingleInstance::KeyFor(Runtime.path() + "/data/Vorda");
    }
    QTemporaryDir Runtime;
    QString Key;
};

TEST_F(SingleInstanceTest, KeyBelongsToTheUserAndTheDataFolder) {
    EXPECT_TRUE(Key.startsWith(QString("vorda-%1-").arg(::getuid())));
    EXPECT_EQ(SingleInstance::KeyFor("/a/Vorda/"), SingleInstance::KeyFor("/a/Vorda"));
    EXPECT_NE(SingleInstance::KeyFor("/a/Vorda"), SingleInstance::KeyFor("/b/Vorda"));
}

TEST_F(SingleInstanceTest, LaterStartIsRefusedAndHandsOverTheMenuRequest) {
    SingleInstance first(Key);
    ASSERT_TRUE(first.Claim());
    int menus = 0;
    QObject::connect(&first, &SingleInstance::MenuRequested, [&menus] { ++menus; });

    SingleInstance second(Key);
    EXPECT_FALSE(second.Claim());
    // The later start blocks on its answer, so it runs beside this event loop.
    std::atomic<int> answered{-1};
    std::thread later([&] { answered = second.HandOver(5000) ? 1 : 0; });
    while (answered < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(SingleInstanceTest, LockOfAProgramThatDiedIsTakenOver) {
    // A lock file as a crashed program leaves it: a process id that no longer runs.
    pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    QFile lock(QDir(Runtime.path()).filePath(Key + ".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(gone) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    SingleInstance restarted(Key);
    EXPECT_TRUE(restarted.Claim());
}

TEST_F(SingleInstanceTest, HandOverWithNobodyListeningFails) {
    SingleInstance alone(Key);
    EXPECT_FALSE(alone.HandOver(500));
}

} // namespace
