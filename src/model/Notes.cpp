/*
 * Computes window heights, note positions and note order from plain numbers, touching no window
 * itself. Each note takes its height plus one pixel of gap, and the height, top and stacking
 * functions must agree on that.
 */
#include "model/Notes.h"

#include "base/IndexedArray.h"

namespace vorda {

bool NoteLimitReached(int noteCount) {
    return noteCount >= kMaxNotes;
}

std::u16string NoteLabelText(std::u16string_view text) {
    if (text.size() <= kMaxNoteChars)
        return std::u16string(text);
    std::size_t keep = kMaxNoteChars;
    const char16_t last = text[keep - 1];
    if (last >= 0xD800 && last <= 0xDBFF) // a lead surrogate whose partner would be cut off
        --keep;
    return std::u16string(text.substr(0, keep));
}

int HeightWithNote(int windowHeight, int noteHeight) {
    return windowHeight + noteHeight + 1;
}
int HeightWithoutNote(int windowHeight, int noteHeight) {
    return windowHeight - noteHeight - 1;
}
int NewNoteTop(int windowHeight) {
    return windowHeight - 1;
}

std::vector<int> NoteTops(int windowHeight, const std::vector<int>& heights) {
    // The first pass finds the top of the stack, the second walks down it. Window 200 with heights
    // 20 and 30: 199 - 21 - 31 = 147, so the tops are 147 and 168, and the last note ends at 198.
    int top = windowHeight - 1;
    for (int h : heights)
        top -= h + 1;
    std::vector<int> tops;
    tops.reserve(heights.size());
    for (int h : heights) {
        tops.push_back(top);
        top += h + 1;
    }
    return tops;
}

std::vector<int> DragOrder(const std::vector<int>& tops, int dragged, int target) {
    const int n = static_cast<int>(tops.size());
    std::vector<int> order;
    order.reserve(tops.size());
    const bool valid = dragged >= 0 && dragged < n && target >= 0 && target < n;
    for (int i = 0; i < n; ++i) {
        // A bad index or a drop onto itself leaves the order unchanged.
        if (!valid || dragged == target) {
            order.push_back(i);
            continue;
        }
        if (i == dragged)
            continue;
        if (i == target) {
            // With three notes from top to bottom, dragging 2 onto 0 gives 2, 0, 1; dragging 0
            // onto 2 gives 1, 2, 0.
            const bool before = tops[AsIndex(target)] < tops[AsIndex(dragged)];
            if (before)
                order.push_back(dragged);
            order.push_back(target);
            if (!before)
                order.push_back(dragged);
            continue;
        }
        order.push_back(i);
    }
    return order;
}

} // namespace vorda
