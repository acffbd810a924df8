#pragma once

// "Automatic Update": once a week (or on "Check Now") asks the update service
// whether a newer program or city database exists; a new city database is
// installed at once, a new program is handed to the desktop's package
// installer once its signature holds.

#include "net/HttpExchange.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget* parent = nullptr);

    // Once a tick: the "Next: ..." text, and a check when one is due.
    void CheckSchedule();
    // Whether the schedule starts a check now when no check is running (the
    // program makes this dialog only when one is due or it is opened).
    static bool CheckDue();
    // Starts a check now (dropping one that is running); the next is a week away.
    void CheckNow();
    bool Busy() const { return Checking; }

    QComboBox* ModeList = nullptr; // "Automatically", "Manually"
    QLabel* StatusText = nullptr;
    QPushButton* CheckNowButton = nullptr;
    QPushButton* OkButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseMode(int index);
    void ReplyReceived();
    void Failed(const QString& message);
    void SetStatus(const QString& text);

    HttpExchange Exchange;
    bool Checking = false; // a check is running
    bool Filling = false;
};
