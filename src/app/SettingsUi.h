#pragma once

#include "base/Translatable.h"
#include "settings/SettingsFile.h"

namespace vorda {

// The desktop of the settings files: the proxy password in the credential
// store, the user told once through the main form's tray balloon when there is
// none, and a message box before the end when "vorda.ini" cannot be written.

class CredentialStore;
class TrayApplication;

inline constexpr const char* kProxyPasswordKey = "ProxyPassword";
inline constexpr const char* kPasswordInMemoryText = QT_TRANSLATE_NOOP(
    "vorda::ProgramSettingsDesktop", "No keyring is available: the proxy password is kept only until Vorda ends.");

// Both objects outlive every save.
class ProgramSettingsDesktop final : public SettingsDesktop {
public:
    ProgramSettingsDesktop(TrayApplication& form, CredentialStore& store);

    bool StorePassword(const std::string& password) override;
    std::optional<std::string> ReadPassword() override;
    void PasswordKeptInMemory() override;
    void Notice(const std::string& text) override;

private:
    TrayApplication& Form;
    CredentialStore& Store;
};

} // namespace vorda
