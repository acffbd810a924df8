// The settings service reads forms from anyone on the network. The first line
// of the input is the Content-Type, the rest the body: nothing may crash, and every
// part lies inside the body.
#include "settings/SyncForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vorda {

namespace {

void CheckInside(std::string_view part, std::string_view whole) {
    if (!part.empty() && (part.data() < whole.data() || part.data() + part.size() > whole.data() + whole.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lf = input.find('\n');
    const std::string_view type = input.substr(0, lf);
    const std::string_view body = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
    if (const auto boundary = FormBoundary(type)) {
        CheckInside(*boundary, type);
        if (const auto parts = ReadMultipartForm(*boundary, body))
            for (const FormPart& part : *parts) {
                CheckInside(part.Name, body);
                CheckInside(part.FileName, body);
                CheckInside(part.Content, body);
            }
    }
    if (const auto request = ReadSyncRequest(type, body))
        CheckInside(request->File, body);
    return 0;
}

} // namespace vorda
