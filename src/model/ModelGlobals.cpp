/*
 * Holds the shared time values and hooks, built on first use.
 */
#include "model/ItemHooks.h"
#include "model/SharedTimeValues.h"

SharedTimeValues& SharedTime() {
    static SharedTimeValues values;
    return values;
}

ItemHooks& Hooks() {
    static ItemHooks hooks;
    return hooks;
}
