#pragma once

class QWidget;

// Puts a window into the always-on-top band without moving or resizing it;
// a visible window stays visible. Null is ignored.
void PutInTopBand(QWidget* window);

// Raises a visible window above the others of its band. Null is ignored.
void BringToFront(QWidget* window);
