#include "platform/WindowBand.h"

#include <QWidget>

namespace vorda {

void SetTopBand(QWidget* window, bool on) {
    if (window == nullptr || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = window->isVisible();
    const QPoint position = window->pos();
    // Changing the flags hides the window; show it again where it was (the
    // task-bar hints of tool windows are set again on that show).
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->move(position);
    if (visible)
        window->show();
}

void BringToFront(QWidget* window) {
    if (window != nullptr && window->isVisible())
        window->raise();
}

} // namespace vorda
