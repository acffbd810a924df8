#pragma once

// The "Automatic Update" dialog: how to check (automatically or manually), the status
// of the check (UpdateCheck) and "Check Now". A check's verdict stays shown until the
// dialog closes or the next check starts.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vorda {

class Prefs;

class UpdateCheck;

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    // settings: where the chosen mode is kept.
    UpdateDialog(UpdateCheck& check, Prefs& settings, QWidget* parent = nullptr);

    QComboBox* ModeList = nullptr; // "Automatically", "Manually"
    QLabel* StatusText = nullptr;
    QPushButton* CheckNowButton = nullptr;
    QPushButton* OkButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ChooseMode(int index);
    void ShowStatus(const QString& text);

    UpdateCheck& Check;
    Prefs& Settings;
    bool Filling = false;
};

} // namespace vorda
