#pragma once

#include <cstdarg>
#include <cstdint>
#include <exception>

namespace vorda {

// The errors the stream readers raise. The message is formatted printf-style
// and cut to 63 characters; the code is 0 unless a thrower sets it.
class Exception : public std::exception {
public:
    static constexpr int MessageSize = 64;

    char Message[MessageSize] = {};
    int32_t Code = 0;

    Exception() = default;
    explicit Exception(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* what() const noexcept override { return Message; }

protected:
    void Format(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
};

class IOException : public Exception {
public:
    IOException() = default;
    explicit IOException(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Thrown by value by the XML parser; callers show its message.
class StreamException : public IOException {
public:
    StreamException() = default;
    explicit StreamException(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

} // namespace vorda
