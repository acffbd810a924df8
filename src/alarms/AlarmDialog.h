#pragma once

// The alarm dialog: edits a working copy of a clock's five alarm and
// countdown slots and writes the slots set up here back on "OK" only.

#include "alarms/AlarmEditing.h"
#include "model/AlarmDef.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTimeEdit;
class Vorda;
class WavePlayer;

class AlarmDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AlarmDialog(QWidget* parent = nullptr);

    // Prepares the dialog for one clock; Execute then shows it modally.
    void LoadFromClock(Vorda& clock);
    int Execute(Vorda& clock);
    void ShowSlot(int number);
    void StoreSlot();
    void RefreshControls();
    void StoreToClock();

    const std::array<AlarmDef, kAlarmSlots>& WorkingSlots() const { return working_; }

    QTabBar* TabControl1 = nullptr;
    QCheckBox* Enable = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QTimeEdit* DateTimePicker1 = nullptr;
    QPushButton* Now = nullptr;
    QLabel* Label2 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    std::array<QCheckBox*, 7> Weekdays{}; // monday ... sunday
    QCheckBox* CheckBox2 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QTimeEdit* DateTimePicker3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    std::array<QPushButton*, kCountdownPresets.size()> Presets{};
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QPlainTextEdit* TntMemo1 = nullptr;
    QPushButton* Button15 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* Filename = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Silent = nullptr;
    QPushButton* Browse = nullptr;
    QPushButton* Set = nullptr;
    QPushButton* Button14 = nullptr;
    WavePlayer& MediaPlayer1;

private:
    void BuildControls();
    AlarmSlotFields ReadFields() const;
    void WriteFields(const AlarmSlotFields& fields);
    void SetDuration(TDateTime duration);
    TDateTime Today() const;

    void EnableClick();
    void CheckBox2Click();
    void WeekdayClick();
    void DurationChanged();
    void StorePendingDuration();
    void NowClick();
    void PresetClick(int minutes);
    void Button1Click();
    void BrowseClick();

    Vorda* clock_ = nullptr;
    std::array<AlarmDef, kAlarmSlots> working_{};
    std::array<bool, kAlarmSlots> edited_{};
    int current_ = 0;              // slot number being edited; 0 while a slot loads
    bool settingFields_ = false;   // the dialog itself is changing the controls
    bool durationPending_ = false; // the duration was edited and not stored yet
};

// Makes every new clock build its notification window, every "Set Alarm"
// open this dialog, and relative sound names play the shipped files.
void InstallAlarmHooks(AlarmDialog& dialog);
