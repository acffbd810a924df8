/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "windows/ItemWindowHooks.h"

namespace vorda {

ItemWindowHooks& WindowHooks() {
    static ItemWindowHooks hooks;
    return hooks;
}

} // namespace vorda
