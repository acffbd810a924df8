/*
 * Computes the hint window's top-left corner, deciding each axis on its own.
 */
#include "dialogs/HintPlacement.h"

namespace vorda {

HintSpot PlaceHint(int pointerX, int pointerY, int width, int height, int desktopWidth, int desktopHeight) {
    constexpr int gap = 15;
    HintSpot spot{pointerX + gap, pointerY + gap};
    // Pointer 900, width 100, desktop 1000: 915 + 100 passes the edge, so Left becomes 785.
    if (spot.Left >= 0 && spot.Left + width >= desktopWidth) {
        spot.Left = pointerX - width - gap;
    }
    if (spot.Top >= 0 && spot.Top + height >= desktopHeight) {
        spot.Top = pointerY - height - gap;
    }
    return spot;
}

} // namespace vorda
