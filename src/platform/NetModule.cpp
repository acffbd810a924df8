#include "platform/NetModule.h"

#include "platform/Paths.h"
#include "platform/PrivateModules.h"

#include <dlfcn.h>

namespace vorda {

const NetFunctions* NetModule() {
    static const NetFunctions* const functions = []() -> const NetFunctions* {
        void* entry = dlsym(RTLD_DEFAULT, kNetModuleEntry);
        if (entry == nullptr)
            entry = LoadPrivateModuleEntry(PrivateModulePlaces(ProgramFolder(), kNetModuleFileName), kNetModuleEntry);
        return entry != nullptr ? reinterpret_cast<NetFunctionsEntry*>(entry)() : nullptr;
    }();
    return functions;
}

} // namespace vorda
