#pragma once
// Reads the system's font list on a thread of its own while start-up goes on. The first text
// any window measures waits for that list (fontconfig's configuration and every installed
// font), which is most of the time before the first window can show; started at once, it is
// read while the settings are. The toolkit's font database is safe to use from any thread.

#include <thread>

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the thread: the application object must outlive it.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread Reader;
};
