/*
 * A modal tool window that lets the user enter a local time at one clock's city and publishes the
 * matching UTC moment in SharedTime(). OpenConverter stores the clock and fills the inputs with
 * the current time; from then on each edit, the Now button and window activation lead to
 * FormActivate, which sets Converting and ConvertTime and runs the tick callback. Deactivating or
 * closing the window clears Converting and ticks again. The clock is held as a plain pointer, so
 * it is fetched through LiveClock before use.
 */
#include "timezone/TimeConverter.h"

#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/SharedTimeValues.h"
#include "model/Vorda.h"
#include "platform/ModalDialog.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

QTime ToQTime(TDateTime t) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(t, hour, minute, second, msec);
    return QTime(hour, minute, second, msec);
}

QDate ToQDate(TDateTime t) {
    int year = 0, month = 0, day = 0;
    DecodeDate(t, year, month, day);
    return QDate(year, month, day);
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TimeConverter::TimeConverter(std::function<void()> tick, QWidget* parent)
    : QDialog(parent)
    , Tick(std::move(tick)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("When the time is.."));
    // A small tool window: no task-bar entry of its own.
    setWindowFlag(Qt::Tool);
    setMinimumWidth(280); // room for the whole caption

    GroupBox2 = Named(new QGroupBox(QStringLiteral("At this location.."), this), "GroupBox2");
    Label3 = Named(new QLabel(GroupBox2), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    (new QVBoxLayout(GroupBox2))->addWidget(Label3);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("When the time is.."), this), "GroupBox1");
    Label1 = Named(new QLabel(QStringLiteral("Time"), GroupBox1), "Label1");
    DateTimePicker1 = Named(new QTimeEdit(GroupBox1), "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Label2 = Named(new QLabel(QStringLiteral("Date"), GroupBox1), "Label2");
    DateTimePicker2 = Named(new QDateEdit(GroupBox1), "DateTimePicker2");
    DateTimePicker2->setCalendarPopup(true);
    // Qt's default minimum is in 1752, and it accepts no minimum before the year 100.
    DateTimePicker2->setMinimumDate(QDate(100, 1, 1));
    auto* inputs = new QGridLayout(GroupBox1);
    inputs->addWidget(Label1, 0, 0);
    inputs->addWidget(DateTimePicker1, 0, 1);
    inputs->addWidget(Label2, 1, 0);
    inputs->addWidget(DateTimePicker2, 1, 1);

    Now = Named(new QPushButton(QStringLiteral("Now"), this), "Now");
    Button1 = Named(new QPushButton(QStringLiteral("Close"), this), "Button1");
    // Enter closes the window unless another button has the focus.
    Button1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Now);
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Connected last, so that setting up the widgets above does not start a conversion.
    connect(DateTimePicker1, &QTimeEdit::timeChanged, this, [this] { FormActivate(); });
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, [this] { FormActivate(); });
    connect(Now, &QPushButton::clicked, this, [this] { NowClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TimeConverter::OpenConverter(Vorda& clock) {
    Clock = &clock;
    Label3->setText(QString::fromStdString(clock.CityName()));
    NowClick();
    // The size must be settled after the caption changes and before centring, because the move
    // below uses rect().
    adjustSize();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Blocks until the window is closed. If a deactivation already ended the conversion,
    // Converting is false here and no second tick runs.
    ShowModal(*this);
    // Closing ends the conversion even when no deactivation reached the window.
    if (SharedTime().Converting)
        FormDeactivate();
}

void TimeConverter::NowClick() {
    Vorda* clock = LiveClock();
    // Without a live clock that has a city there is no local time to show, so the inputs stay as
    // they are.
    if (clock == nullptr || clock->City == nullptr)
        return;
    const TDateTime now = SharedTime().UtcNow;
    SharedTime().ConvertTime = now;
    // SetInputs sends no change signals, so the conversion has to be started by hand afterwards.
    SetInputs(InputsAt(*clock->City, clock->DaylightSaving, now));
    FormActivate();
}

void TimeConverter::FormActivate() {
    SharedTimeValues& main = SharedTime();
    // Set before the tick, which should already find the conversion switched on. Without a usable
    // clock ConvertTime keeps its last value.
    main.Converting = true;
    if (Vorda* clock = LiveClock(); clock != nullptr && clock->City != nullptr)
        main.ConvertTime = ConvertedMoment(*clock->City, clock->DaylightSaving, Inputs());
    RunTick();
}

void TimeConverter::FormDeactivate() {
    SharedTime().Converting = false;
    RunTick();
}

ConverterInputs TimeConverter::Inputs() const {
    const QTime time = DateTimePicker1->time();
    const QDate date = DateTimePicker2->date();
    return {EncodeTime(time.hour(), time.minute(), time.second(), time.msec()),
            EncodeDate(date.year(), date.month(), date.day())};
}

void TimeConverter::SetInputs(const ConverterInputs& inputs) {
    // Without the blockers, setting the time would trigger FormActivate while the date is still
    // the old one, and so publish a mixed moment. Both blockers release when the function returns.
    const QSignalBlocker timeBlocker(DateTimePicker1);
    const QSignalBlocker dateBlocker(DateTimePicker2);
    DateTimePicker1->setTime(ToQTime(inputs.Time));
    DateTimePicker2->setDate(ToQDate(inputs.Date));
}

bool TimeConverter::event(QEvent* e) {
    // The base class handles the event first; the conversion only follows the activation state and
    // never changes the result.
    const bool handled = QDialog::event(e);
    // Only while the window is up: closing and tearing down must not tick again.
    if (e->type() == QEvent::WindowActivate && isVisible() && Clock != nullptr)
        FormActivate();
    else if (e->type() == QEvent::WindowDeactivate && SharedTime().Converting)
        FormDeactivate();
    return handled;
}

void TimeConverter::RunTick() {
    if (Tick)
        Tick();
}

Vorda* TimeConverter::LiveClock() {
    // A negative index means the clock has left the item list. The pointer is then dropped for
    // good, and callers must expect null.
    if (Clock != nullptr && Items().IndexOf(Clock) < 0)
        Clock = nullptr;
    return Clock;
}

void ConnectConverter(TimeConverter& form) {
    // The hook holds the form by reference, so the form must outlive every call through it.
    // Connecting another form replaces this one.
    Hooks().OpenConverter = [&form](Vorda& clock) { form.OpenConverter(clock); };
}
