#include "platform/ModalDialog.h"

#include "platform/ModalScope.h"

#include <QDialog>

#include <deque>

namespace vorda {

namespace {

struct ScriptState {
    bool active = false;
    std::deque<ModalDialogScript::Handler> handlers;
    int shown = 0;
};

ScriptState& Script() {
    static ScriptState state;
    return state;
}

} // namespace

int ShowModal(QDialog& dialog) {
    ScriptState& script = Script();
    if (!script.active) {
        const ModalScope scope(dialog);
        return dialog.exec();
    }
    ++script.shown;
    if (script.handlers.empty())
        return QDialog::Rejected;
    // Take the handler out first: it may itself open a dialog.
    ModalDialogScript::Handler handler = std::move(script.handlers.front());
    script.handlers.pop_front();
    const int result = handler(dialog);
    dialog.setResult(result);
    return result;
}

ModalDialogScript::ModalDialogScript() {
    ScriptState& script = Script();
    script.handlers.clear();
    script.shown = 0;
    script.active = true;
}

ModalDialogScript::~ModalDialogScript() {
    ScriptState& script = Script();
    script.handlers.clear();
    script.shown = 0;
    script.active = false;
}

void ModalDialogScript::Push(Handler handler) {
    Script().handlers.push_back(std::move(handler));
}

void ModalDialogScript::PushResult(int result) {
    Push([result](QDialog&) { return result; });
}

int ModalDialogScript::Shown() const {
    return Script().shown;
}

int ModalDialogScript::Pending() const {
    return static_cast<int>(Script().handlers.size());
}

} // namespace vorda
