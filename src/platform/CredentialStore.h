#pragma once

#include <map>
#include <optional>
#include <string>

namespace vorda {

// Keeps one secret per key in the user's protected store, never in a file.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when no store is reachable and the secret was not kept. An empty
    // secret removes the entry.
    virtual bool Write(const std::string& key, const std::string& secret) = 0;
    // nullopt when the store holds nothing for key or cannot be reached.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
};

// The Secret Service of the desktop session, through QtKeychain. Each call
// waits for its answer in a local event loop, at most TimeoutMs.
class SecretServiceStore final : public CredentialStore {
public:
    int TimeoutMs = 10000;
    bool Write(const std::string& key, const std::string& secret) override;
    std::optional<std::string> Read(const std::string& key) override;
};

// Test double: a map; with Reachable false it behaves like a session without a store.
class MemoryCredentialStore final : public CredentialStore {
public:
    bool Reachable = true;
    std::map<std::string, std::string> Entries;

    bool Write(const std::string& key, const std::string& secret) override {
        if (!Reachable) {
            return false;
        }
        if (secret.empty()) {
            Entries.erase(key);
        } else {
            Entries[key] = secret;
        }
        return true;
    }
    std::optional<std::string> Read(const std::string& key) override {
        const auto it = Entries.find(key);
        if (!Reachable || it == Entries.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

} // namespace vorda
