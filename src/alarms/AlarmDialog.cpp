/*
 * Edits a clock's alarm slots one tab at a time. Loading copies the slots into a working set, and
 * the shown slot is written to the controls; a change in a control then reads them all back into
 * that working slot, and OK copies the edited slots to the clock. Because filling the controls
 * raises the same signals as the user does, two guards keep a load from counting as an edit: the
 * flag for the dialog's own changes and a current slot number of 0. A typed duration is stored
 * late, so it must be flushed before the tab changes or OK copies.
 */
#include "alarms/AlarmDialog.h"

#include "alarms/AlarmNotice.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/Prefs.h"
#include "platform/Captions.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "platform/TranslatedText.h"
#include "platform/WavePlayer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorda {

namespace {

// A date field as wide as its longest date ("Wednesday, September 28, 2026"):
// the toolkit sizes it for its first and last dates only.
int WidthForEveryDate(const QDateEdit& edit) {
    const QFontMetrics metrics(edit.font());
    const auto width = [&](const QDate& date) {
        return metrics.horizontalAdvance(edit.locale().toString(date, edit.displayFormat()) + QLatin1Char(' '));
    };
    // The width the size hint already allows for; the result adds only what the widest date needs
    // beyond it.
    const int sized = std::max(width(edit.minimumDate()), width(edit.maximumDate()));
    int widest = sized;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) // seven weekdays, two-digit days
            widest = std::max(widest, width(QDate(2026, month, day)));
    }
    // With a hint of 200, 150 for the end dates and 180 for the widest date, this gives 230. It is
    // never below the hint, as the search starts from the end dates' width.
    return edit.sizeHint().width() + widest - sized;
}

// Object names in bit order of the day mask: index 0 is Monday, index 6 Sunday.
constexpr const char* kWeekdayNames[7] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
// Thirty buttons share the window's mnemonics: the characters are chosen so that each has one.
constexpr const char* kWeekdayCaptions[7] = {
    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "&Monday"),    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "&Tuesday"),
    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "&Wednesday"), QT_TRANSLATE_NOOP("vorda::AlarmDialog", "Thurs&day"),
    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "&Friday"),    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "Saturda&y"),
    QT_TRANSLATE_NOOP("vorda::AlarmDialog", "Sund&ay")};
// Day number 0 of a DateTime, so day 2 is January 1, 1900.
const QDate kDayZero(1899, 12, 30);

// 0.75 becomes 64800000 ms, which is 18:00. A fraction that rounds up to a full day wraps to
// midnight instead of giving an invalid time.
QTime TimeFromFraction(double fraction) {
    const qint64 ms = std::llround(fraction * 86400000.0);
    return QTime(0, 0).addMSecs(static_cast<int>(ms % 86400000));
}

double FractionFromTime(const QTime& time) {
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// Rounds down to the whole day, so a time of day in the value does not shift the date.
QDate DateFromDay(DateTime day) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(day.Days())));
}

DateTime DayFromDate(const QDate& date) {
    return DateTime(static_cast<double>(kDayZero.daysTo(date)));
}

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

AlarmDialog::AlarmDialog(QWidget* parent)
    : QDialog(parent)
    , Player(WavePlayer::Shared()) {
    setObjectName(QStringLiteral("AlarmDialog"));
    setWindowTitle(tr("Alarm Settings"));
    // Built before any signal is connected, so the initial values set there reach no handler.
    BuildControls();
    for (int i = 0; i < kAlarmSlots; ++i)
        SlotTabs->addTab(Translated(SlotCaptionText(i + 1, false)));

    connect(SlotTabs, &QTabBar::currentChanged, this, [this](int index) {
        StorePendingDuration(); // the tab strip takes no focus, so the field may not have been left
        if (Clock && index >= 0)
            ShowSlot(index + 1);
    });
    connect(TimeAlarmCheck, &QCheckBox::toggled, this, &AlarmDialog::TimeAlarmToggled);
    connect(CountdownCheck, &QCheckBox::toggled, this, &AlarmDialog::CountdownToggled);
    for (QCheckBox* day : Weekdays)
        connect(day, &QCheckBox::toggled, this, &AlarmDialog::WeekdayToggled);
    connect(AlarmTimeEdit, &QTimeEdit::timeChanged, this, &AlarmDialog::StoreSlot);
    connect(AlarmDateEdit, &QDateEdit::dateChanged, this, &AlarmDialog::StoreSlot);
    // The duration has two signals: each change is checked against the minimum, while the end of
    // editing stores it.
    connect(DurationEdit, &QTimeEdit::timeChanged, this, &AlarmDialog::DurationChanged);
    connect(DurationEdit, &QTimeEdit::editingFinished, this, &AlarmDialog::StoreSlot);
    connect(NowButton, &QPushButton::clicked, this, &AlarmDialog::SetTimeToNow);
    connect(RepeatCountdownCheck, &QCheckBox::toggled, this, &AlarmDialog::StoreSlot);
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        const int minutes = kCountdownPresets[i].Minutes;
        connect(Presets[i], &QPushButton::clicked, this, [this, minutes] { ApplyPreset(minutes); });
    }
    connect(MessageEdit, &QPlainTextEdit::textChanged, this, &AlarmDialog::StoreSlot);
    // Clearing changes the text, so the slot is stored through textChanged; the Silent button
    // works the same way on the sound file.
    connect(ClearMessageButton, &QPushButton::clicked, MessageEdit, &QPlainTextEdit::clear);
    connect(SoundFileEdit, &QLineEdit::textChanged, this, &AlarmDialog::StoreSlot);
    connect(PlayButton, &QPushButton::clicked, this, &AlarmDialog::PlaySound);
    connect(SilentButton, &QPushButton::clicked, SoundFileEdit, &QLineEdit::clear);
    connect(BrowseButton, &QPushButton::clicked, this, &AlarmDialog::BrowseForSound);
    // The order matters: the pending duration must be in the working slot before the slots are
    // copied to the clock.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        StorePendingDuration();
        StoreToClock();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AlarmDialog::BuildControls() {
    auto* page = new QVBoxLayout(this);
    // The window keeps to the size its contents ask for and cannot be resized by the user.
    page->setSizeConstraint(QLayout::SetFixedSize);
    SlotTabs = Named(new QTabBar(this), "SlotTabs");
    SlotTabs->setExpanding(false);
    page->addWidget(SlotTabs);

    // Time alarm, with the weekdays of a repeating alarm at its right.
    TimeAlarmCheck = Named(new QCheckBox(tr("&Enable Time Alarm"), this), "TimeAlarmCheck");
    page->addWidget(TimeAlarmCheck);
    TimeAlarmGroup = Named(new QGroupBox(this), "TimeAlarmGroup");
    auto* timeRow = new QHBoxLayout(TimeAlarmGroup);
    auto* timeGrid = new QGridLayout;
    TimeLabel = Named(new QLabel(tr("Time"), TimeAlarmGroup), "TimeLabel");
    AlarmTimeEdit = Named(new QTimeEdit(TimeAlarmGroup), "AlarmTimeEdit");
    AlarmTimeEdit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    TimeLabel->setBuddy(AlarmTimeEdit);
    NowButton = Named(new QPushButton(tr("&Now"), TimeAlarmGroup), "NowButton");
    DateLabel = Named(new QLabel(tr("Date"), TimeAlarmGroup), "DateLabel");
    AlarmDateEdit = Named(new QDateEdit(TimeAlarmGroup), "AlarmDateEdit");
    DateLabel->setBuddy(AlarmDateEdit);
    AlarmDateEdit->setDisplayFormat(tr("dddd, MMMM d, yyyy")); // the date in the language shown
    AlarmDateEdit->setCalendarPopup(true);
    // Measured after the display format is set, because the widths are those of dates written in
    // that format.
    AlarmDateEdit->setMinimumWidth(WidthForEveryDate(*AlarmDateEdit));
    timeGrid->addWidget(TimeLabel, 0, 0);
    timeGrid->addWidget(AlarmTimeEdit, 0, 1);
    timeGrid->addWidget(NowButton, 0, 2);
    timeGrid->addWidget(DateLabel, 1, 0);
    timeGrid->addWidget(AlarmDateEdit, 1, 1, 1, 2);
    timeGrid->setRowStretch(2, 1);
    timeRow->addLayout(timeGrid);
    RepeatGroup = Named(new QGroupBox(tr("Repeat"), TimeAlarmGroup), "RepeatGroup");
    auto* days = new QGridLayout(RepeatGroup);
    for (int i = 0; i < 7; ++i) {
        Weekdays[i] = Named(new QCheckBox(tr(kWeekdayCaptions[i]), RepeatGroup), kWeekdayNames[i]);
        Weekdays[i]->setChecked(true);
        // Fills downwards, four to a column: Monday to Thursday on the left, then Friday (index 4)
        // at the top of the second column.
        days->addWidget(Weekdays[i], i % 4, i / 4);
    }
    timeRow->addWidget(RepeatGroup);
    page->addWidget(TimeAlarmGroup);

    // Countdown, with its presets at its right.
    CountdownCheck = Named(new QCheckBox(tr("Enable &Countdown Alarm"), this), "CountdownCheck");
    page->addWidget(CountdownCheck);
    CountdownGroup = Named(new QGroupBox(this), "CountdownGroup");
    auto* countdownRow = new QHBoxLayout(CountdownGroup);
    auto* durationColumn = new QVBoxLayout;
    DurationEdit = Named(new QTimeEdit(CountdownGroup), "DurationEdit");
    DurationEdit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    DurationEdit->setAccessibleName(tr("Countdown"));
    RepeatCountdownCheck = Named(new QCheckBox(tr("&Repeat"), CountdownGroup), "RepeatCountdownCheck");
    durationColumn->addWidget(DurationEdit);
    durationColumn->addWidget(RepeatCountdownCheck);
    durationColumn->addStretch();
    countdownRow->addLayout(durationColumn);
    auto* presets = new QGridLayout;
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        const char* caption = kCountdownPresets[i].Caption;
        // The captions are declared in AlarmEditing.h under that context, so tr() with this
        // class's context would not find them.
        Presets[i] = new QPushButton(Translated("vorda::AlarmEditing", caption), CountdownGroup);
        // Named after the untranslated caption, so the object name is the same in every language.
        Presets[i]->setObjectName(QStringLiteral("Preset") +
                                  PlainCaption(QString::fromLatin1(caption)).remove(QLatin1Char(' ')));
        // Two rows of six: index 7, "3 Hour", lands in row 1, column 1.
        presets->addWidget(Presets[i], static_cast<int>(i / 6), static_cast<int>(i % 6));
    }
    countdownRow->addLayout(presets);
    page->addWidget(CountdownGroup);

    // Message and sound.
    MessageSoundGroup = Named(new QGroupBox(tr("Message and Sound"), this), "MessageSoundGroup");
    auto* messageColumn = new QVBoxLayout(MessageSoundGroup);
    MessageGroup = Named(new QGroupBox(tr("Text"), MessageSoundGroup), "MessageGroup");
    auto* textRow = new QHBoxLayout(MessageGroup);
    MessageEdit = Named(new QPlainTextEdit(MessageGroup), "MessageEdit");
    MessageEdit->setFixedHeight(60);
    ClearMessageButton = Named(new QPushButton(tr("C&lear"), MessageGroup), "ClearMessageButton");
    textRow->addWidget(MessageEdit);
    textRow->addWidget(ClearMessageButton, 0, Qt::AlignTop);
    messageColumn->addWidget(MessageGroup);
    SoundFileGroup = Named(new QGroupBox(tr("Sound File"), MessageSoundGroup), "SoundFileGroup");
    auto* soundRow = new QHBoxLayout(SoundFileGroup);
    SoundFileEdit = Named(new QLineEdit(QStringLiteral("alarm1.wav"), SoundFileGroup), "SoundFileEdit");
    PlayButton = Named(new QPushButton(tr("&Play"), SoundFileGroup), "PlayButton");
    SilentButton = Named(new QPushButton(tr("&Silent"), SoundFileGroup), "SilentButton");
    BrowseButton = Named(new QPushButton(tr("&Browse"), SoundFileGroup), "BrowseButton");
    soundRow->addWidget(SoundFileEdit, 1);
    soundRow->addWidget(PlayButton);
    soundRow->addWidget(SilentButton);
    soundRow->addWidget(BrowseButton);
    messageColumn->addWidget(SoundFileGroup);
    page->addWidget(MessageSoundGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = Named(new QPushButton(tr("O&K"), this), "OkButton");
    OkButton->setDefault(true);
    // No character is left for Cancel's mnemonic; Escape presses it.
    CancelButton = Named(new QPushButton(tr("Cancel"), this), "CancelButton");
    PressedByEscape(*CancelButton);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    page->addLayout(buttons);
}

// The clock's local time with its time of day, not just the date; SetTimeToNow relies on both
// parts.
DateTime AlarmDialog::Today() const {
    return Clock ? Clock->LocalTime : DateTime();
}

void AlarmDialog::LoadFromClock(Item& clock) {
    Clock = &clock;
    // No slot is being edited from here until ShowSlot has filled the controls, so StoreSlot does
    // nothing meanwhile.
    Current = 0;
    Edited.fill(false);
    setWindowTitle(tr("Alarm Settings for %1").arg(QString::fromStdString(clock.CityName())));
    // A slot number from 1, while tabs and arrays count from 0.
    const int first = FirstSlotToShow(clock);
    for (int i = 0; i < kAlarmSlots; ++i) {
        Working[i] = clock.Alarms[i].InUse ? clock.Alarms[i] : BlankAlarmSlot(i + 1, clock.LocalTime);
        const AlarmDef& slot = Working[i];
        SlotTabs->setTabText(i, Translated(SlotCaptionText(i + 1, slot.AlarmOn || slot.CountdownOn)));
    }
    // The tab handler must not run here. It would not run at all if the tab were already the
    // current one, so ShowSlot is called directly.
    const QSignalBlocker quiet(SlotTabs);
    SlotTabs->setCurrentIndex(first - 1);
    ShowSlot(first);
}

// Loads afresh at each opening, so edits left from a cancelled one are dropped.
int AlarmDialog::Execute(Item& clock) {
    LoadFromClock(clock);
    return ShowModal(*this);
}

// Expects the tab strip to be on this slot already, since RefreshControls captions the current
// tab. Other numbers than 1 to kAlarmSlots are ignored.
void AlarmDialog::ShowSlot(int number) {
    if (!Clock || number < 1 || number > kAlarmSlots)
        return;
    // WriteFields sets the enable boxes with SettingFields off, and their handlers call StoreSlot.
    // With 0 here that call returns, so showing a slot neither marks it edited nor restarts its
    // countdown.
    Current = 0;
    DurationPending = false;
    WriteFields(FieldsOfSlot(Working[number - 1], Today()));
    Current = number;
    // Needed even after the handlers ran: a box that already had the right state sends no signal.
    RefreshControls();
}

void AlarmDialog::WriteFields(const AlarmSlotFields& f) {
    // Without this, the first setter would store a mix of the new slot's value and the previous
    // slot's other fields.
    SettingFields = true;
    AlarmTimeEdit->setTime(TimeFromFraction(f.TimeOfDay));
    AlarmDateEdit->setDate(DateFromDay(f.Date));
    SetDuration(f.Duration);
    // A mask of 5 (binary 101) checks Monday and Wednesday.
    for (int i = 0; i < 7; ++i)
        Weekdays[i]->setChecked((f.Days >> i) & 1u);
    MessageEdit->setPlainText(QString::fromStdU16String(f.Message));
    SoundFileEdit->setText(QString::fromStdString(f.File));
    RepeatCountdownCheck->setChecked(f.CountdownRepeat);
    SettingFields = false;
    // The enable boxes last: their click rules run as for a click.
    TimeAlarmCheck->setChecked(f.AlarmOn);
    // Should a slot have both on, the countdown stays, as checking it clears the time alarm.
    // Switching it on also raises a remaining time below the minimum to 10 seconds in the field.
    CountdownCheck->setChecked(f.CountdownOn);
}

AlarmSlotFields AlarmDialog::ReadFields() const {
    AlarmSlotFields f;
    f.AlarmOn = TimeAlarmCheck->isChecked();
    f.CountdownOn = CountdownCheck->isChecked();
    // The reverse of WriteFields: Monday and Sunday checked give 1 + 64 = 65.
    for (int i = 0; i < 7; ++i)
        if (Weekdays[i]->isChecked())
            f.Days |= 1u << i;
    f.TimeOfDay = FractionFromTime(AlarmTimeEdit->time());
    f.Date = DayFromDate(AlarmDateEdit->date());
    f.Duration = FractionFromTime(DurationEdit->time());
    f.CountdownRepeat = RepeatCountdownCheck->isChecked();
    f.Message = MessageEdit->toPlainText().toStdU16String();
    f.File = SoundFileEdit->text().toStdString();
    return f;
}

// Stores all fields of the shown slot, whichever control changed. The countdown restarts from the
// clock's present time with the duration shown, so editing the message restarts it too.
void AlarmDialog::StoreSlot() {
    if (!Clock || Current == 0 || SettingFields)
        return;
    // All fields are read below, the duration among them, so nothing is pending any more.
    DurationPending = false;
    // StoreToClock copies only slots marked here.
    Edited[Current - 1] = true;
    StoreSlotFields(Working[Current - 1], ReadFields(), *Clock, Current);
}

void AlarmDialog::RefreshControls() {
    const bool alarm = TimeAlarmCheck->isChecked();
    const bool countdown = CountdownCheck->isChecked();
    bool anyDay = false;
    for (const QCheckBox* day : Weekdays)
        anyDay = anyDay || day->isChecked();
    TimeAlarmGroup->setEnabled(alarm);
    // A repeating alarm is stored with today's date instead of the date field, so the field is
    // open only while no weekday is checked.
    DateLabel->setEnabled(alarm && !anyDay);
    AlarmDateEdit->setEnabled(alarm && !anyDay);
    CountdownGroup->setEnabled(countdown);
    // The current tab is used rather than Current, which is 0 while a slot loads.
    const int index = SlotTabs->currentIndex();
    if (index >= 0)
        SlotTabs->setTabText(index, Translated(SlotCaptionText(index + 1, alarm || countdown)));
}

// Changes the field without a store; callers that want one call StoreSlot themselves.
void AlarmDialog::SetDuration(double duration) {
    // Restores the earlier value instead of clearing it: WriteFields calls this with the flag set,
    // and the fields it sets afterwards must stay quiet.
    const bool was = SettingFields;
    SettingFields = true;
    DurationEdit->setTime(TimeFromFraction(duration));
    SettingFields = was;
}

// The two alarms exclude each other, though both may be off. If the countdown was on, unchecking
// it runs CountdownToggled first, which refreshes and stores; this method then does so again with
// the final state.
void AlarmDialog::TimeAlarmToggled() {
    if (TimeAlarmCheck->isChecked())
        CountdownCheck->setChecked(false);
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::CountdownToggled() {
    if (CountdownCheck->isChecked()) {
        TimeAlarmCheck->setChecked(false);
        // A countdown cannot start below the minimum: a field at 0:00:00 becomes 0:00:10 before
        // the slot is stored.
        if (BelowCountdownMinimum(FractionFromTime(DurationEdit->time())))
            SetDuration(kCountdownMinimumSeconds * kOneSecond);
    }
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::WeekdayToggled() {
    if (SettingFields)
        return;
    // Checking the first day or clearing the last one switches the date field, so the controls are
    // refreshed too.
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::DurationChanged() {
    if (SettingFields)
        return;
    // Short durations snap to the minimum at once; longer ones are stored
    // when the field loses the focus.
    if (BelowCountdownMinimum(FractionFromTime(DurationEdit->time()))) {
        // Typing 0:00:07 gives 0:00:10. The correction is made quietly, so the store has to follow
        // explicitly.
        SetDuration(kCountdownMinimumSeconds * kOneSecond);
        StoreSlot();
    } else {
        // 0:05:00 only sets the mark, and only while a slot is being edited; the end of editing or
        // StorePendingDuration stores it.
        DurationPending = Current != 0;
    }
}

// On a tab change Current still names the slot being left, so the duration goes to that one.
void AlarmDialog::StorePendingDuration() {
    if (DurationPending)
        StoreSlot();
}

void AlarmDialog::SetTimeToNow() {
    const DateTime now = Today();
    // Holds back the two change signals, so the slot is stored once, with the new time and date
    // together.
    SettingFields = true;
    // Only the part below a whole day: 45000.75 gives 0.75, shown as 18:00:00.
    AlarmTimeEdit->setTime(TimeFromFraction(now.Days() - std::floor(now.Days())));
    AlarmDateEdit->setDate(DateFromDay(now));
    SettingFields = false;
    StoreSlot();
}

void AlarmDialog::ApplyPreset(int minutes) {
    // The longest preset, 720 minutes, is half a day, well within the time field's range of under
    // one day.
    SetDuration(minutes * kOneMinute);
    StoreSlot();
}

void AlarmDialog::PlaySound() {
    // Plays the name now in the field, whether or not OK follows. The player is the shared one, so
    // the file name set here stays with it.
    Player.SetFileName(SoundFileEdit->text().toStdString());
    if (!Player.Open()) {
        ShowNotice(tr("Unable to play this file."), NoticeKind::Warning, this);
        return;
    }
    Player.Play();
}

void AlarmDialog::BrowseForSound() {
    QFileDialog dialog(this, QString(), QString(), tr("Audio Files (*.wav *.WAV)"));
    dialog.setObjectName(QStringLiteral("SoundFileChooser"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    // Setting the text stores the slot through textChanged; a cancelled chooser leaves the field
    // as it was.
    if (!files.isEmpty())
        SoundFileEdit->setText(QFileInfo(files.front()).absoluteFilePath());
}

void AlarmDialog::StoreToClock() {
    if (!Clock)
        return;
    for (int i = 0; i < kAlarmSlots; ++i) {
        // A slot not edited in this opening keeps the clock's own state: it
        // may have fired (and switched off) while the dialog was open.
        if (!Working[i].InUse || !Edited[i])
            continue;
        // The whole slot is copied, including the due time worked out when it was last stored.
        Clock->Alarms[i] = Working[i];
        Clock->List().Preferences().MarkChanged();
    }
    // Runs once after all slots are copied, even when none was edited.
    Clock->List().UpdateAll();
}

} // namespace vorda
