#pragma once
// Fitting a text to its box measures it in its font, and the first measure of a program waits
// for the system's font list and loads the font. While a batch of windows is made (start-up
// reading the settings), the fitting waits and is done once the batch ends: before anything is
// painted, as the event loop does not run in between, so every window looks as it would have.
// A window's first show does not wait for fonts that way, as a plain label's does not.

#include <functional>

class QObject;

namespace vorda {

class LayoutBatch {
public:
    LayoutBatch();
    // The end of the outermost batch runs the fits that waited, in the order they came.
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;

    static bool Active();
};

// Runs fit now, or at the end of the batch. A later fit of the same target replaces one that
// waits; a fit whose target is gone by then is dropped.
void FitWhenLaidOut(QObject* target, std::function<void()> fit);

} // namespace vorda
