/*
 * Holds the single hook table, built on the first call.
 */
#include "windows/SkinHooks.h"

SkinHooks& WindowHooks() {
    static SkinHooks hooks;
    return hooks;
}
