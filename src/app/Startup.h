#pragma once

namespace vorda {

class EarlyStart;
class GuardedApplication;
struct StartOptions;

// Start-up in its fixed order, the message loop, and the error path: an error
// before the loop runs is shown in a message box and ends the program with 0.
// The options open windows once start-up is done. What early started reading before the
// application object was made, start-up waits for where it needs it.
int RunVorda(GuardedApplication& app, const StartOptions& options, EarlyStart& early);

} // namespace vorda
