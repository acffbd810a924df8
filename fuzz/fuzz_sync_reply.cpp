// The "Vorda Sync" dialog reads whatever the service (or a box on the way)
// answers: nothing may crash, and a reply is either refused with a status or
// read with its file text taken from inside the reply.
#include "online/SyncReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vorda {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const SyncReplyDef read = ReadSyncReply(reply);
    if (read.Result != SyncReplyDef::Outcome::Ok && read.Status.empty())
        std::abort();
    if (read.FileText.size() > reply.size() || reply.find(read.FileText) == std::string_view::npos)
        std::abort();
    for (SyncAction action : {SyncAction::Check, SyncAction::Put, SyncAction::Get}) {
        const SyncStepDef step = NextSyncStep(action, reply, 1700000000);
        if (step.What == SyncStepDef::Next::ApplyDownload && !HoldsLayout(step.FileText))
            std::abort();
    }
    return 0;
}

} // namespace vorda
