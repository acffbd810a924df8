#pragma once

#include <functional>

class QDialog;

namespace vorda {

// Every modal dialog of the program is shown through this function, so widget
// tests can fill in a dialog and pick its result without a person.
// Returns QDialog::Accepted or QDialog::Rejected (or the dialog's own done() code).
int ShowModal(QDialog& dialog);

// While an object of this class lives, ShowModal runs the next queued handler
// instead of the dialog's own loop; the handler may read and change the
// dialog's controls and returns the result. With nothing queued the result is
// Rejected. The destructor restores real dialogs.
class ModalDialogScript final {
public:
    using Handler = std::function<int(QDialog&)>;

    ModalDialogScript();
    ~ModalDialogScript();
    ModalDialogScript(const ModalDialogScript&) = delete;
    ModalDialogScript& operator=(const ModalDialogScript&) = delete;

    void Push(Handler handler);
    // Shorthand for a handler that only returns the result.
    void PushResult(int result);
    // How many dialogs were shown (handled or rejected) since the script began.
    int Shown() const;
    int Pending() const;
};

} // namespace vorda
