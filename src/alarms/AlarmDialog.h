#pragma once

// The alarm dialog: edits a working copy of a clock's five alarm and
// countdown slots and writes the slots set up here back on "OK" only.

#include "alarms/AlarmEditing.h"
#include "base/IndexedArray.h"
#include "model/AlarmDef.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTimeEdit;

namespace vorda {

class Item;
class WavePlayer;

class AlarmDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AlarmDialog(QWidget* parent = nullptr);

    // Prepares the dialog for one clock; Execute then shows it modally.
    void LoadFromClock(Item& clock);
    int Execute(Item& clock);
    void ShowSlot(int number);
    void StoreSlot();
    void RefreshControls();
    void StoreToClock();

    const IndexedArray<AlarmDef, kAlarmSlots>& WorkingSlots() const { return Working; }

    QTabBar* SlotTabs = nullptr;
    QCheckBox* TimeAlarmCheck = nullptr;
    QGroupBox* TimeAlarmGroup = nullptr;
    QLabel* TimeLabel = nullptr;
    QTimeEdit* AlarmTimeEdit = nullptr;
    QPushButton* NowButton = nullptr;
    QLabel* DateLabel = nullptr;
    QDateEdit* AlarmDateEdit = nullptr;
    QGroupBox* RepeatGroup = nullptr;
    IndexedArray<QCheckBox*, 7> Weekdays{}; // monday ... sunday
    QCheckBox* CountdownCheck = nullptr;
    QGroupBox* CountdownGroup = nullptr;
    QTimeEdit* DurationEdit = nullptr;
    QCheckBox* RepeatCountdownCheck = nullptr;
    std::array<QPushButton*, kCountdownPresets.size()> Presets{};
    QGroupBox* MessageSoundGroup = nullptr;
    QGroupBox* MessageGroup = nullptr;
    QPlainTextEdit* MessageEdit = nullptr;
    QPushButton* ClearMessageButton = nullptr;
    QGroupBox* SoundFileGroup = nullptr;
    QLineEdit* SoundFileEdit = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* SilentButton = nullptr;
    QPushButton* BrowseButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    WavePlayer& Player;

private:
    void BuildControls();
    AlarmSlotFields ReadFields() const;
    void WriteFields(const AlarmSlotFields& fields);
    void SetDuration(double duration);
    DateTime Today() const;

    void TimeAlarmToggled();
    void CountdownToggled();
    void WeekdayToggled();
    void DurationChanged();
    void StorePendingDuration();
    void SetTimeToNow();
    void ApplyPreset(int minutes);
    void PlaySound();
    void BrowseForSound();

    Item* Clock = nullptr;
    IndexedArray<AlarmDef, kAlarmSlots> Working{};
    IndexedArray<bool, kAlarmSlots> Edited{};
    int Current = 0;              // slot number being edited; 0 while a slot loads
    bool SettingFields = false;   // the dialog itself is changing the controls
    bool DurationPending = false; // the duration was edited and not stored yet
};

} // namespace vorda
