#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Replaces the file at path with bytes so that a crash at any moment leaves
// either the old file or the new one: a temporary file beside it is written,
// flushed to disk and renamed over it. A symbolic link is followed and its
// target replaced, so the link stays; the file keeps its mode and owner. A
// file that is read-only (no write permission for anyone, or none for us) is
// left alone. False (the old file intact, no temporary left) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files a write of path left behind when the program
// was killed in the middle of it. Only names of the writer's own form
// ("." + name + ".tmp-" + six characters) are touched.
void RemoveStaleTemporaries(const std::string& path);

// The file a path finally names: symbolic links followed, even to a target
// that does not exist yet. The path itself when it is no link.
std::string FollowLinks(const std::string& path);

} // namespace vorda
