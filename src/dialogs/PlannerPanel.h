#pragma once

// "Plan" in the time converter: a row of 24 hours for the local time and for
// every clock on the desktop, on the day the converter shows at its city. A
// click or the arrow keys choose an hour for all rows; the chosen hour can be
// copied, saved as a calendar event or set as an alarm on the chosen row's clock.
// What the rows hold is worked out by the plan's own code; this only shows it.

#include "base/DateTime.h"
#include "model/MeetingPlan.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace vorda {

class Item;
class ItemList;

class PlannerPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PlannerPanel(ItemList& items, QWidget* parent = nullptr);

    QLabel* DayLabel = nullptr;       // whose day the columns cover
    QTableWidget* HourGrid = nullptr; // one row per place, one column per hour
    QLabel* LegendLabel = nullptr;
    QListWidget* SlotList = nullptr; // the chosen hour at each place
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveEventButton = nullptr;
    QPushButton* SetAlarmButton = nullptr;
    QLabel* StatusLabel = nullptr; // what the last command did, until the next one

    // The rows for the clocks on the desktop now; the columns cover the day (a date) at the
    // reference clock's city (at the computer's when it is null). The chosen hour stays.
    void ShowDay(Item* reference, DateTime day);
    void ChooseColumn(int column);
    int ChosenColumn() const { return Column; }
    const MeetingPlan& Plan() const { return CurrentPlan; }
    // The clock of the chosen row; null for the local time's row.
    Item* ChosenClock() const;

    void CopySlot();
    void SaveEvent();
    void SetAlarm();

    // The .ics text of the chosen hour as an hour-long event.
    std::string EventText() const;

signals:
    // An alarm was set on a clock (the program's tick shows it).
    void AlarmSet();

private:
    void FillGrid();
    void FitGrid();
    void ShowSlot();
    void ShowStatus(const QString& text);
    QString CellDescription(int row, int column) const;

    ItemList& Items;
    std::vector<Item*> RowClocks; // null for the local time
    MeetingPlan CurrentPlan;
    int Column = 9;
    int Row = -1; // the chosen row; at first the reference clock's
};

} // namespace vorda
