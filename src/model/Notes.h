#pragma once

// Arithmetic of the note stack under an item window: notes hang at the bottom
// in display order, one pixel apart, the last one's bottom edge two pixels
// above the window's bottom edge. The window grows by each note's height + 1.

#include "base/Translatable.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

inline constexpr int kMaxNotes = 100;
inline constexpr std::size_t kMaxNoteChars = 8000;
inline constexpr const char* kTooManyNotes = QT_TRANSLATE_NOOP("vorda::Notes", "Too many notes");

// A window with this many notes takes no more ("Too many notes").
bool NoteLimitReached(int noteCount);

// The text a note label shows: at most 8000 characters, never ending in half
// of a surrogate pair.
std::u16string NoteLabelText(std::u16string_view text);

// Window height after attaching / removing a note of that height.
int HeightWithNote(int windowHeight, int noteHeight);
int HeightWithoutNote(int windowHeight, int noteHeight);
// Top of a note label as it is attached (the window has not grown yet).
int NewNoteTop(int windowHeight);

// Tops of notes with these heights, top first, in a window of that height.
std::vector<int> NoteTops(int windowHeight, const std::vector<int>& heights);

// New display order (indices into the old one) after the note at dragged was
// dragged onto the note at target: it goes before the target when the target
// lies above it, else after it. tops are the notes' current tops.
std::vector<int> DragOrder(const std::vector<int>& tops, int dragged, int target);

} // namespace vorda
