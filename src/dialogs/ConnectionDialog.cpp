/*
 * Lets the user edit the proxy settings in a modal dialog. Execute fills the widgets through Load
 * and keeps a pointer to the caller's settings while the dialog runs. OK goes to StoreAndClose,
 * which checks the port, writes the fields through that pointer and accepts; Cancel rejects and
 * leaves the settings as they were. Clicks on the radio buttons pass through ApplyEnabling, which
 * opens the host and port boxes for the manual proxy.
 */
#include "dialogs/ConnectionDialog.h"

#include "model/Prefs.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace vorda {

namespace {

// Empty is 0; otherwise decimal digits up to 65535.
std::optional<int> PortFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Five characters are enough for 65535, and the limit keeps the sum below within 99999, so it
    // cannot overflow an int. Leading zeros count too: "00080" gives 80, "000080" is refused.
    if (trimmed.size() > 5)
        return std::nullopt;
    int port = 0;
    for (const QChar c : trimmed) {
        // Only ASCII digits pass, so a sign, an inner space or a digit of another script makes the
        // text invalid.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // "8080" builds up as 8, 80, 808, 8080.
        port = port * 10 + (c.unicode() - '0');
    }
    // Five digits can still reach 99999, so the range needs its own check.
    if (port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

ConnectionDialog::ConnectionDialog(Prefs& settings, QWidget* parent)
    : QDialog(parent)
    , Settings(settings) {
    setObjectName(QStringLiteral("ConnectionDialog"));
    setWindowTitle(tr("Connection Settings"));

    auto* group = Named(new QGroupBox(tr("Internet Connection"), this), "ConnectionGroup");
    // The three radio buttons share the group box as parent, which makes Qt keep them mutually
    // exclusive.
    AutoRadio = Named(new QRadioButton(tr("&Auto-detect proxy settings"), group), "AutoRadio");
    DirectRadio = Named(new QRadioButton(tr("&Direct connection"), group), "DirectRadio");
    ManualRadio = Named(new QRadioButton(tr("&Manual proxy configuration"), group), "ManualRadio");
    HostLabel = Named(new QLabel(tr("HTTP Proxy :"), group), "HostLabel");
    PortLabel = Named(new QLabel(tr("Port :"), group), "PortLabel");
    UserLabel = Named(new QLabel(tr("Username :"), group), "UserLabel");
    PasswordLabel = Named(new QLabel(tr("Password :"), group), "PasswordLabel");
    HostEdit = Named(new QLineEdit(group), "HostEdit");
    PortEdit = Named(new QLineEdit(group), "PortEdit");
    UserEdit = Named(new QLineEdit(group), "UserEdit");
    PasswordEdit = Named(new QLineEdit(group), "PasswordEdit");
    // Each field is read out by the caption beside it, not by the group's.
    HostLabel->setBuddy(HostEdit);
    PortLabel->setBuddy(PortEdit);
    UserLabel->setBuddy(UserEdit);
    PasswordLabel->setBuddy(PasswordEdit);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Six places, so that a stored port out of range shows as the invalid number it is.
    PortEdit->setMaxLength(6);
    PortEdit->setFixedWidth(70);
    OkButton = Named(new QPushButton(tr("&OK"), this), "OkButton");
    CancelButton = Named(new QPushButton(tr("&Cancel"), this), "CancelButton");
    OkButton->setDefault(true);

    auto* grid = new QGridLayout(group);
    grid->addWidget(AutoRadio, 0, 0, 1, 4);
    grid->addWidget(DirectRadio, 1, 0, 1, 4);
    grid->addWidget(ManualRadio, 2, 0, 1, 4);
    grid->addWidget(HostLabel, 3, 0);
    grid->addWidget(HostEdit, 3, 1);
    grid->addWidget(PortLabel, 3, 2);
    grid->addWidget(PortEdit, 3, 3);
    grid->addWidget(UserLabel, 4, 0);
    grid->addWidget(UserEdit, 4, 1, 1, 3);
    grid->addWidget(PasswordLabel, 5, 0);
    grid->addWidget(PasswordEdit, 5, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(RightAlignedRow({OkButton, CancelButton}));

    // clicked comes from the user's action and not from setChecked, so Load has to call
    // ApplyEnabling itself.
    connect(DirectRadio, &QRadioButton::clicked, this, &ConnectionDialog::ChooseDirect);
    connect(ManualRadio, &QRadioButton::clicked, this, &ConnectionDialog::ChooseManual);
    connect(AutoRadio, &QRadioButton::clicked, this, &ConnectionDialog::ChooseAuto);
    // OK is not wired to accept directly, so that an invalid port can keep the dialog open.
    connect(OkButton, &QPushButton::clicked, this, &ConnectionDialog::StoreAndClose);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConnectionDialog::Execute(ConnectionSettings& settings) {
    Load(settings);
    // Set for the modal run only: once it is null again, StoreAndClose writes to no settings, and
    // no pointer to the caller's object is kept.
    Target = &settings;
    const int result = ShowModal(*this);
    Target = nullptr;
    PasswordEdit->clear(); // the password stays in the settings only
    return result == QDialog::Accepted;
}

void ConnectionDialog::Load(const ConnectionSettings& settings) {
    HostEdit->setText(QString::fromStdString(settings.ProxyHost));
    // Port 0 appears as an empty box, which PortFromText turns back into 0.
    PortEdit->setText(settings.ProxyPort == 0 ? QString() : QString::number(settings.ProxyPort));
    // ProxyAuto wins when both flags are set. StoreAndClose takes the flags from exclusive
    // buttons, so it never stores both as true.
    if (settings.ProxyAuto)
        AutoRadio->setChecked(true);
    else if (settings.ProxyEnabled)
        ManualRadio->setChecked(true);
    else
        DirectRadio->setChecked(true);
    UserEdit->setText(QString::fromStdString(settings.ProxyUser));
    PasswordEdit->setText(QString::fromStdString(settings.ProxyPassword));
    ApplyEnabling();
}

void ConnectionDialog::ApplyEnabling() {
    const bool manual = ManualRadio->isChecked();
    // The user name and password boxes are left out, so they stay editable in every mode. The
    // casts give the list one element type.
    for (QWidget* w : {static_cast<QWidget*>(HostLabel), static_cast<QWidget*>(HostEdit),
                       static_cast<QWidget*>(PortLabel), static_cast<QWidget*>(PortEdit)})
        w->setEnabled(manual);
}

void ConnectionDialog::StoreAndClose() {
    std::optional<int> port = PortFromText(PortEdit->text());
    // A disabled port box holds the stored port, which the user cannot correct
    // there: it stays as it is, and the other entries are stored.
    if (!port && !PortEdit->isEnabled() && Target)
        port = Target->ProxyPort;
    if (!port) {
        ShowNotice(tr("The proxy port must be a number from 0 to 65535."), NoticeKind::Warning, this);
        // Returning without accept keeps the dialog open with everything typed so far.
        PortEdit->setFocus();
        return;
    }
    // Nothing is written before the port has passed, so a refused OK leaves no half-stored
    // settings. MarkChanged is called even if the values equal the old ones.
    if (Target) {
        ConnectionSettings& s = *Target;
        s.ProxyHost = HostEdit->text().toStdString();
        s.ProxyPort = *port;
        s.ProxyEnabled = ManualRadio->isChecked();
        s.ProxyAuto = AutoRadio->isChecked();
        s.ProxyUser = UserEdit->text().toStdString();
        s.ProxyPassword = PasswordEdit->text().toStdString();
        Settings.MarkChanged();
    }
    accept();
}

} // namespace vorda
