/*
 * Prepares windows for a modal run in the constructor and puts them back in the destructor. The
 * registered windows are one list shared by all scopes, while each scope remembers what it
 * changed, so nested scopes must end in reverse order, as locals do.
 */
#include "platform/ModalScope.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vorda {

namespace {

std::vector<QPointer<QWidget>>& UsableWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// A shown window of the program, other than the dialog, in the stay-on-top band.
bool AnyWindowOnTop(const QWidget& dialog) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&dialog](const QWidget* w) {
        return w != &dialog && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
               w->windowType() != Qt::ToolTip;
    });
}

} // namespace

void StayUsableOverModalDialogs(QWidget* window) {
    auto& windows = UsableWindows();
    // Destroyed windows have turned null; a call with null does nothing but drop them.
    windows.erase(std::remove(windows.begin(), windows.end(), nullptr), windows.end());
    if (window != nullptr && std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.emplace_back(window);
}

ModalScope::ModalScope(QWidget& dialog)
    : Dialog(&dialog) {
    // Only before the dialog is shown, because setWindowFlag hides a visible widget.
    if (!dialog.isVisible() && !dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && AnyWindowOnTop(dialog)) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        AddedTopHint = true;
    }
    // Follows the flag change, which may recreate the native window.
    if (!dialog.windowHandle())
        dialog.winId(); // makes the native window the others become transients of
    for (const QPointer<QWidget>& window : UsableWindows()) {
        if (!window || window == &dialog || !window->isVisible() || !window->windowHandle())
            continue;
        QWindow* handle = window->windowHandle();
        Lent.emplace_back(window, handle->transientParent());
        handle->setTransientParent(dialog.windowHandle());
    }
}

ModalScope::~ModalScope() {
    // Undone only where this dialog is still the transient parent. With dialog B opened over A,
    // B's end gives a window back to A, and A's end restores the parent it had at first.
    for (const auto& [window, parent] : Lent) {
        if (window && window->windowHandle() && Dialog &&
            window->windowHandle()->transientParent() == Dialog->windowHandle())
            window->windowHandle()->setTransientParent(parent);
    }
    // A dialog still visible keeps the flag, since clearing it would hide the dialog.
    if (AddedTopHint && Dialog && !Dialog->isVisible())
        Dialog->setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

} // namespace vorda
