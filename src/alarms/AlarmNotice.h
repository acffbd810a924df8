#pragma once

// A clock's alarm notification: a small stay-on-top window naming the city
// and the time, with the slot's message; the slot's sound plays once on the
// shared wave player. A second alarm of the same clock reuses the window.

#include "model/ItemUi.h"

#include <QWidget>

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
    // prefs: where "Always on top" is kept.
    explicit AlarmNotice(const Prefs& prefs, QWidget* parent = nullptr);

    void ShowAlarm(Item& clock, int slot) override;

    QLabel* HeadingLabel = nullptr;
    QPlainTextEdit* MessageView = nullptr;
    QPushButton* OkButton = nullptr;

signals:
    // "Always on top" is switched on while the window comes up, then back to what it was.
    void AlwaysOnTopWanted(bool on);

private:
    static constexpr int kCascadeStep = 24;

    // Centred on the screen, or cascaded from the notifications already shown.
    QPoint FreePlace() const;
    void KeepUsableOverModalDialog();
    void Dismiss();

    const Prefs& Preferences;
};

} // namespace vorda
