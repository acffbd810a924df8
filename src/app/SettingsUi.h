#pragma once

namespace vorda {

// Keeps the proxy password in the credential store and tells the user, once,
// through the main form's tray balloon when there is none.

class CredentialStore;
class TrayApplication;

inline constexpr const char* kProxyPasswordKey = "ProxyPassword";
inline constexpr const char* kPasswordInMemoryText =
    "No keyring is available: the proxy password is kept only until Vorda ends.";

// Sets the password parts of SettingsPeers(). Call before LoadAtStart; both
// objects outlive every later save.
void ConnectCredentialStore(TrayApplication& form, CredentialStore& store);

} // namespace vorda
