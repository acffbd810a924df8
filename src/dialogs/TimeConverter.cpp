#include "dialogs/TimeConverter.h"

#include "dialogs/PlannerPanel.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/SharedTimeValues.h"
#include "platform/ModalDialog.h"
#include "platform/NamedWidgets.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vorda {

namespace {

constexpr int kMinimumWidth = 280; // room for the whole caption

// timeOfDay: a fraction of a day, decoded as that time of day 0.
QTime ToQTime(double timeOfDay) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(DateTime(timeOfDay), hour, minute, second, msec);
    return QTime(hour, minute, second, msec);
}

QDate ToQDate(DateTime t) {
    int year = 0, month = 0, day = 0;
    DecodeDate(t, year, month, day);
    return QDate(year, month, day);
}

// A time field into which digits can be typed wherever it was clicked: the
// part (hours, minutes, seconds) under the click is selected, so the digits
// replace it, as in any time editor; a plain click would leave the cursor in a
// full part, where typed digits are refused.
class OverwritingTimeEdit final : public QTimeEdit {
public:
    explicit OverwritingTimeEdit(QWidget* parent)
        : QTimeEdit(parent) {
        // Mouse events reach the inner line edit, not this widget, so the release can only be seen
        // through a filter on it.
        lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press placed the cursor; the release must not leave a selection of its own.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
        return QTimeEdit::eventFilter(watched, event);
    }
    // Covers focus that comes without a click, such as by Tab; the base handler runs first, and a
    // selection it has made is kept.
    void focusInEvent(QFocusEvent* event) override {
        QTimeEdit::focusInEvent(event);
        if (!lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
    }
};

} // namespace

TimeConverter::TimeConverter(ItemList& items, QWidget* parent)
    : QDialog(parent)
    , Items(items) {
    setObjectName(QStringLiteral("TimeConverter"));
    setWindowTitle(tr("When the time is.."));
    // A small tool window: no task-bar entry of its own.
    setWindowFlag(Qt::Tool);
    setMinimumWidth(kMinimumWidth);

    LocationGroup = Named(new QGroupBox(tr("At this location.."), this), "LocationGroup");
    CityLabel = Named(new QLabel(LocationGroup), "CityLabel");
    CityLabel->setAlignment(Qt::AlignCenter);
    QFont bold = CityLabel->font();
    bold.setBold(true);
    CityLabel->setFont(bold);
    (new QVBoxLayout(LocationGroup))->addWidget(CityLabel);

    MomentGroup = Named(new QGroupBox(tr("When the time is.."), this), "MomentGroup");
    TimeLabel = Named(new QLabel(tr("Time"), MomentGroup), "TimeLabel");
    TimeEdit = Named(new OverwritingTimeEdit(MomentGroup), "TimeEdit");
    TimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DateLabel = Named(new QLabel(tr("Date"), MomentGroup), "DateLabel");
    DateEdit = Named(new QDateEdit(MomentGroup), "DateEdit");
    TimeLabel->setBuddy(TimeEdit);
    DateLabel->setBuddy(DateEdit);
    DateEdit->setCalendarPopup(true);
    DateEdit->setMinimumDate(QDate(100, 1, 1));
    NoteLabel = Named(new QLabel(MomentGroup), "NoteLabel");
    NoteLabel->setWordWrap(true);
    NoteLabel->hide();
    auto* inputs = new QGridLayout(MomentGroup);
    inputs->addWidget(TimeLabel, 0, 0);
    inputs->addWidget(TimeEdit, 0, 1);
    inputs->addWidget(DateLabel, 1, 0);
    inputs->addWidget(DateEdit, 1, 1);
    inputs->addWidget(NoteLabel, 2, 0, 1, 2);

    NowButton = Named(new QPushButton(tr("&Now"), this), "NowButton");
    CloseButton = Named(new QPushButton(tr("&Close"), this), "CloseButton");
    CloseButton->setDefault(true);
    PlanButton = Named(new QPushButton(tr("&Plan"), this), "PlanButton");
    PlanButton->setCheckable(true);
    PlanButton->setAutoDefault(false);
    Planner = new PlannerPanel(items, this);
    Planner->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NowButton);
    buttons->addWidget(PlanButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LocationGroup);
    layout->addWidget(MomentGroup);
    layout->addLayout(buttons);
    layout->addWidget(Planner);

    connect(TimeEdit, &QTimeEdit::timeChanged, this, [this] { StartConverting(); });
    connect(DateEdit, &QDateEdit::dateChanged, this, [this] { StartConverting(); });
    connect(NowButton, &QPushButton::clicked, this, [this] { SetToNow(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(PlanButton, &QPushButton::toggled, this, [this](bool shown) { ShowPlanner(shown); });
}

void TimeConverter::ShowPlanner(bool shown) {
    Planner->setVisible(shown);
    if (shown) {
        PlannedClock = nullptr; // the clocks on the desktop may have changed since it was last shown
        FollowInPlanner();
    }
    // The converter sets its own minimum width, so the layout's does not reach the window: the planner's
    // is set here (adjustSize alone would stop at a share of the screen).
    layout()->activate();
    setMinimumWidth(shown ? std::max(kMinimumWidth, layout()->totalMinimumSize().width()) : kMinimumWidth);
    adjustSize();
    resize(size().expandedTo(minimumSize()));
    // Grown or shrunk, the window stays wholly on its screen.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const QRect frame = frameGeometry();
        move(std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() - frame.width())),
             std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    }
}

void TimeConverter::FollowInPlanner() {
    if (Planner->isHidden())
        return;
    Item* clock = LiveClock();
    const DateTime day = Inputs().Date;
    if (clock == PlannedClock && day == PlannedDay)
        return;
    PlannedClock = clock;
    PlannedDay = day;
    Planner->ShowDay(clock, day);
}

void TimeConverter::OpenConverter(Item& clock) {
    Clock = &clock;
    CityLabel->setText(QString::fromStdString(clock.CityName()));
    SetToNow();
    adjustSize();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    ShowModal(*this);
    // Closing ends the conversion even when no deactivation reached the window.
    if (Items.Time().Converting)
        StopConverting();
}

void TimeConverter::SetToNow() {
    Item* clock = LiveClock();
    const CityDef* city = ClockCity(clock);
    if (city == nullptr)
        return;
    const DateTime now = Items.Time().UtcNow;
    Items.Time().ConvertTime = now;
    SetInputs(InputsAt(*city, clock->DaylightSaving, now));
    StartConverting();
}

void TimeConverter::StartConverting() {
    SharedTimeValues& main = Items.Time();
    main.Converting = true;
    if (Item* clock = LiveClock(); const CityDef* city = ClockCity(clock)) {
        main.ConvertTime = ConvertedMoment(*city, clock->DaylightSaving, Inputs());
        const QString note = QString::fromStdString(SkippedOrRepeatedNote(*city, Inputs()));
        NoteLabel->setText(note);
        NoteLabel->setVisible(!note.isEmpty());
    }
    FollowInPlanner();
    RunTick();
}

void TimeConverter::StopConverting() {
    Items.Time().Converting = false;
    RunTick();
}

ConverterInputs TimeConverter::Inputs() const {
    const QTime time = TimeEdit->time();
    const QDate date = DateEdit->date();
    return {EncodeTime(time.hour(), time.minute(), time.second(), time.msec()),
            EncodeDate(date.year(), date.month(), date.day())};
}

// Signals are blocked on both fields because setting the time alone would run StartConverting with
// the new time and the old date. A caller that wants the clocks to follow calls StartConverting
// itself, as SetToNow does.
void TimeConverter::SetInputs(const ConverterInputs& inputs) {
    const QSignalBlocker timeBlocker(TimeEdit);
    const QSignalBlocker dateBlocker(DateEdit);
    TimeEdit->setTime(ToQTime(inputs.Time));
    DateEdit->setDate(ToQDate(inputs.Date));
}

bool TimeConverter::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    // Only while the window is up: closing and tearing down must not tick again.
    if (e->type() == QEvent::WindowActivate && isVisible() && Clock != nullptr)
        StartConverting();
    else if (e->type() == QEvent::WindowDeactivate && Items.Time().Converting)
        StopConverting();
    return handled;
}

void TimeConverter::RunTick() {
    emit InputsChanged();
}

const CityDef* TimeConverter::ClockCity(const Item* clock) {
    if (clock == nullptr || clock->City == nullptr)
        return nullptr;
    // A database installed while the converter is open moves the cities under the clock until the
    // clocks find theirs again: the clock's city is the one of its name, or the record it was set with.
    const CityDef* city = clock->CityAfterReload();
    return city ? city : &clock->CityAsSet;
}

Item* TimeConverter::LiveClock() {
    if (Clock != nullptr && Items.IndexOf(Clock) < 0)
        Clock = nullptr;
    return Clock;
}

} // namespace vorda
