/*
 * Keeps one shared set of hooks, built on the first call.
 */
#include "windows/ItemWindowHooks.h"

ItemWindowHooks& WindowHooks() {
    static ItemWindowHooks hooks;
    return hooks;
}
