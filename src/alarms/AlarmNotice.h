#pragma once

// A clock's alarm notification: a small stay-on-top window naming the city
// and the time, with the slot's message; the slot's sound plays once on the
// shared wave player. A second alarm of the same clock reuses the window.
// It is an alert to screen readers and takes the focus; Return and Escape
// dismiss it. "Snooze" brings it back once after the minutes chosen.
// With a desktop notification the same alarm shows on the desktop too: its
// action brings this window up, and dismissing either dismisses both.

#include "model/ItemUi.h"
#include "platform/DesktopNotification.h"

#include <QWidget>

#include <QTimer>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorda {

class Prefs;

// Relative sound names ("alarm1.wav") play the shipped files from now on.
void UseShippedAlarmSounds();

class AlarmNotice final : public QWidget, public AlarmWindowView {
    Q_OBJECT
public:
    // prefs: where "Always on top" and the last snooze length are kept; desktop:
    // the notification that goes with the window (the window owns it), or none.
    explicit AlarmNotice(Prefs& prefs, std::unique_ptr<DesktopNotification> desktop = nullptr,
                         QWidget* parent = nullptr);

    void ShowAlarm(Item& clock, int slot) override;

    QLabel* HeadingLabel = nullptr;
    QPlainTextEdit* MessageView = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* SnoozeButton = nullptr;
    QComboBox* SnoozeLength = nullptr; // minutes as each entry's data
    QLabel* SnoozeTimeLabel = nullptr; // when a snooze now would bring the alarm back

signals:
    // "Always on top" is switched on while the window comes up, then back to what it was.
    void AlwaysOnTopWanted(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int kCascadeStep = 24;

    // Centred on the screen, or cascaded from the notifications already shown.
    QPoint FreePlace() const;
    void KeepUsableOverModalDialog();
    void BringUp(); // shown, raised and given the focus
    void Dismiss();
    void Snooze();
    void ShowSnoozeTime();

    Prefs& Preferences;
    DesktopNotification* Desktop = nullptr;
    Item* Clock = nullptr; // of the alarm shown; the window lives as long as its clock
    int Slot = 0;
    QTimer SnoozeTimeRefresh; // the clock's time moves on while the window is open
};

} // namespace vorda
