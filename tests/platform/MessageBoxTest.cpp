/*
 * Drives message boxes and modal dialogs without a person at the screen. A test creates a script
 * object, queues answers or handlers on it, calls the function that would open a box, then reads
 * back what the script recorded. The script is not passed to those calls, so it has to be alive
 * while they run. The opt-out test uses no script: it opens the real box and works it from a
 * timer.
 */
#include "platform/MessageBox.h"
#include "base/Mnemonics.h"
#include "platform/ModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Three suite names here share this fixture, so the set-up can run several times in one process.
// The instance check keeps it from making a second QApplication, which Qt does not allow.
struct App : ::testing::Test {
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static rather than locals.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

using ScriptedBoxes = App;

TEST_F(ScriptedBoxes, ConfirmTakesQueuedAnswersThenCancels) {
    MessageBoxScript script;
    script.Answer(true);
    script.Answer(false);
    EXPECT_TRUE(Confirm("first"));
    EXPECT_FALSE(Confirm("second"));
    EXPECT_FALSE(Confirm("third")) << "an empty queue must mean Cancel";
    EXPECT_EQ(script.Questions(), QStringList({"first", "second", "third"}));
    EXPECT_TRUE(script.Notices().isEmpty());
}

TEST_F(ScriptedBoxes, NoticesAreRecordedInOrder) {
    MessageBoxScript script;
    ShowNotice("one");
    ShowNotice("two", NoticeKind::Error);
    EXPECT_EQ(script.Notices(), QStringList({"one", "two"}));
}

// The opt-out box for real: its check box is reached from the keyboard by its own letter.
TEST_F(App, TheOptOutCheckBoxTicksWithItsMnemonic) {
    std::string caption;
    bool ticked = false;
    // Queued before the box opens, because the call below does not return until the box closes;
    // the timer fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* optOut = box->findChild<QCheckBox*>(QStringLiteral("DoNotShowAgain"));
        // The box must be closed on this path too, or ShowNoticeWithOptOut would wait for ever.
        if (optOut == nullptr) {
            ADD_FAILURE() << "no check box";
            box->close();
            return;
        }
        caption = optOut->text().toStdString();
        const std::string letter = MnemonicOf(caption);
        QApplication::setActiveWindow(box);
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        // Qt::Key values for Latin letters equal their upper case codes, so 'd' has to become 'D'
        // (0x44) to name a key.
        if (!letter.empty())
            QTest::keyClick(box, static_cast<Qt::Key>(QChar(letter.front()).toUpper().unicode()), Qt::AltModifier);
        ticked = QTest::qWaitFor([&] { return optOut->isChecked(); }); // a mnemonic clicks once the box comes up
        box->close();
    });
    ShowNoticeWithOptOut(QStringLiteral("No tray"));
    EXPECT_FALSE(MnemonicOf(caption).empty()) << caption;
    EXPECT_TRUE(ticked);
}

TEST_F(ScriptedBoxes, NewScriptStartsEmpty) {
    {
        MessageBoxScript script;
        script.Answer(true);
        ShowNotice("left over");
    }
    MessageBoxScript script;
    EXPECT_EQ(script.PendingAnswers(), 0);
    EXPECT_TRUE(script.Notices().isEmpty());
}

using ScriptedDialogs = App;

TEST_F(ScriptedDialogs, HandlerFillsDialogAndChoosesResult) {
    ModalDialogScript script;
    script.Push([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("TypedEdit")->setText("typed");
        return static_cast<int>(QDialog::Accepted);
    });
    QDialog dialog;
    // The edit is made after the handler was pushed. That works because the handler runs inside
    // ShowModal, by which time the object name it searches for is set.
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("TypedEdit");
    EXPECT_EQ(ShowModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "typed");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ShowModal(dialog), QDialog::Rejected) << "an empty queue must mean Cancel";
    EXPECT_EQ(script.Shown(), 2);
}

TEST_F(ScriptedDialogs, HandlerMayOpenNestedDialog) {
    ModalDialogScript script;
    QDialog inner;
    // The outer dialog takes this handler off the queue before the inner one is shown, so the
    // inner call gets the Accepted pushed next and the outer result is 7, not 3.
    script.Push([&inner](QDialog&) { return ShowModal(inner) == QDialog::Accepted ? 7 : 3; });
    script.PushResult(QDialog::Accepted);
    QDialog outer;
    EXPECT_EQ(ShowModal(outer), 7);
    EXPECT_EQ(script.Pending(), 0);
}

} // namespace

} // namespace vorda
