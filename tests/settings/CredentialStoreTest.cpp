/*
 * Checks that a proxy password ends up in a credential store and not in plain files under the home
 * folder. The first two tests use the real keyring service and exclude each other: one needs the
 * private keyring session, the other a session without a bus. The fixture then joins the settings
 * to the tray application through a memory store, which can be made unreachable to see what the
 * user is told.
 */
#include "platform/CredentialStore.h"
#include "app/SettingsUi.h"

#include "app/TrayApplication.h"
#include "settings/SettingsFixture.h"
#include "support/FakeSystemClock.h"
#include "support/FilesHolding.h"
#include "support/QtTestApp.h"

#include <cstdlib>

namespace vorda {

namespace {

bool InsidePrivateKeyring() {
    return std::getenv("VORDA_TEST_KEYRING") != nullptr;
}

TEST(SecretServiceStore, KeepsSecretsInTheKeyringOnly) {
    TestApp();
    if (!InsidePrivateKeyring()) {
        GTEST_SKIP() << "runs under with-keyring.sh";
    }
    // The process number makes the secret differ between runs, so files left by an earlier run are
    // not likely to match.
    const std::string secret = "pa55-" + std::to_string(::getpid());
    {
        SecretServiceStore store;
        ASSERT_TRUE(store.Write("ProxyPassword", secret));
    }
    // A second object reads the secret, so it must come from the keyring and not from the memory
    // of the first one.
    SecretServiceStore store;
    EXPECT_EQ(store.Read("ProxyPassword"), secret);
    EXPECT_EQ(store.Read("Other"), std::nullopt);
    EXPECT_TRUE(FilesHolding(std::getenv("HOME"), secret).empty()) << "the keyring file is encrypted";
    EXPECT_TRUE(store.Write("ProxyPassword", ""));
    EXPECT_EQ(store.Read("ProxyPassword"), std::nullopt);
}

TEST(SecretServiceStore, WithoutASessionBusNothingIsKept) {
    TestApp();
    if (InsidePrivateKeyring()) {
        GTEST_SKIP() << "needs a session without a bus";
    }
    const std::string secret = "pa55-" + std::to_string(::getpid());
    SecretServiceStore store;
    store.TimeoutMs = 5000;
    EXPECT_FALSE(store.Write("ProxyPassword", secret));
    EXPECT_EQ(store.Read("ProxyPassword"), std::nullopt);
    EXPECT_TRUE(FilesHolding(std::getenv("HOME"), secret).empty()) << "no plain-file fallback";
}

class ConnectSettingsTest : public SettingsFixture {
public:
    FakeSystemClock Clock;
    std::unique_ptr<TrayApplication> Form;
    MemoryCredentialStore Store;
    std::unique_ptr<ProgramSettingsDesktop> Front;

    void SetUp() override {
        TestApp();
        SettingsFixture::SetUp();
        Form = std::make_unique<TrayApplication>(Clock, Settings, Time, List);
        Front = std::make_unique<ProgramSettingsDesktop>(*Form, Store);
        UseDesktop(*Front);
    }
    void TearDown() override {
        // The desktop is switched back before Front goes, so the settings never refer to a
        // destroyed object. Front goes before Form, which it was built on.
        UseDesktop(Desktop);
        Front.reset();
        Form.reset();
        SettingsFixture::TearDown();
    }
};

TEST_F(ConnectSettingsTest, PasswordGoesToTheStoreOrStaysInMemoryWithOneBalloon) {
    QStringList balloons;
    QObject::connect(Form.get(), &TrayApplication::BalloonShown,
                     [&balloons](const QString&, const QString& text) { balloons.append(text); });
    LoadAtStart();
    Settings.Connection.ProxyPassword = "hunter2";
    Save();
    EXPECT_EQ(Store.Entries.at(kProxyPasswordKey), "hunter2");
    EXPECT_EQ(balloons.count(), 0);

    Store.Reachable = false;
    Settings.Connection.ProxyPassword = "hunter3";
    Save();
    Settings.Connection.ProxyPassword = "hunter4";
    Save();
    // Both saves failed, yet only the first one shows a balloon.
    ASSERT_EQ(balloons.count(), 1);
    EXPECT_EQ(balloons.at(0).toStdString(), kPasswordInMemoryText);
    // The common beginning "hunter" finds any of the three passwords.
    EXPECT_TRUE(FilesHolding(Home, "hunter").empty());
}

} // namespace

} // namespace vorda
