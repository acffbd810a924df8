#pragma once
// The screens the desktop is made of, and news of their coming, going and resizing.

#include <QRect>

#include <functional>
#include <vector>

class QObject;

namespace vorda {

// Whether windows have places the program can set and read back: not on Wayland
// itself, where the compositor places every window (XWayland is X11 here).
bool WindowPositionsKnown();

struct ScreenGeometry {
    QRect Whole;
    QRect Free; // what panels and docks leave to windows
};

// Geometry of every screen, in the toolkit's order (the primary screen first).
std::vector<ScreenGeometry> ScreenAreas();

// Calls changed once, from the event loop, after each burst of screens added,
// removed, moved or resized (a monitor unplugged reports several at once); the
// watch ends with context.
void WatchScreens(QObject* context, std::function<void()> changed);

} // namespace vorda
