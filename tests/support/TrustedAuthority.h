#pragma once

// The real program trusting only a test's own certificate authority: a folder
// in the form of the system's certificate folder that holds only the
// authority, and the command line that runs the program with that folder
// mounted over the system's one in a mount namespace of its own (the
// machine's folder is untouched).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vorda {

// Makes folder hold the authority (PEM) and its hash link; false when that fails.
inline bool MakeTrustedFolder(const std::string& authority, const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!failed)
        std::filesystem::copy_file(authority, folder + "/ca.pem", std::filesystem::copy_options::overwrite_existing,
                                   failed);
    return !failed && std::system(("openssl rehash '" + folder + "' >/dev/null 2>&1").c_str()) == 0;
}

// command (a program and its arguments) run with folder as the only trusted certificates.
inline std::vector<std::string> TrustingOnly(const std::string& folder, const std::vector<std::string>& command) {
    std::vector<std::string> line = {"unshare",
                                     "--mount",
                                     "--propagation",
                                     "private",
                                     "sh",
                                     "-c",
                                     "mount --bind '" + folder + "' /etc/ssl/certs && exec \"$0\" \"$@\""};
    line.insert(line.end(), command.begin(), command.end());
    return line;
}

} // namespace vorda
