#pragma once

// Finds every regular file under a folder whose bytes hold a text: the check
// that a secret reached no file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace vorda {

inline std::vector<std::string> FilesHolding(const std::filesystem::path& root, const std::string& text) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            std::ifstream file(it->path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (bytes.find(text) != std::string::npos) {
                found.push_back(it->path().string());
            }
        }
    }
    return found;
}

} // namespace vorda
