// Dragging item windows by their content, alone with snapping or as a group.
#include "windows/ItemWindow.h"

#include "model/Item.h"

#include "model/Prefs.h"
#include "windows/GradientPanel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace vorda {

using vorda::GroupBounds;
using vorda::SnapPoint;
using vorda::SnapRect;

// Records what the mouse does on a control: moves the window, opens the city choice or edits the
// label, in the order of the flags. DragFilter looks the control up here, so a control missing
// from Wired keeps its own mouse handling.
void ItemWindow::Wire(QWidget* control, bool drag, bool cityOnDoubleClick, bool labelOnDoubleClick) {
    Wired.push_back({control, {drag, cityOnDoubleClick, labelOnDoubleClick}});
    control->installEventFilter(this);
    // The destroyed signal comes when the control is no longer a whole widget, so its pointer is
    // only compared. A stale entry would also match a later widget created at the same address.
    connect(control, &QObject::destroyed, this,
            [this](QObject* gone) { std::erase_if(Wired, [gone](const auto& entry) { return entry.first == gone; }); });
}

void ItemWindow::OnClick(QWidget* control, std::function<void()> action) {
    Clicks.emplace_back(control, std::move(action));
    control->installEventFilter(this);
}

void ItemWindow::OnDoubleClick(QWidget* control, std::function<void()> action) {
    DoubleClicks.emplace_back(control, std::move(action));
    control->installEventFilter(this);
}

// DragFilter sees the event first, so a release ends the drag before a click action runs. A
// matching action then consumes the event; otherwise the drag result decides whether the control
// still gets it.
bool ItemWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = DragFilter(watched, event);
    const auto run = [&](const auto& table) {
        for (const auto& [control, action] : table) {
            if (control == watched) {
                const std::function<void()> act = action; // the table may change meanwhile
                RunCommand(act);
                return true;
            }
        }
        return false;
    };
    const auto type = event->type();
    // A click counts on release of the left button, while a double-click counts for whichever
    // button made it.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        run(Clicks))
        return true;
    if (type == QEvent::MouseButtonDblClick && run(DoubleClicks))
        return true;
    return handled;
}

// Notes are checked before the wired controls and have their own drag, which reorders them instead
// of moving the window. Returning true keeps the event from the control.
bool ItemWindow::DragFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && std::find(Notes.begin(), Notes.end(), label) != Notes.end()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            NoteMouseDown(label, e->button(), e->globalPosition().toPoint());
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The candidate is null when NoteMouseDown suppressed the drag, so the moves after
            // such a press do nothing.
            if (NoteDragCandidate == label && (e->buttons() & Qt::LeftButton)) {
                const QPoint moved = e->globalPosition().toPoint() - NoteDragStart;
                // A drag starts once the pointer is 3 pixels away on either axis: a move of (2, 2)
                // is still a click, (0, -3) is a drag. NoteDragged then stays set, so coming back
                // near the start does not end the drag.
                if (!NoteDragged && std::max(std::abs(moved.x()), std::abs(moved.y())) >= 3)
                    NoteDragged = label;
                if (NoteDragged) {
                    // Moves go to the pressed label while the button is held, so the label under
                    // the pointer has to be looked up. It may be a label of the content;
                    // NoteDragOver turns those down.
                    auto* target = qobject_cast<QLabel*>(childAt(mapFromGlobal(e->globalPosition().toPoint())));
                    // Reorders once on entering a label, not on each move across it.
                    if (target && target != NoteDragLastTarget) {
                        NoteDragLastTarget = target;
                        RunCommand([&] { NoteDragOver(target, NoteDragged); });
                    }
                }
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            NoteDragCandidate = nullptr;
            NoteDragged = nullptr;
            NoteDragLastTarget = nullptr;
            return true;
        case QEvent::MouseButtonDblClick:
            RunCommand([&] { AttachNote(label); });
            return true;
        case QEvent::ContextMenu: {
            CurrentNote = label;
            NoteMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

    const auto it =
        std::find_if(Wired.begin(), Wired.end(), [watched](const auto& entry) { return entry.first == watched; });
    if (it == Wired.end())
        return false;
    // Taken by value, because a command run below may change Wired and the flags are still read
    // afterwards.
    const Wiring wiring = it->second;
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (wiring.Drag)
            PointerDown(control, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return wiring.Drag;
    case QEvent::MouseMove:
        if (wiring.Drag) {
            auto* e = static_cast<QMouseEvent*>(event);
            RunCommand([&] { PointerMove(control, e->globalPosition().toPoint(), e->buttons(), e->modifiers()); });
        }
        return wiring.Drag;
    case QEvent::MouseButtonRelease:
        if (wiring.Drag)
            PointerUp();
        return wiring.Drag;
    case QEvent::MouseButtonDblClick:
        // The city choice wins when both double-click flags are set.
        if (wiring.City)
            RunCommand([this] { ChooseCity(); });
        else if (wiring.Label)
            RunCommand([this] { EditLabel(); });
        return wiring.City || wiring.Label;
    default:
        return false;
    }
}

// Starts a drag by keeping the pointer's offset inside the window: a press at (130, 60) on a
// window at (100, 50) gives the anchor (30, 10). Group takes in the bounds of the item windows
// now, for the case that Shift is held during the moves.
void ItemWindow::PointerDown(QWidget* /*control*/, QPoint globalPos) {
    if (!PositionsKnown())
        return; // a drag would save places computed from positions nobody reports
    Moved = false;
    Dragging = true;
    DragAnchor = globalPos - pos();
    Group = GroupBounds{};
    for (const ItemWindow* w : ItemWindows())
        Group.Widen({w->x(), w->y(), w->width(), w->height()});
}

void ItemWindow::PointerMove(QWidget* /*control*/, QPoint globalPos, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) {
    if (!Dragging)
        return;
    // The window follows the pointer, so this is the movement since the last step.
    int dx = globalPos.x() - x() - DragAnchor.x();
    // With the anchor (30, 10) and the window at (100, 50), a pointer at (135, 60) gives a step of
    // (5, 0). Once the window stands at (105, 50), the same pointer gives (0, 0).
    int dy = globalPos.y() - y() - DragAnchor.y();
    // Shift is read on each move, so a drag can change between group and single while it runs. The
    // windows of the group all take the same step, which keeps their arrangement.
    if (modifiers & Qt::ShiftModifier) {
        const QSize desktop = DesktopSize();
        const SnapPoint step = vorda::GroupStep(Group, dx, dy, desktop.width(), desktop.height());
        if (step.X != 0 || step.Y != 0) {
            for (ItemWindow* w : ItemWindows())
                w->PlaceAt(w->x() + step.X, w->y() + step.Y);
        }
        // The step really taken replaces the wanted one, so a group that could not move does not
        // count as moved.
        dx = step.X;
        dy = step.Y;
    } else if (buttons & Qt::LeftButton) {
        SnapMove(dx, dy);
    }
    if (dx != 0 || dy != 0)
        Moved = true;
}

// Marks the settings changed once at the end of a drag instead of at each step, and not at all
// after a plain click.
void ItemWindow::PointerUp() {
    if (Moved)
        Preferences().MarkChanged();
    Moved = false;
    Dragging = false;
}

// Moves this window alone, giving the free function of the same name the other windows to snap to.
// This window is left out of that list, or it would be offered its own edges.
void ItemWindow::SnapMove(int dx, int dy) {
    std::vector<SnapRect> others;
    const std::vector<ItemWindow*> windows = ItemWindows();
    others.reserve(windows.size());
    for (const ItemWindow* w : windows) {
        if (w != this)
            others.push_back({w->x(), w->y(), w->width(), w->height()});
    }
    const QSize desktop = DesktopSize();
    const SnapPoint to =
        vorda::SnapMove({x(), y(), width(), height()}, dx, dy, desktop.width(), desktop.height(), others);
    PlaceAt(to.X, to.Y);
}

// Both places are stored before move(), because moveEvent compares the position with ShownAt and
// would otherwise report the window as placed elsewhere. Unlike MoveTo, this does not fit the
// place to the screens.
void ItemWindow::PlaceAt(int left, int top) {
    Wanted = QPoint(left, top);
    ShownAt = QPoint(left, top);
    move(left, top);
    if (Owner())
        Owner()->WindowMoved(left, top);
}

} // namespace vorda
