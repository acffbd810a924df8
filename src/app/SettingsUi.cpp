#include "app/SettingsUi.h"

#include "app/TrayApplication.h"
#include "platform/CredentialStore.h"
#include "settings/SettingsFile.h"

namespace vorda {

void ConnectCredentialStore(TrayApplication& form, CredentialStore& store) {
    SettingsHooks& peers = SettingsPeers();
    peers.StorePassword = [&store](const std::string& secret) { return store.Write(kProxyPasswordKey, secret); };
    peers.ReadPassword = [&store] { return store.Read(kProxyPasswordKey); };
    peers.PasswordKeptInMemory = [&form] { form.ShowBalloon(QString::fromUtf8(kPasswordInMemoryText)); };
}

} // namespace vorda
