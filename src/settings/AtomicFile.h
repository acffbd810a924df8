#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with bytes so that a crash at any moment leaves
// either the old file or the new one: a temporary file in the same folder is
// written, flushed to disk and renamed over path. False (the old file intact,
// no temporary left) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files a write of path left behind when the program
// was killed in the middle of it.
void RemoveStaleTemporaries(const std::string& path);
