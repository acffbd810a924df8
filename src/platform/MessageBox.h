#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vorda {

// Every message box of the program goes through these two functions, so widget
// tests can answer them from a script instead of a person clicking.

enum class NoticeKind { Information, Warning, Error };

// One-button box ("OK").
void ShowNotice(const QString& text, NoticeKind kind = NoticeKind::Information, QWidget* parent = nullptr);

// One-button box with a "Do not show again" check box; true when the user checked it.
bool ShowNoticeWithOptOut(const QString& text, QWidget* parent = nullptr);

// OK/Cancel box; true only when OK was chosen.
bool Confirm(const QString& text, QWidget* parent = nullptr);
// The same as a warning, for a question whose OK replaces the user's data.
bool ConfirmWarning(const QString& text, QWidget* parent = nullptr);

// The program ends before it has started: every open box closes as if
// cancelled, and none opens from now on (notices return at once, confirmations
// answer Cancel).
void CloseAllBoxes();
// Boxes open again: for a test that plays more than one run of the program in one process.
void ReopenBoxes();

// While an object of this class lives, no box appears: notices are recorded and
// each confirmation takes the next queued answer (Cancel when none is queued).
// Only one script is active at a time; the destructor restores real boxes.
class MessageBoxScript final {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    // Queue the answer of the next confirmation.
    void Answer(bool ok);
    // Queue the state of the next notice's "Do not show again" check box (unchecked when none is queued).
    void CheckDoNotShowAgain(bool checked);
    // Texts shown so far, in order.
    QStringList Notices() const;
    QStringList Questions() const;
    // Answers queued but not yet taken.
    int PendingAnswers() const;
    void Clear();
};

} // namespace vorda
