// Linked into every test and benchmark program: before main, the process gets a HOME, XDG folders and
// APPDATA of its own, made fresh in the temporary folder and removed at exit. No test can then read or
// write the data of the person who runs it, and no test sees what an earlier run left behind.
// A wrapper that has already made private folders (and set up services in them, such as a keyring)
// says so with VORDA_PRIVATE_HOME=1; its folders are kept.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vorda {

namespace {

class PrivateHome final {
public:
    PrivateHome() {
        const char* kept = std::getenv("VORDA_PRIVATE_HOME");
        if (kept && std::string(kept) == "1")
            return;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorda-test-home.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("private test home");
            std::_Exit(2);
        }
        Root = pattern;
        const std::string home = Root + "/home";
        Set("HOME", home);
        Set("XDG_DATA_HOME", home + "/.local/share");
        Set("XDG_CONFIG_HOME", home + "/.config");
        Set("XDG_CACHE_HOME", home + "/.cache");
        Set("XDG_STATE_HOME", home + "/.local/state");
        Set("APPDATA", Root + "/appdata");
        ::setenv("VORDA_PRIVATE_HOME", "1", 1); // children of the test share these folders
        OwnerPid = ::getpid();
    }
    ~PrivateHome() {
        // A forked child that exits must not remove the folders its parent still uses.
        if (Root.empty() || ::getpid() != OwnerPid)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    static void Set(const char* name, const std::string& folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        ::setenv(name, folder.c_str(), 1);
    }

    std::string Root;
    pid_t OwnerPid = 0;
};

const PrivateHome privateHome;

} // namespace

} // namespace vorda
