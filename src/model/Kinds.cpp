/*
 * Maps an item's kind number to a name and to a category; kind numbers outside 6 to 10, negative
 * ones included, count as clocks.
 */
#include "model/Item.h"

namespace vorda {

const char* const KindNames[12] = {"Unknown",   "Small",      "Medium",     "Large",  "XLarge", "XXLarge",
                                   "FeedLarge", "FeedXLarge", "FeedMedium", "FXRATE", "Logo",   ""};

uint8_t CategoryOfKind(int kind) {
    if (kind >= 6 && kind <= 8)
        return CategoryFeed;
    if (kind == 9)
        return CategoryRate;
    if (kind == 10)
        return CategoryLogo;
    return CategoryClock;
}

} // namespace vorda
