/*
 * Runs a dialog for real inside a ModalScope, or, while a script lives, gives it to the next
 * queued handler without showing it. The queue and the counter are static, so the script object
 * itself holds nothing.
 */
#include "platform/ModalDialog.h"

#include "platform/ModalScope.h"

#include <QDialog>

#include <deque>

namespace vorda {

namespace {

struct ScriptState {
    bool Active = false;
    std::deque<ModalDialogScript::Handler> Handlers;
    int Shown = 0;
};

ScriptState& Script() {
    static ScriptState state;
    return state;
}

} // namespace

int ShowModal(QDialog& dialog) {
    ScriptState& script = Script();
    if (!script.Active) {
        const ModalScope scope(dialog);
        return dialog.exec();
    }
    ++script.Shown;
    // On this path the dialog's own stored result is left untouched.
    if (script.Handlers.empty())
        return QDialog::Rejected;
    // Take the handler out first: it may itself open a dialog.
    ModalDialogScript::Handler handler = std::move(script.Handlers.front());
    script.Handlers.pop_front();
    const int result = handler(dialog);
    // Makes dialog.result() agree with the returned value; unlike done, it neither hides the
    // dialog nor emits its signals.
    dialog.setResult(result);
    return result;
}

ModalDialogScript::ModalDialogScript() {
    ScriptState& script = Script();
    script.Handlers.clear();
    script.Shown = 0;
    script.Active = true;
}

ModalDialogScript::~ModalDialogScript() {
    ScriptState& script = Script();
    script.Handlers.clear();
    script.Shown = 0;
    script.Active = false;
}

void ModalDialogScript::Push(Handler handler) {
    Script().Handlers.push_back(std::move(handler));
}

void ModalDialogScript::PushResult(int result) {
    Push([result](QDialog&) { return result; });
}

int ModalDialogScript::Shown() const {
    return Script().Shown;
}

// A handler that is running has already left the queue and is not counted.
int ModalDialogScript::Pending() const {
    return static_cast<int>(Script().Handlers.size());
}

} // namespace vorda
