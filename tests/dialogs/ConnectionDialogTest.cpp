/*
 * Drives one proxy settings dialog by script: a queued step edits the widgets and presses a button
 * while the dialog is executing, and the test then compares the settings struct, the changed flag
 * and the recorded message boxes. The settings pass through as a reference, so a test sees at once
 * whether OK wrote to them or Cancel left them alone. The dialog and its Prefs live for a whole
 * test, so tests that run it several times reset the flag and the notices between runs.
 */
#include "dialogs/ConnectionDialog.h"
#include "model/Prefs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Member order matters here: Form is built from Settings, so Settings has to be declared before it
// and is destroyed after it.
struct ConnectionDialogTest : ::testing::Test {
    static void SetUpTestSuite() { TestApp(); }

    // Runs the dialog over settings; edit fills in the boxes before "OK" or "Cancel".
    bool Run(ConnectionSettings& settings, const std::function<void(ConnectionDialog&)>& edit, bool ok = true) {
        // The step has to be queued before Execute, which runs it while the dialog is up. It
        // answers with the dialog's own result, so an OK that the dialog refuses comes back as
        // false, the same as Cancel.
        Script.Push([&, edit, ok](QDialog& dialog) {
            auto& opened = static_cast<ConnectionDialog&>(dialog);
            edit(opened);
            (ok ? opened.OkButton : opened.CancelButton)->click();
            return dialog.result();
        });
        return Form.Execute(settings);
    }

    // Takes the host box as the measure and expects the port box and both labels to agree with it.
    // User and password are expected to be enabled in all three modes, so they don't affect the
    // answer.
    bool ManualBoxesEnabled() const {
        const bool on = Form.HostEdit->isEnabled();
        EXPECT_EQ(Form.PortEdit->isEnabled(), on);
        EXPECT_EQ(Form.HostLabel->isEnabled(), on);
        EXPECT_EQ(Form.PortLabel->isEnabled(), on);
        EXPECT_TRUE(Form.UserEdit->isEnabled());
        EXPECT_TRUE(Form.PasswordEdit->isEnabled());
        return on;
    }

    ModalDialogScript Script;
    MessageBoxScript Boxes;
    Prefs Settings;
    ConnectionDialog Form{Settings};
};

// The baseline is manual mode with a valid port. Tests call this again after a run to get a fresh
// copy to compare with, so it has to return the same values on each call.
ConnectionSettings Stored() {
    ConnectionSettings s;
    s.ProxyHost = "proxy.example";
    s.ProxyPort = 3128;
    s.ProxyUser = "me";
    s.ProxyPassword = "secret";
    s.ProxyEnabled = true;
    s.ProxyAuto = false;
    return s;
}

// The port box shows an out-of-range port as a number that is not a port.
bool PortFromTextIsValid(const QString& text) {
    // A number too large for int fails in toInt and leaves ok false; 70000 parses but fails the
    // range check. Zero counts as valid.
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 0 && port <= 65535;
}

// Has to cover each field the dialog can write; a field left out would let a partial store go
// unnoticed in the refusal and cancel tests.
bool Same(const ConnectionSettings& a, const ConnectionSettings& b) {
    return a.ProxyHost == b.ProxyHost && a.ProxyPort == b.ProxyPort && a.ProxyUser == b.ProxyUser &&
           a.ProxyPassword == b.ProxyPassword && a.ProxyEnabled == b.ProxyEnabled && a.ProxyAuto == b.ProxyAuto;
}

} // namespace

TEST_F(ConnectionDialogTest, OpeningShowsTheModeAndEnablesManualBoxesOnlyForManual) {
    EXPECT_EQ(Form.windowTitle(), "Connection Settings");
    // The flags can contradict each other, and auto wins: with both set the auto button is
    // checked. With both clear the mode is direct. Port 0 is shown as an empty box, not as "0".
    const struct {
        bool AutoMode, Manual;
        int Port;
        // A pointer to member lets the table name a radio button without a form; it is applied to
        // Form in the loop.
        QRadioButton* ConnectionDialog::*Selected;
        QString PortText;
    } cases[] = {
        {true, true, 0, &ConnectionDialog::AutoRadio, ""},
        {false, true, 8080, &ConnectionDialog::ManualRadio, "8080"},
        {false, false, 1, &ConnectionDialog::DirectRadio, "1"},
        {true, false, 0, &ConnectionDialog::AutoRadio, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PortText.toStdString() + (c.AutoMode ? " auto" : "") + (c.Manual ? " manual" : ""));
        ConnectionSettings s = Stored();
        s.ProxyAuto = c.AutoMode;
        s.ProxyEnabled = c.Manual;
        s.ProxyPort = c.Port;
        Form.Load(s);
        EXPECT_TRUE((Form.*c.Selected)->isChecked());
        EXPECT_EQ(Form.PortEdit->text(), c.PortText);
        EXPECT_EQ(Form.HostEdit->text(), "proxy.example");
        EXPECT_EQ(Form.UserEdit->text(), "me");
        EXPECT_EQ(Form.PasswordEdit->text(), "secret");
        EXPECT_EQ(Form.PasswordEdit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(ManualBoxesEnabled(), c.Selected == &ConnectionDialog::ManualRadio);
    }
    // Clicking a mode re-applies the rule.
    for (QRadioButton* ConnectionDialog::*radio : {&ConnectionDialog::ManualRadio, &ConnectionDialog::DirectRadio,
                                                   &ConnectionDialog::ManualRadio, &ConnectionDialog::AutoRadio}) {
        (Form.*radio)->click();
        // The last case loaded left auto selected, so the first click on manual is a real change
        // of mode, and so is each click after it.
        EXPECT_EQ(ManualBoxesEnabled(), radio == &ConnectionDialog::ManualRadio);
    }
}

TEST_F(ConnectionDialogTest, OkStoresEveryFieldAndMarksTheChange) {
    ConnectionSettings s = Stored();
    s.ProxyAuto = true; // both set: auto shows, OK clears manual
    s.ProxyPort = 0;
    // Nothing is edited, so this also checks the round trip of port 0: it is shown as an empty box
    // and read back as 0.
    EXPECT_TRUE(Run(s, [](ConnectionDialog&) {}));
    EXPECT_TRUE(s.ProxyAuto);
    EXPECT_FALSE(s.ProxyEnabled);
    EXPECT_EQ(s.ProxyPort, 0);
    EXPECT_TRUE(Settings.Changed);

    // The flag is still set from the first run; without this reset the second check of it would
    // prove nothing.
    Settings.Changed = false;
    EXPECT_TRUE(Run(s, [](ConnectionDialog& f) {
        f.ManualRadio->click();
        f.HostEdit->setText("other.example");
        // The spaces around the number are dropped and 8080 is stored. The empty password below
        // replaces "secret" and doesn't mean "keep the old one".
        f.PortEdit->setText(" 8080 ");
        f.UserEdit->setText("you");
        f.PasswordEdit->setText("");
    }));
    ConnectionSettings expected;
    expected.ProxyHost = "other.example";
    expected.ProxyPort = 8080;
    expected.ProxyUser = "you";
    expected.ProxyPassword = "";
    expected.ProxyEnabled = true;
    expected.ProxyAuto = false;
    EXPECT_TRUE(Same(s, expected));
    EXPECT_TRUE(Settings.Changed);
    EXPECT_TRUE(Boxes.Notices().isEmpty());

    // This run starts from the manual settings stored just before, so it shows that choosing
    // direct switches the manual flag off.
    EXPECT_TRUE(Run(s, [](ConnectionDialog& f) { f.DirectRadio->click(); }));
    EXPECT_FALSE(s.ProxyEnabled);
    EXPECT_FALSE(s.ProxyAuto);
}

TEST_F(ConnectionDialogTest, PortThatIsNotANumberStoresNothing) {
    // Signs and inner spaces are refused as well as letters. The six digits have to be judged
    // whole: cut to five, 123456 would become 12345, which is in range.
    for (const char* text : {"80a", "abc", "-1", "+80", "70000", "8 0", "123456"}) {
        SCOPED_TRACE(text);
        Boxes.Clear();
        ConnectionSettings s = Stored();
        EXPECT_FALSE(Run(s, [text](ConnectionDialog& f) {
            f.ManualRadio->click();
            f.HostEdit->setText("changed.example");
            f.PortEdit->setText(text);
            f.UserEdit->setText("changed");
        }));
        // Host and user were edited along with the bad port, so this fails if the dialog stores
        // some fields before it has checked the port.
        EXPECT_TRUE(Same(s, Stored()));
        EXPECT_FALSE(Settings.Changed);
        EXPECT_EQ(Boxes.Notices(), QStringList{"The proxy port must be a number from 0 to 65535."});
    }
}

TEST_F(ConnectionDialogTest, StoredPortOutOfRangeDoesNotBlockOkWhileTheBoxIsDisabled) {
    // The stored settings are manual, so the port box starts enabled with a bad number in it, and
    // the step then switches to a mode that disables it.
    for (const int stored : {70000, -1, 1234567, 2147483647}) {
        for (const bool autoMode : {true, false}) {
            SCOPED_TRACE(std::to_string(stored) + (autoMode ? " auto" : " direct"));
            Boxes.Clear();
            Settings.Changed = false;
            ConnectionSettings s = Stored();
            s.ProxyPort = stored;
            EXPECT_TRUE(Run(s, [autoMode](ConnectionDialog& f) {
                // The box must not disguise the stored value: 1234567 shortened to five digits
                // would read 12345 and look like a usable port.
                EXPECT_FALSE(PortFromTextIsValid(f.PortEdit->text()));
                (autoMode ? f.AutoRadio : f.DirectRadio)->click();
                f.UserEdit->setText("new user");
            }));
            EXPECT_TRUE(Boxes.Notices().isEmpty());
            EXPECT_TRUE(Settings.Changed);
            // The unusable port is kept as it was, neither clamped nor zeroed, while the other
            // edits are stored.
            EXPECT_EQ(s.ProxyPort, stored);
            EXPECT_EQ(s.ProxyAuto, autoMode);
            EXPECT_FALSE(s.ProxyEnabled);
            EXPECT_EQ(s.ProxyUser, "new user");
        }
    }
    // With manual chosen the same port is reported and nothing is stored.
    Boxes.Clear();
    Settings.Changed = false;
    ConnectionSettings s = Stored();
    s.ProxyPort = 70000;
    Run(s, [](ConnectionDialog& f) { f.UserEdit->setText("new user"); });
    EXPECT_EQ(Boxes.Notices(), QStringList{"The proxy port must be a number from 0 to 65535."});
    // The new user name was typed before OK, so "me" here means the bad port held back the whole
    // store.
    EXPECT_EQ(s.ProxyUser, "me");
    EXPECT_FALSE(Settings.Changed);
}

TEST_F(ConnectionDialogTest, CancelChangesNothing) {
    ConnectionSettings s = Stored();
    EXPECT_FALSE(Run(
        s,
        [](ConnectionDialog& f) {
            // Both edits would be valid on OK, so only the Cancel button can be what keeps them
            // out of the settings.
            f.DirectRadio->click();
            f.PortEdit->setText("1");
        },
        false));
    EXPECT_TRUE(Same(s, Stored()));
    EXPECT_FALSE(Settings.Changed);
}

} // namespace vorda
