#pragma once

// "Vorda Sync": keeps one copy of the desktop layout (user cities and items)
// on the settings service. A check compares the service copy's change time
// with the last local change and, after the user agrees, puts or gets one
// second later; a put or a get can also be chosen directly. The service ID,
// the change times and the last synchronisation live in the settings (Prefs).

#include "net/HttpExchange.h"
#include "online/SyncReply.h"
#include "online/SyncRequest.h"

#include <QDialog>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorda {

class SettingsFiles;

class SyncDialog final : public QDialog {
    Q_OBJECT
public:
    // "Synchronize Now" rests this long after a completed synchronisation.
    static constexpr int kRestSeconds = 30;

    // From a confirmed check to the put or get.
    static constexpr std::chrono::milliseconds kSecondExchangeDelay{1000};

    // files: the settings whose layout is sent and replaced; they outlive the dialog.
    explicit SyncDialog(SettingsFiles& files, std::chrono::milliseconds secondExchangeDelay = kSecondExchangeDelay,
                        QWidget* parent = nullptr);
    ~SyncDialog() override;

    // Before showing: the stored service ID into the ID box.
    void Prepare();
    // The "Last Update" text and the rest after a synchronisation; once a tick while active.
    void RefreshStatus();
    // "Synchronize Now".
    void SynchronizeNow();

    SyncAction Action() const { return CurrentAction; }
    bool StatusIsError() const { return StatusError; }

    QLineEdit* IdEdit;
    QLineEdit* StatusEdit;
    QLineEdit* LastUpdateEdit;
    QComboBox* ActionBox;
    QPushButton* SyncNowButton;
    QPushButton* CancelButton;
    QTimer* SecondExchangeTimer; // from a confirmed check to the put or get

signals:
    // A download replaced the user cities (the city picker's tree follows).
    void UserCitiesReplaced();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SettingsFiles& Settings;

    void Connect();
    void OnConnected();
    void OnFinished();
    void OnFailed(HttpExchange::Stage stage, int code, const QString& message);
    // The service's copy, fetched after a check found the two differ: the question names both sides.
    void AskAfterLookingAtTheCopy();
    void ShowStatus(const QString& text, bool error = false);
    // A put or get went through: the local change time is the service's now.
    void Finish(const std::string& status, std::int64_t remoteChangeTime);

    HttpExchange Exchange;
    SyncAction CurrentAction = SyncAction::Check;
    std::optional<SyncStepDef> Pending; // a check's question, asked once the service's copy is here
    std::string SentLayout;             // the transfer file of a put
    bool StatusError = false;
};

} // namespace vorda
