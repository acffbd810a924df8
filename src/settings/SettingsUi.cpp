/*
 * Points the settings hooks at the credential store and the form's balloon; both are captured by
 * reference and must outlive every use of the hooks.
 */
#include "settings/SettingsUi.h"

#include "app/Unit3.h"
#include "platform/CredentialStore.h"
#include "settings/SettingsFile.h"

void ConnectCredentialStore(TForm3& form, CredentialStore& store) {
    SettingsHooks& peers = SettingsPeers();
    peers.StorePassword = [&store](const std::string& secret) { return store.Write(kProxyPasswordKey, secret); };
    peers.ReadPassword = [&store] { return store.Read(kProxyPasswordKey); };
    peers.PasswordKeptInMemory = [&form] { form.ShowBalloon(QString::fromUtf8(kPasswordInMemoryText)); };
}
