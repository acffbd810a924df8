#pragma once

// The "Automatic Update" dialog: how to check (automatically or manually), the status
// of the check (UpdateCheck) and "Check Now".

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class UpdateCheck;

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(UpdateCheck& check, QWidget* parent = nullptr);

    QComboBox* ModeList = nullptr; // "Automatically", "Manually"
    QLabel* StatusText = nullptr;
    QPushButton* CheckNowButton = nullptr;
    QPushButton* OkButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseMode(int index);
    void ShowStatus(const QString& text);

    bool Filling = false;
};
