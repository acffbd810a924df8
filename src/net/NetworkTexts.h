#pragma once

// The error texts of the network and of the replies that carry values. Each is made with
// FillIn from its pattern here, so that the window that shows it finds the pattern again and
// shows its translation (net/ShownNetworkText.h).

#include "base/Translatable.h"

#include <array>

namespace vorda {

inline constexpr const char* kReplyEndedAfter =
    QT_TRANSLATE_NOOP("vorda::NetworkText", "The reply ended after %1 of %2 bytes");
inline constexpr const char* kReplyEndedWithoutCloseNotice = QT_TRANSLATE_NOOP(
    "vorda::NetworkText", "The reply ended after %1 bytes without the secure connection's close notice");
inline constexpr const char* kCompressionUnsupported =
    QT_TRANSLATE_NOOP("vorda::NetworkText", "The reply is compressed with %1, which is not supported");
inline constexpr const char* kCompressionBroken =
    QT_TRANSLATE_NOOP("vorda::NetworkText", "Broken compressed reply (%1)");
inline constexpr const char* kRedirectRefused = QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect refused: %1");
inline constexpr const char* kUnsupportedAddress = QT_TRANSLATE_NOOP("vorda::NetworkText", "Unsupported address: %1");
inline constexpr const char* kBadXml = QT_TRANSLATE_NOOP("vorda::NetworkText", "Bad XML: %1");
inline constexpr const char* kNotAnInteger =
    QT_TRANSLATE_NOOP("vorda::NetworkText", "'%1' is not a valid integer value");
inline constexpr const char* kErrorWith = QT_TRANSLATE_NOOP("vorda::NetworkText", "Error: %1");

inline constexpr std::array<const char*, 9> kNetworkPatterns = {kReplyEndedAfter,
                                                                kReplyEndedWithoutCloseNotice,
                                                                kCompressionUnsupported,
                                                                kCompressionBroken,
                                                                kRedirectRefused,
                                                                kUnsupportedAddress,
                                                                kBadXml,
                                                                kNotAnInteger,
                                                                kErrorWith};

} // namespace vorda
