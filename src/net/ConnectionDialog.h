#pragma once

#include "net/Proxy.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Connection Settings": direct connection, the system's proxy, or a proxy
// typed in by hand, with the user name and password sent to any proxy.
class ConnectionDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDialog(QWidget* parent = nullptr);

    // Shows the dialog modally over settings. "OK" stores every field and
    // marks the settings changed; true when that happened.
    bool Execute(ConnectionSettings& settings);

    // Fills the boxes from settings.
    void Load(const ConnectionSettings& settings);

    void RadioButton1Click() { ApplyEnabling(); }
    void RadioButton2Click() { ApplyEnabling(); }
    void RadioButton3Click() { ApplyEnabling(); }
    // "OK": a port box that is not a number is reported and nothing is stored.
    void Button1Click();

    QRadioButton* RadioButton1; // direct
    QRadioButton* RadioButton2; // manual
    QRadioButton* RadioButton3; // auto
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1; // port
    QLineEdit* Edit2; // host
    QLineEdit* Edit3; // user
    QLineEdit* Edit4; // password
    QPushButton* Button1;
    QPushButton* Button2;

private:
    // The host and port boxes are for the manual proxy only.
    void ApplyEnabling();

    ConnectionSettings* target_ = nullptr;
};
