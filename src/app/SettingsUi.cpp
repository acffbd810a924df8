/*
 * Carries the settings code's requests to the desktop: the proxy password goes to the credential
 * store under one fixed key, and messages go to a tray balloon or a notice box.
 */
#include "app/SettingsUi.h"

#include "app/TrayApplication.h"
#include "platform/CredentialStore.h"
#include "platform/MessageBox.h"
#include "platform/TranslatedText.h"

namespace vorda {

ProgramSettingsDesktop::ProgramSettingsDesktop(TrayApplication& form, CredentialStore& store)
    : Form(form)
    , Store(store) {}

// The store's result is returned unchanged, so the caller must handle a failed write.
bool ProgramSettingsDesktop::StorePassword(const std::string& password) {
    return Store.Write(kProxyPasswordKey, password);
}

std::optional<std::string> ProgramSettingsDesktop::ReadPassword() {
    return Store.Read(kProxyPasswordKey);
}

void ProgramSettingsDesktop::PasswordKeptInMemory() {
    Form.ShowBalloon(Translated("vorda::ProgramSettingsDesktop", kPasswordInMemoryText));
}

void ProgramSettingsDesktop::Notice(const std::string& text) {
    ShowNotice(QString::fromStdString(text));
}

} // namespace vorda
