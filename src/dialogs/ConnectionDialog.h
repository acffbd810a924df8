#pragma once

#include "net/Proxy.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorda {

class Prefs;

// "Connection Settings": direct connection, the system's proxy, or a proxy
// typed in by hand, with the user name and password sent to any proxy.
class ConnectionDialog final : public QDialog {
    Q_OBJECT
public:
    // settings: marked changed when "OK" stores the fields.
    explicit ConnectionDialog(Prefs& settings, QWidget* parent = nullptr);

    // Shows the dialog modally over settings. "OK" stores every field and
    // marks the settings changed; true when that happened.
    bool Execute(ConnectionSettings& settings);

    // Fills the boxes from settings.
    void Load(const ConnectionSettings& settings);

    void ChooseDirect() { ApplyEnabling(); }
    void ChooseManual() { ApplyEnabling(); }
    void ChooseAuto() { ApplyEnabling(); }
    // "OK": a port box that is not a number is reported and nothing is stored,
    // unless the box is disabled (no manual proxy): the stored port then stays.
    void StoreAndClose();

    QRadioButton* DirectRadio;
    QRadioButton* ManualRadio;
    QRadioButton* AutoRadio;
    QLabel* HostLabel;
    QLabel* PortLabel;
    QLabel* UserLabel;
    QLabel* PasswordLabel;
    QLineEdit* PortEdit;
    QLineEdit* HostEdit;
    QLineEdit* UserEdit;
    QLineEdit* PasswordEdit;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    // The host and port boxes are for the manual proxy only.
    void ApplyEnabling();

    Prefs& Settings;
    ConnectionSettings* Target = nullptr;
};

} // namespace vorda
