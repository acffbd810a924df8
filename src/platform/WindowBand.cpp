#include "platform/WindowBand.h"

#include <QWidget>

void PutInTopBand(QWidget* window) {
    if (window == nullptr || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool visible = window->isVisible();
    const QPoint position = window->pos();
    // Changing the flags hides the window; show it again where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->move(position);
    if (visible)
        window->show();
}

void BringToFront(QWidget* window) {
    if (window != nullptr && window->isVisible())
        window->raise();
}
