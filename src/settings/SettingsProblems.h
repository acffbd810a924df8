#pragma once

#include "base/Translatable.h"

#include <array>

namespace vorda {

// Why a settings text does not read cleanly. Each is made with FillIn from its pattern here, so
// that the window that shows it finds the pattern again and shows its translation (the values
// are the file's own words).
inline constexpr const char* kItemUnended =
    QT_TRANSLATE_NOOP("vorda::SettingsProblems", "item %1 ends before its \"End\"");
inline constexpr const char* kSlotOutOfRange =
    QT_TRANSLATE_NOOP("vorda::SettingsProblems", "%1, Alarm %2: %3 is out of range");
inline constexpr const char* kValueOutOfRange =
    QT_TRANSLATE_NOOP("vorda::SettingsProblems", "Settings: %1 is out of range; it is not used");
inline constexpr const char* kLastLineCut = QT_TRANSLATE_NOOP("vorda::SettingsProblems", "the last line is cut off");
inline constexpr std::array<const char*, 3> kSettingsProblemPatterns = {kItemUnended, kSlotOutOfRange,
                                                                        kValueOutOfRange};
} // namespace vorda
