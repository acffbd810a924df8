#pragma once
// Helpers of the item-window widget tests: the application, pointer events
// with global positions, and menu captions.

#include "platform/Captions.h"
#include "support/QtTestApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

namespace vorda {

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local = global - target->mapToGlobal(QPoint(0, 0));
    QMouseEvent event(type, local, QPointF(global), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

// Press at from, move to to (left button held), release there.
inline void Drag(QWidget* target, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

// Visible entries of a menu: captions, "-" for a separator, "*" before a checked one.
inline QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator())
            out << QStringLiteral("-");
        else
            out << (a->isChecked() ? QStringLiteral("*") : QString()) + PlainCaption(a->text());
    }
    return out;
}

inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vorda
