/*
 * Formats printf-style messages into the fixed array inside the exception object, so building the
 * text needs no string allocation.
 */
#include "net/Exceptions.h"

#include <cstdio>

namespace vorda {

void Exception::Format(const char* format, va_list args) {
    // vsnprintf cuts the text to the buffer and always terminates it.
    if (std::vsnprintf(Message, sizeof Message, format, args) < 0) {
        Message[0] = '\0';
    }
}

Exception::Exception(const char* format, ...) {
    // Variadic arguments cannot be passed on to a base constructor, so this class formats them
    // itself after default-constructing its base.
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

IOException::IOException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

StreamException::StreamException(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

} // namespace vorda
