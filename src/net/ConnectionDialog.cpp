/*
 * Builds the proxy form and moves its values between the boxes and the caller's
 * ConnectionSettings. Execute fills the boxes through Load and holds a pointer to the settings for
 * as long as the modal run lasts; the OK handler writes through that pointer, so Cancel leaves the
 * settings as they were. The three radio buttons stand for the two flags ProxyAuto and
 * ProxyEnabled and decide whether host and port can be edited.
 */
#include "net/ConnectionDialog.h"

#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "settings/Prefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// Hands the same pointer back, so that a widget is made, named and stored in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Empty is 0; otherwise decimal digits up to 65535.
std::optional<int> PortFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Counted before the digits are read: five digits reach 99999 at most, so the sum below cannot
    // overflow. Leading zeros count too, so "000080" is refused although its value would fit.
    if (trimmed.size() > 5)
        return std::nullopt;
    int port = 0;
    for (const QChar c : trimmed) {
        // Compares with ASCII digits only; signs, inner blanks and the digits of other scripts
        // make the text no port.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        port = port * 10 + (c.unicode() - '0');
    }
    if (port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

ConnectionDialog::ConnectionDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Connection Settings"));

    auto* group = Named(new QGroupBox(QStringLiteral("Internet Connection"), this), "GroupBox1");
    // The three radio buttons share the group box as parent, which makes Qt treat them as
    // exclusive: checking one clears the other two. The parents also delete the widgets.
    RadioButton3 = Named(new QRadioButton(QStringLiteral("Auto-detect proxy settings"), group), "RadioButton3");
    RadioButton1 = Named(new QRadioButton(QStringLiteral("Direct connection"), group), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Manual proxy configuration"), group), "RadioButton2");
    Label1 = Named(new QLabel(QStringLiteral("HTTP Proxy :"), group), "Label1");
    Label2 = Named(new QLabel(QStringLiteral("Port :"), group), "Label2");
    Label3 = Named(new QLabel(QStringLiteral("Username :"), group), "Label3");
    Label4 = Named(new QLabel(QStringLiteral("Password :"), group), "Label4");
    Edit2 = Named(new QLineEdit(group), "Edit2");
    Edit1 = Named(new QLineEdit(group), "Edit1");
    Edit3 = Named(new QLineEdit(group), "Edit3");
    Edit4 = Named(new QLineEdit(group), "Edit4");
    Edit4->setEchoMode(QLineEdit::Password);
    // The mask is given as a character code; 42 is "*".
    Edit4->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Edit1->setMaxLength(5);
    Edit1->setFixedWidth(70);
    Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    Button1->setDefault(true);

    auto* grid = new QGridLayout(group);
    grid->addWidget(RadioButton3, 0, 0, 1, 4);
    grid->addWidget(RadioButton1, 1, 0, 1, 4);
    grid->addWidget(RadioButton2, 2, 0, 1, 4);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->addWidget(Label2, 3, 2);
    grid->addWidget(Edit1, 3, 3);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(Edit3, 4, 1, 1, 3);
    grid->addWidget(Label4, 5, 0);
    grid->addWidget(Edit4, 5, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // clicked comes from the user's action, not from setChecked, so Load has to call ApplyEnabling
    // itself.
    connect(RadioButton1, &QRadioButton::clicked, this, &ConnectionDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &ConnectionDialog::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &ConnectionDialog::RadioButton3Click);
    connect(Button1, &QPushButton::clicked, this, &ConnectionDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConnectionDialog::Execute(ConnectionSettings& settings) {
    Load(settings);
    target_ = &settings;
    const int result = ShowModal(*this);
    // The settings belong to the caller and may be gone after Execute returns, so the pointer is
    // dropped here. Button1Click stores nothing while it is null.
    target_ = nullptr;
    Edit4->clear(); // the password stays in the settings only
    return result == QDialog::Accepted;
}

void ConnectionDialog::Load(const ConnectionSettings& settings) {
    Edit2->setText(QString::fromStdString(settings.ProxyHost));
    // Port 0 shows as an empty box, and PortFromText turns the empty box back into 0, so an unset
    // port survives a round trip.
    Edit1->setText(settings.ProxyPort == 0 ? QString() : QString::number(settings.ProxyPort));
    // ProxyAuto wins when both flags are set. The exclusive buttons then let "OK" store only one
    // of them as true, and direct connection is both flags false.
    if (settings.ProxyAuto)
        RadioButton3->setChecked(true);
    else if (settings.ProxyEnabled)
        RadioButton2->setChecked(true);
    else
        RadioButton1->setChecked(true);
    Edit3->setText(QString::fromStdString(settings.ProxyUser));
    Edit4->setText(QString::fromStdString(settings.ProxyPassword));
    ApplyEnabling();
}

void ConnectionDialog::ApplyEnabling() {
    // User name and password are left out of the list below because they go with the automatic
    // proxy as well.
    const bool manual = RadioButton2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Edit1)})
        w->setEnabled(manual);
}

void ConnectionDialog::Button1Click() {
    // The port is parsed before the first field is written, so a refused one leaves the settings
    // whole and the dialog open for another try.
    const std::optional<int> port = PortFromText(Edit1->text());
    if (!port) {
        ShowNotice(QStringLiteral("The proxy port must be a number from 0 to 65535."), NoticeKind::Warning, this);
        Edit1->setFocus();
        return;
    }
    if (target_) {
        ConnectionSettings& s = *target_;
        s.ProxyHost = Edit2->text().toStdString();
        s.ProxyPort = *port;
        s.ProxyEnabled = RadioButton2->isChecked();
        s.ProxyAuto = RadioButton3->isChecked();
        s.ProxyUser = Edit3->text().toStdString();
        s.ProxyPassword = Edit4->text().toStdString();
        // Comes after the last field, so whoever reacts to the mark finds the complete new
        // settings.
        ThePrefs().MarkChanged();
    }
    accept();
}
