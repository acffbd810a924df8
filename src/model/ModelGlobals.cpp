#include "model/ItemHooks.h"
#include "model/MainValues.h"

MainFormValues& MainValues() {
    static MainFormValues values;
    return values;
}

ItemHooks& Hooks() {
    static ItemHooks hooks;
    return hooks;
}
