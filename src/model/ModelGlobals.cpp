#include "model/ItemHooks.h"
#include "model/SharedTimeValues.h"

namespace vorda {

SharedTimeValues& SharedTime() {
    static SharedTimeValues values;
    return values;
}

ItemHooks& Hooks() {
    static ItemHooks hooks;
    return hooks;
}

} // namespace vorda
