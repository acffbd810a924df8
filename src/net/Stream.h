#pragma once

#include <cstdint>

namespace vorda {

// A byte source. The base class delivers nothing and never reaches its end;
// derived streams override Read and AtEnd.
class Stream {
public:
    int32_t BytesRead = 0; // total delivered by Read

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    // Whole transfers only: the result is count, or 0 when refused.
    virtual int32_t Read(void* destination, int32_t count);
    virtual bool AtEnd();
};

} // namespace vorda
