#pragma once

namespace vorda {

// The feed tiles' links to the rest of the program: their window class for
// the three feed kinds, the feed settings dialog behind "Create Feed",
// "Create" and "Set Feed", and the hint window for descriptions.

struct ProgramForms;

void ConnectFeeds(ProgramForms& forms);

} // namespace vorda
