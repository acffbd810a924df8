#pragma once

class QWidget;

namespace vorda {

// Puts a window into (on) or takes it out of (off) the always-on-top band
// without moving or resizing it; a visible window stays visible, and a tool
// window stays out of the task bar. Null is ignored.
void SetTopBand(QWidget* window, bool on);
inline void PutInTopBand(QWidget* window) {
    SetTopBand(window, true);
}

// Raises a visible window above the others of its band. Null is ignored.
void BringToFront(QWidget* window);

} // namespace vorda
