#pragma once

// "Time Sync": sets the computer's clock from a daytime server, on demand
// ("Sync Now") and on a schedule that the main form's tick drives whether or
// not the dialog is shown. The schedule, the server and the next moment live
// in the settings (Prefs); the last result is only shown.

#include "base/DateTime.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace vorda {

class ClientSocket;
class ClockSetter;
class Prefs;
struct SharedTimeValues;

class TimeSyncDialog final : public QDialog {
    Q_OBJECT
public:
    // A server that has not answered after this long fails with ETIMEDOUT.
    static constexpr int kAnswerTimeoutMs = 30000;

    // settings: the server and the schedule, changed by the dialog; time: the tick's UTC.
    TimeSyncDialog(ClockSetter& setter, Prefs& settings, const SharedTimeValues& time, QWidget* parent = nullptr);
    ~TimeSyncDialog() override;

    // Once a tick: the next-sync text, and a sync when one is due.
    void ShowNext();
    // Whether the schedule starts a sync at this tick (the program makes this
    // dialog only when one is due or it is opened).
    static bool SyncDue(const Prefs& settings, DateTime utcNow);
    // Starts a sync now; the next scheduled one counts from this attempt.
    void SyncNow();
    // Next moment = now + the schedule's period; shows it.
    void ScheduleNext();

    QComboBox* ScheduleBox;
    QLabel* NextSyncText;   // right-aligned, empty for "Manually"
    QLabel* LastUpdateText; // "None" until the first sync
    QComboBox* ServerBox;
    QPushButton* SyncNowButton;
    QPushButton* OkButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseSchedule(int index);
    void ChooseServer(const QString& host);
    void OnData();
    void OnFailed(int code);
    // The reply is all there: read it and set the clock.
    void ReadReply();
    void ShowFailure(int errorNumber);

    ClockSetter& Setter;
    Prefs& Settings;
    const SharedTimeValues& Time;
    ClientSocket* Socket;
    QTimer AnswerTimeout;
    std::uint64_t Attempt = 0; // a late answer of the clock setter belongs to this attempt only
    bool Filling = false;      // the boxes are being filled from the settings
};

} // namespace vorda
