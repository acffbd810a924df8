/*
 * Builds the shared time values and the item list at first call; the list, completed later, is
 * destroyed first.
 */
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"

namespace vorda {

SharedTimeValues& SharedTime() {
    static SharedTimeValues values;
    return values;
}

ItemList& Items() {
    static ItemList list(ThePrefs(), SharedTime());
    return list;
}

} // namespace vorda
