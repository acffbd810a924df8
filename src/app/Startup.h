#pragma once

class GuardedApplication;

// Start-up in its fixed order, the message loop, and the error path: an error
// before the loop runs is shown in a message box and ends the program with 0.
int RunVorda(GuardedApplication& app);
