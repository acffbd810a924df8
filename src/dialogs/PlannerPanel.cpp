/*
 * Lays out a table with a row per place and a column per hour, and offers the chosen hour as
 * copied text, a calendar file or an alarm. ShowDay gathers the places, has MakePlan work out
 * CurrentPlan and passes on to FillGrid, which rebuilds the cells, puts the choice back, refreshes
 * the slot list and fits the sizes. From then on the grid's currentCellChanged signal carries the
 * user's choice into Row and Column, and the commands read Column together with CurrentPlan.
 * RowClocks has the same row numbers as the plan, with the local time at 0, so both must be
 * rebuilt together.
 */
#include "dialogs/PlannerPanel.h"

#include "alarms/PlannedAlarm.h"
#include "base/CalendarEvent.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/SharedTimeValues.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"
#include "platform/SystemClock.h"
#include "platform/TranslatedText.h"
#include "timezone/CityClock.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace vorda {

namespace {

// "Tue 5 Jan 09:00" with the day's and the month's names in the language shown (the copied line and
// the calendar file keep them English).
QString ShownSlotTime(DateTime at) {
    return TranslatedWords("vorda::Dates", SlotTimeText(at));
}

// A cell's background with a text colour that can be read on it.
struct KindLook {
    QColor Background;
    QColor Text;
};

// The cells and the legend's swatches both take their colours here, so the legend matches the
// grid. A value outside the enum falls to the default and looks like night.
KindLook LookOf(HourKind kind) {
    switch (kind) {
    case HourKind::Working:
        return {QColor(0x9c, 0xd6, 0x8a), Qt::black};
    case HourKind::Between:
        return {QColor(0xf3, 0xe3, 0xa6), Qt::black};
    case HourKind::Night:
    default:
        return {QColor(0x2f, 0x3b, 0x5c), Qt::white};
    }
}

// Has the same fallback as LookOf, so that name and colour agree for any value. The name also goes
// into tooltips and accessible texts, where the colour does not show.
QString KindName(HourKind kind) {
    switch (kind) {
    case HourKind::Working:
        return PlannerPanel::tr("working hours");
    case HourKind::Between:
        return PlannerPanel::tr("between");
    case HourKind::Night:
    default:
        return PlannerPanel::tr("night");
    }
}

// The cell's text: the hour, with its minutes where the place is off the whole hour.
QString HourText(DateTime local) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(local, hour, minute, second, msec);
    // 9:00 gives "09" and 14:30 gives "14:30"; FitGrid tells the two forms apart by their length.
    // Seconds are dropped.
    return minute == 0 ? QStringLiteral("%1").arg(hour, 2, 10, QChar('0'))
                       : QStringLiteral("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

// The computer's own time, with the weekend its locale keeps.
PlanPlace LocalPlace() {
    PlanPlace place;
    place.Name = PlannerPanel::tr("Local time").toStdString();
    // A function and not a fixed number, because the offset can change within the day shown. The
    // division is done in floating point to keep part hours: 19800 seconds give 5.5.
    place.OffsetHoursAt = [](DateTime utc) {
        return static_cast<double>(LocalUtcOffsetSecondsAt(UnixSecondsOf(utc))) / 3600.0;
    };
    const QList<Qt::DayOfWeek> workdays = QLocale::system().weekdays();
    // One bit per weekend day, with Monday as bit 0 and Sunday as bit 6. Working days from Monday
    // to Friday leave bits 5 and 6 set, which is 0x60; with no working day named, all seven bits
    // are set, the 0x7F tested below.
    unsigned weekend = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        if (!workdays.contains(static_cast<Qt::DayOfWeek>(day)))
            weekend |= 1u << (day - Qt::Monday);
    if (weekend != 0x7Fu) // a locale that names no working day keeps the common week
        place.WeekendDays = weekend;
    return place;
}

// The leading space belongs to the text, so callers append the result directly and a shift of 0
// adds nothing. The sign is written in the translated strings, hence the absolute count: 2 gives "
// (+2 days)" and -1 gives " (-1 day)".
QString DayShiftText(int days) {
    if (days == 0)
        return {};
    const QString count = QString::number(std::abs(days));
    if (days > 0)
        return days == 1 ? PlannerPanel::tr(" (+1 day)") : PlannerPanel::tr(" (+%1 days)").arg(count);
    return days == -1 ? PlannerPanel::tr(" (-1 day)") : PlannerPanel::tr(" (-%1 days)").arg(count);
}

} // namespace

PlannerPanel::PlannerPanel(ItemList& items, QWidget* parent)
    : QWidget(parent)
    , Items(items) {
    setObjectName(QStringLiteral("PlannerPanel"));

    DayLabel = Named(new QLabel(this), "PlanDayLabel");
    HourGrid = Named(new QTableWidget(this), "HourGrid");
    HourGrid->setAccessibleName(tr("Hours"));
    HourGrid->setColumnCount(kPlanHours);
    // A click selects the hour for all places, while the current cell still tells which row was
    // meant; the alarm needs that row.
    HourGrid->setSelectionBehavior(QAbstractItemView::SelectColumns);
    HourGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    HourGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    HourGrid->setTabKeyNavigation(false); // Tab leaves the grid; the arrow keys move in it
    // The style's own minimum could be wider than a two-digit column, and would then override the
    // widths FitGrid sets.
    HourGrid->horizontalHeader()->setMinimumSectionSize(8);
    HourGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // every hour is in view
    auto* gridLabel = Named(new QLabel(tr("&Hours:"), this), "HourGridLabel");
    // The grid has no caption to carry a mnemonic, so Alt+H on the label moves the focus to it.
    gridLabel->setBuddy(HourGrid);

    LegendLabel = Named(new QLabel(this), "PlanLegend");
    // The label shows rich text, so the translated name is escaped. The three values go in through
    // one arg call, which keeps a percent sign in a name from being taken for a place marker.
    const auto swatch = [](HourKind kind) {
        const KindLook look = LookOf(kind);
        return QStringLiteral("<span style=\"background-color:%1;color:%2\">&nbsp;%3&nbsp;</span>")
            .arg(look.Background.name(), look.Text.name(), KindName(kind).toHtmlEscaped());
    };
    LegendLabel->setText(swatch(HourKind::Night) + QStringLiteral(" ") + swatch(HourKind::Between) +
                         QStringLiteral(" ") + swatch(HourKind::Working) + QStringLiteral(" &nbsp; ") +
                         tr("\u2605 best hours: most places in working hours").toHtmlEscaped());
    LegendLabel->setAccessibleName(tr("Night, between and working hours; a star marks the best hours"));

    SlotList = Named(new QListWidget(this), "SlotList");
    SlotList->setAccessibleName(tr("Chosen hour"));
    // The list only mirrors the grid's choice; a selection here would suggest that its rows can be
    // chosen.
    SlotList->setSelectionMode(QAbstractItemView::NoSelection);
    auto* slotLabel = Named(new QLabel(tr("Chosen hour at each place:"), this), "SlotListLabel");
    slotLabel->setBuddy(SlotList);

    CopyButton = Named(new QPushButton(tr("C&opy"), this), "PlanCopyButton");
    SaveEventButton = Named(new QPushButton(tr("Save as &event..."), this), "PlanSaveEventButton");
    SetAlarmButton = Named(new QPushButton(tr("Set &alarm"), this), "PlanSetAlarmButton");
    // Push buttons inside a dialog are auto-default unless told otherwise, and Enter could then
    // press one of these in place of the dialog's default button.
    CopyButton->setAutoDefault(false);
    SaveEventButton->setAutoDefault(false);
    SetAlarmButton->setAutoDefault(false);
    SetAlarmButton->setToolTip(tr("An alarm at the chosen hour on the clock of the chosen row"));
    StatusLabel = Named(new QLabel(this), "PlanStatus");
    StatusLabel->setWordWrap(true);
    ShowStatus({});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveEventButton);
    buttons->addWidget(SetAlarmButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DayLabel);
    layout->addWidget(gridLabel);
    layout->addWidget(HourGrid);
    layout->addWidget(LegendLabel);
    layout->addWidget(slotLabel);
    layout->addWidget(SlotList);
    layout->addLayout(buttons);
    layout->addWidget(StatusLabel);

    // A row or column of -1 means that no cell is current; it is ignored so that the last choice
    // survives a refill of the grid. Moving up or down within a column leaves the slot list as it
    // is, but the alarm button is checked again, since the new row may be the local time's.
    connect(HourGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0)
            Row = row;
        if (column >= 0 && column != Column) {
            Column = column;
            ShowSlot();
        }
        SetAlarmButton->setEnabled(row >= 0 && ChosenClock() != nullptr);
    });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopySlot(); });
    connect(SaveEventButton, &QPushButton::clicked, this, [this] { SaveEvent(); });
    connect(SetAlarmButton, &QPushButton::clicked, this, [this] { SetAlarm(); });
}

// The local time comes first, then the clocks in list order. A reference that is null or gets no
// row leaves referenceRow at 0, so the day is then the local time's.
void PlannerPanel::ShowDay(Item* reference, DateTime day) {
    std::vector<PlanPlace> places{LocalPlace()};
    std::deque<CityDef> cities; // the clocks' cities as they are now, while the plan is made
    RowClocks.assign(1, nullptr);
    int referenceRow = 0;
    for (int i = 0; i < Items.Count(); ++i) {
        Item* item = Items[i];
        // The skip comes before both push_back calls below, which keeps places and RowClocks at
        // the same length and order.
        if (item->Category() != ItemCategory::Clock || item->ExerciseClock || item->City == nullptr)
            continue;
        const CityDef* city = item->CityAfterReload();
        // The copy goes into a deque because adding to its end leaves references to earlier
        // elements valid, which a growing vector does not. When the city is not found after a
        // reload, the record the clock was set with stands in.
        cities.push_back(city != nullptr ? *city : item->CityAsSet);
        // Taken before the push, the size is the index this clock is about to get: with only the
        // local time present, the first clock becomes row 1.
        if (item == reference)
            referenceRow = static_cast<int>(places.size());
        places.push_back(CityPlace(cities.back(), item->DaylightSaving, &Items.Cities()));
        RowClocks.push_back(item);
    }
    CurrentPlan = MakePlan(places, referenceRow, day);
    const PlanRow& home = CurrentPlan.Rows[static_cast<size_t>(CurrentPlan.Reference)];
    // The first cell's time is cut to its first three words, so "Tue 5 Jan 09:00" becomes "Tue 5
    // Jan". This counts on translated day and month names without spaces.
    DayLabel->setText(
        tr("Day at %1: %2")
            .arg(QString::fromStdString(home.Name), ShownSlotTime(home.Cells.front().Local).section(' ', 0, 2)));
    FillGrid();
}

// Needs a plan with at least one row, which the local time provides; without one the clamp below
// would have no valid range. If row 4 was chosen and only three rows are left, the choice moves to
// row 2, the last one.
void PlannerPanel::FillGrid() {
    const int rows = static_cast<int>(CurrentPlan.Rows.size());
    // The chosen row stays; at first it is the converter's clock, ready for "Set alarm".
    const int keepRow = std::clamp(Row < 0 ? CurrentPlan.Reference : Row, 0, rows - 1);
    // keepRow has to be worked out before this point: the steps from here on can move the current
    // cell, and the signal handler writes such moves into Row.
    HourGrid->clear();
    HourGrid->setRowCount(rows);
    HourGrid->setColumnCount(kPlanHours);
    const PlanRow& home = CurrentPlan.Rows[static_cast<size_t>(CurrentPlan.Reference)];
    for (int column = 0; column < kPlanHours; ++column) {
        const bool best = CurrentPlan.IsBest(column);
        auto* header = new QTableWidgetItem(best ? QStringLiteral("\u2605") : QString());
        // The count is passed as the number for %n, so that a translation can pick its singular or
        // plural form.
        header->setToolTip(best ? tr("Best hour: %n place(s) in working hours", nullptr, CurrentPlan.MostWorking)
                                : QString());
        // The header shows a star or nothing, so the hour itself, on the reference row's clock, is
        // given to screen readers here.
        header->setData(Qt::AccessibleTextRole, HourText(home.Cells[static_cast<size_t>(column)].Local) +
                                                    (best ? tr(", best hour") : QString()));
        HourGrid->setHorizontalHeaderItem(column, header);
    }
    for (int row = 0; row < rows; ++row) {
        const PlanRow& plan = CurrentPlan.Rows[static_cast<size_t>(row)];
        HourGrid->setVerticalHeaderItem(row, new QTableWidgetItem(QString::fromStdString(plan.Name)));
        for (int column = 0; column < kPlanHours; ++column) {
            const PlanCell& cell = plan.Cells[static_cast<size_t>(column)];
            auto* item = new QTableWidgetItem(HourText(cell.Local));
            const KindLook look = LookOf(cell.Kind);
            item->setBackground(look.Background);
            item->setForeground(look.Text);
            item->setTextAlignment(Qt::AlignCenter);
            // Another date than the reference row's at this hour: shown slanted.
            if (SlotLines(CurrentPlan, column)[static_cast<size_t>(row)].DayDifference != 0) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
            }
            const QString description = CellDescription(row, column);
            item->setToolTip(description);
            item->setData(Qt::AccessibleTextRole, description);
            // The table takes ownership of the item; the clear() of the next refill deletes it.
            HourGrid->setItem(row, column, item);
        }
    }
    // Choosing the column makes its top cell current: the chosen row is put back after it.
    HourGrid->selectColumn(Column);
    // NoUpdate moves the current cell without touching the column selection just made.
    HourGrid->setCurrentCell(keepRow, Column, QItemSelectionModel::NoUpdate);
    // Called directly because the signal handler refreshes the list only when the column number
    // changes; here the number is the same but the plan behind it is new. It also has to precede
    // FitGrid, which measures the list's rows.
    ShowSlot();
    FitGrid();
    // Another clock may now stand on the same row number, in which case no signal need have come.
    SetAlarmButton->setEnabled(ChosenClock() != nullptr);
}

void PlannerPanel::FitGrid() {
    // Every hour and, up to a screenful, every row in view without scrolling. The sizes come from
    // the texts, not from the views' own hints, which are only right once the grid was shown.
    constexpr int kRowsInView = 12;
    // Applies the style first, so that the fonts measured below are the ones the grid is drawn
    // with.
    HourGrid->ensurePolished();
    QFont bold = HourGrid->font();
    bold.setBold(true); // the chosen row's name is shown bold
    const QFontMetrics names(bold);
    const QFontMetrics cells(HourGrid->font());
    // One place off the whole hour is enough to widen all columns to "00:00", as they share one
    // width.
    bool minutes = false;
    int nameWidth = 0;
    for (const PlanRow& row : CurrentPlan.Rows) {
        nameWidth = std::max(nameWidth, names.horizontalAdvance(QString::fromStdString(row.Name)));
        minutes = minutes || HourText(row.Cells.front().Local).size() > 2;
    }
    const int cellWidth = cells.horizontalAdvance(minutes ? QStringLiteral("00:00") : QStringLiteral("00")) + 12;
    // Fixed sections cannot be dragged or resized to their contents, so the total computed below
    // stays right.
    HourGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    HourGrid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    for (int column = 0; column < kPlanHours; ++column)
        HourGrid->setColumnWidth(column, cellWidth);
    const int rowHeight = cells.height() + 6;
    HourGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    HourGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    HourGrid->verticalHeader()->setFixedWidth(nameWidth + 16);
    HourGrid->horizontalHeader()->setFixedHeight(rowHeight);
    const int rows = HourGrid->rowCount();
    // With names 80 wide, cells 28 wide, 24 columns and a frame of 1, this is 80 + 16 + 672 + 2 =
    // 770.
    int width = nameWidth + 16 + kPlanHours * cellWidth + 2 * HourGrid->frameWidth();
    if (rows > kRowsInView)
        width += HourGrid->verticalScrollBar()->sizeHint().width();
    // The 1 stands for the header, which is as high as a row. Three rows of 20 with a frame of 1
    // give 20 * 4 + 2 = 82.
    const int height = rowHeight * (1 + std::min(rows, kRowsInView)) + 2 * HourGrid->frameWidth();
    HourGrid->setMinimumSize(width, height);
    // Up to twelve rows the minimum and maximum are equal and the height is fixed; with more rows
    // the grid may grow to show them.
    HourGrid->setMaximumHeight(rows > kRowsInView ? QWIDGETSIZE_MAX : height);
    // An empty list has no row to take the height from. Beyond twelve lines the list scrolls.
    if (SlotList->count() > 0)
        SlotList->setFixedHeight(SlotList->sizeHintForRow(0) * std::min(SlotList->count(), kRowsInView) +
                                 2 * SlotList->frameWidth() + 4);
}

// Gives, for example, "Tokyo, Wed 6 Jan 01:00 (+1 day), night". Using one row number for both the
// plan and SlotLines relies on the two having the same order.
QString PlannerPanel::CellDescription(int row, int column) const {
    const PlanCell& cell = CurrentPlan.Rows[static_cast<size_t>(row)].Cells[static_cast<size_t>(column)];
    const SlotLine line = SlotLines(CurrentPlan, column)[static_cast<size_t>(row)];
    return QString::fromStdString(line.Name) + QStringLiteral(", ") + ShownSlotTime(line.Local) +
           DayShiftText(line.DayDifference) + QStringLiteral(", ") + KindName(cell.Kind);
}

// Goes through the grid instead of setting Column, so that the signal handler updates Column and
// the slot list just as for a click. A column outside the grid is ignored.
void PlannerPanel::ChooseColumn(int column) {
    if (column < 0 || column >= kPlanHours)
        return;
    HourGrid->setCurrentCell(std::max(HourGrid->currentRow(), 0), column);
    HourGrid->selectColumn(column);
}

// Reads the grid's current row, not Row, so it gives null when no cell is current.
Item* PlannerPanel::ChosenClock() const {
    const int row = HourGrid->currentRow();
    if (row < 0 || row >= static_cast<int>(RowClocks.size()))
        return nullptr;
    Item* clock = RowClocks[static_cast<size_t>(row)];
    // A clock deleted since the rows were made is no longer there to take an alarm.
    return clock != nullptr && Items.IndexOf(clock) >= 0 ? clock : nullptr;
}

// Replaces the whole list with one line per place for Column, such as "Tokyo: Wed 6 Jan 01:00 (+1
// day)".
void PlannerPanel::ShowSlot() {
    SlotList->clear();
    for (const SlotLine& line : SlotLines(CurrentPlan, Column))
        SlotList->addItem(QString::fromStdString(line.Name) + QStringLiteral(": ") + ShownSlotTime(line.Local) +
                          DayShiftText(line.DayDifference));
}

void PlannerPanel::ShowStatus(const QString& text) {
    SetStatusLine(StatusLabel, tr("Planner status"), text);
}

// "Copied" appears only if there was a clipboard to write to; otherwise the status stays empty.
void PlannerPanel::CopySlot() {
    ShowStatus({});
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(SlotCopyText(CurrentPlan, Column)));
        ShowStatus(tr("Copied"));
    }
}

std::string PlannerPanel::EventText() const {
    CalendarEvent event;
    // Calendar programs tell events apart by this id. It is new at each call, so saving the same
    // hour twice makes two separate events.
    event.Uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@vorda";
    event.Stamp = Items.Time().UtcNow;
    event.Start = CurrentPlan.ColumnUtc(Column);
    // A DateTime counts in days, so 1.0 / 24 is one hour: 0.375, which is 09:00, ends at about
    // 0.4167, which is 10:00.
    event.End = CurrentPlan.ColumnUtc(Column) + 1.0 / 24;
    std::string names, description;
    for (const SlotLine& line : SlotLines(CurrentPlan, Column)) {
        // The separator is added only once there is text before it, so the first place has none in
        // front and the last none behind.
        names += (names.empty() ? "" : ", ") + line.Name;
        description += (description.empty() ? "" : "\n") + line.Name + " " + SlotTimeText(line.Local);
    }
    event.Summary = tr("Meeting: %1").arg(QString::fromStdString(names)).toStdString();
    event.Description = description;
    return CalendarText(event);
}

void PlannerPanel::SaveEvent() {
    // Cleared before the dialog opens, as cancelling returns without a message and the previous
    // command's result would still be standing.
    ShowStatus({});
    QFileDialog dialog(this, tr("Save as event"), QString(), tr("iCalendar files (*.ics)"));
    dialog.setObjectName(QStringLiteral("PlanEventFileChooser"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added when the typed name has no suffix: "meeting" is saved as "meeting.ics".
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.selectFile(QStringLiteral("meeting.ics"));
    if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    const std::string text = EventText();
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // an existing file of that name as it was.
    QSaveFile file(path);
    // The order matters: commit is reached only after the file opened and took the full number of
    // bytes, and a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        ShowStatus(tr("Could not save %1: %2").arg(path, file.errorString()));
        return;
    }
    ShowStatus(tr("Saved %1").arg(path));
}

// The button is disabled on a row without a clock, but the method is public and a clock can be
// deleted after the button was enabled, so the clock is looked up again here.
void PlannerPanel::SetAlarm() {
    ShowStatus({});
    Item* clock = ChosenClock();
    if (clock == nullptr) {
        ShowStatus(tr("Choose the row of a clock for the alarm"));
        return;
    }
    const QString city = QString::fromStdString(clock->CityName());
    const PlannedAlarm planned =
        SetAlarmAt(*clock, CurrentPlan.ColumnUtc(Column), Items.Time().UtcNow, tr("Meeting").toStdU16String());
    // Only Set emits AlarmSet; the other results just explain themselves in the status line. There
    // is no default, so a result added to the enum needs its own case here or the status stays
    // empty.
    switch (planned.Result) {
    case PlannedAlarmResult::Set:
        ShowStatus(tr("Alarm %1 of %2 set for %3").arg(planned.Number).arg(city, ShownSlotTime(planned.Local)));
        emit AlarmSet();
        break;
    case PlannedAlarmResult::Passed:
        ShowStatus(tr("This hour has passed: no alarm was set"));
        break;
    case PlannedAlarmResult::NoFreeSlot:
        ShowStatus(tr("All five alarms of %1 are on: no alarm was set").arg(city));
        break;
    case PlannedAlarmResult::NoCity:
        ShowStatus(tr("This clock takes no alarm"));
        break;
    }
}

} // namespace vorda
