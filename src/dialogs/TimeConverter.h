#pragma once

// "When the time is..": the user picks a time and date at one clock's city;
// while this window is active every clock shows that moment in its own city.

#include "timezone/ConverterMoment.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace vorda {

class Item;
class ItemList;
struct CityDef;
class PlannerPanel;

class TimeConverter final : public QDialog {
    Q_OBJECT
public:
    // items: the clocks a conversion may be opened from; the conversion is shown through
    // their shared time values.
    explicit TimeConverter(ItemList& items, QWidget* parent = nullptr);

    QGroupBox* LocationGroup = nullptr; // "At this location.."
    QLabel* CityLabel = nullptr;        // the chosen clock's city
    QGroupBox* MomentGroup = nullptr;   // "When the time is.."
    QLabel* TimeLabel = nullptr;
    QTimeEdit* TimeEdit = nullptr; // time of day at the city
    QLabel* DateLabel = nullptr;
    QDateEdit* DateEdit = nullptr; // date at the city
    QLabel* NoteLabel = nullptr;   // shown when the entered time is skipped or repeated at the city
    QPushButton* NowButton = nullptr;
    QPushButton* CloseButton = nullptr; // "Close"
    QPushButton* PlanButton = nullptr;  // shows and hides the planner below
    PlannerPanel* Planner = nullptr;    // the hours of every clock on the converter's day

    // Remembers the clock, starts from its current time and shows the window modally.
    void OpenConverter(Item& clock);
    // Both inputs to the clock's current local time, then StartConverting.
    void SetToNow();
    // Clocks show the entered moment (also after every input change).
    void StartConverting();
    // Clocks return to the real time.
    void StopConverting();

    ConverterInputs Inputs() const;
    // Sets both inputs without counting as a change.
    void SetInputs(const ConverterInputs& inputs);
    Item* ChosenClock() const { return Clock; }

signals:
    // The converter's inputs changed: the clocks follow at once (the tray runs its tick).
    void InputsChanged();

protected:
    bool event(QEvent* e) override;

private:
    void RunTick();
    // The planner follows the converter's clock and date while it is shown.
    void ShowPlanner(bool shown);
    void FollowInPlanner();
    // The chosen clock, or null once it has been destroyed.
    Item* LiveClock();
    // The city the clock shows, in the city tables as they are now; null without a clock.
    static const CityDef* ClockCity(const Item* clock);

    ItemList& Items;
    Item* Clock = nullptr;
    Item* PlannedClock = nullptr;
    DateTime PlannedDay;
};

} // namespace vorda
