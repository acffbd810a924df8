#include "alarms/AlarmDialog.h"

#include "alarms/AlarmNotice.h"
#include "model/ItemHooks.h"
#include "model/Vorda.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/Paths.h"
#include "platform/WavePlayer.h"
#include "settings/Prefs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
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

#include <cmath>

namespace {

constexpr const char* kWeekdayNames[7] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
constexpr const char* kWeekdayCaptions[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
const QDate kDayZero(1899, 12, 30);

QTime TimeFromFraction(TDateTime fraction) {
    const qint64 ms = std::llround(fraction * 86400000.0);
    return QTime(0, 0).addMSecs(static_cast<int>(ms % 86400000));
}

TDateTime FractionFromTime(const QTime& time) {
    return time.msecsSinceStartOfDay() / 86400000.0;
}

QDate DateFromDay(TDateTime day) {
    return kDayZero.addDays(static_cast<qint64>(std::floor(day)));
}

TDateTime DayFromDate(const QDate& date) {
    return static_cast<TDateTime>(kDayZero.daysTo(date));
}

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

AlarmDialog::AlarmDialog(QWidget* parent)
    : QDialog(parent)
    , MediaPlayer1(WavePlayer::Shared()) {
    setObjectName(QStringLiteral("TimePick"));
    setWindowTitle(QStringLiteral("Alarm Settings"));
    BuildControls();
    for (int i = 0; i < kAlarmSlots; ++i)
        TabControl1->addTab(QString::fromStdString(SlotCaption(i + 1, false)));

    connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) {
        StorePendingDuration(); // the tab strip takes no focus, so the field may not have been left
        if (clock_ && index >= 0)
            ShowSlot(index + 1);
    });
    connect(Enable, &QCheckBox::toggled, this, &AlarmDialog::EnableClick);
    connect(CheckBox2, &QCheckBox::toggled, this, &AlarmDialog::CheckBox2Click);
    for (QCheckBox* day : Weekdays)
        connect(day, &QCheckBox::toggled, this, &AlarmDialog::WeekdayClick);
    connect(DateTimePicker1, &QTimeEdit::timeChanged, this, &AlarmDialog::StoreSlot);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &AlarmDialog::StoreSlot);
    connect(DateTimePicker3, &QTimeEdit::timeChanged, this, &AlarmDialog::DurationChanged);
    connect(DateTimePicker3, &QTimeEdit::editingFinished, this, &AlarmDialog::StoreSlot);
    connect(Now, &QPushButton::clicked, this, &AlarmDialog::NowClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &AlarmDialog::StoreSlot);
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        const int minutes = kCountdownPresets[i].Minutes;
        connect(Presets[i], &QPushButton::clicked, this, [this, minutes] { PresetClick(minutes); });
    }
    connect(TntMemo1, &QPlainTextEdit::textChanged, this, &AlarmDialog::StoreSlot);
    connect(Button15, &QPushButton::clicked, TntMemo1, &QPlainTextEdit::clear);
    connect(Filename, &QLineEdit::textChanged, this, &AlarmDialog::StoreSlot);
    connect(Button1, &QPushButton::clicked, this, &AlarmDialog::Button1Click);
    connect(Silent, &QPushButton::clicked, Filename, &QLineEdit::clear);
    connect(Browse, &QPushButton::clicked, this, &AlarmDialog::BrowseClick);
    connect(Set, &QPushButton::clicked, this, [this] {
        StorePendingDuration();
        StoreToClock();
        accept();
    });
    connect(Button14, &QPushButton::clicked, this, &QDialog::reject);
}

void AlarmDialog::BuildControls() {
    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);
    TabControl1 = Named(new QTabBar(this), "TabControl1");
    TabControl1->setExpanding(false);
    page->addWidget(TabControl1);

    // Time alarm, with the weekdays of a repeating alarm at its right.
    Enable = Named(new QCheckBox(QStringLiteral("Enable Time Alarm"), this), "Enable");
    page->addWidget(Enable);
    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    auto* timeRow = new QHBoxLayout(GroupBox1);
    auto* timeGrid = new QGridLayout;
    Label1 = Named(new QLabel(QStringLiteral("Time"), GroupBox1), "Label1");
    DateTimePicker1 = Named(new QTimeEdit(GroupBox1), "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(QStringLiteral("H:mm:ss"));
    Now = Named(new QPushButton(QStringLiteral("Now"), GroupBox1), "Now");
    Label2 = Named(new QLabel(QStringLiteral("Date"), GroupBox1), "Label2");
    DateTimePicker2 = Named(new QDateEdit(GroupBox1), "DateTimePicker2");
    DateTimePicker2->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
    DateTimePicker2->setCalendarPopup(true);
    timeGrid->addWidget(Label1, 0, 0);
    timeGrid->addWidget(DateTimePicker1, 0, 1);
    timeGrid->addWidget(Now, 0, 2);
    timeGrid->addWidget(Label2, 1, 0);
    timeGrid->addWidget(DateTimePicker2, 1, 1, 1, 2);
    timeGrid->setRowStretch(2, 1);
    timeRow->addLayout(timeGrid);
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Repeat"), GroupBox1), "GroupBox2");
    auto* days = new QGridLayout(GroupBox2);
    for (int i = 0; i < 7; ++i) {
        Weekdays[i] = Named(new QCheckBox(QString::fromLatin1(kWeekdayCaptions[i]), GroupBox2), kWeekdayNames[i]);
        Weekdays[i]->setChecked(true);
        days->addWidget(Weekdays[i], i % 4, i / 4);
    }
    timeRow->addWidget(GroupBox2);
    page->addWidget(GroupBox1);

    // Countdown, with its presets at its right.
    CheckBox2 = Named(new QCheckBox(QStringLiteral("Enable Countdown Alarm"), this), "CheckBox2");
    page->addWidget(CheckBox2);
    GroupBox6 = Named(new QGroupBox(this), "GroupBox6");
    auto* countdownRow = new QHBoxLayout(GroupBox6);
    auto* durationColumn = new QVBoxLayout;
    DateTimePicker3 = Named(new QTimeEdit(GroupBox6), "DateTimePicker3");
    DateTimePicker3->setDisplayFormat(QStringLiteral("H:mm:ss"));
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Repeat"), GroupBox6), "CheckBox1");
    durationColumn->addWidget(DateTimePicker3);
    durationColumn->addWidget(CheckBox1);
    durationColumn->addStretch();
    countdownRow->addLayout(durationColumn);
    auto* presets = new QGridLayout;
    for (std::size_t i = 0; i < Presets.size(); ++i) {
        const QString caption = QString::fromLatin1(kCountdownPresets[i].Caption);
        Presets[i] = new QPushButton(caption, GroupBox6);
        Presets[i]->setObjectName(QStringLiteral("Preset") + QString(caption).remove(QLatin1Char(' ')));
        presets->addWidget(Presets[i], static_cast<int>(i / 6), static_cast<int>(i % 6));
    }
    countdownRow->addLayout(presets);
    page->addWidget(GroupBox6);

    // Message and sound.
    GroupBox4 = Named(new QGroupBox(QStringLiteral("Message and Sound"), this), "GroupBox4");
    auto* messageColumn = new QVBoxLayout(GroupBox4);
    GroupBox5 = Named(new QGroupBox(QStringLiteral("Text"), GroupBox4), "GroupBox5");
    auto* textRow = new QHBoxLayout(GroupBox5);
    TntMemo1 = Named(new QPlainTextEdit(GroupBox5), "TntMemo1");
    TntMemo1->setFixedHeight(60);
    Button15 = Named(new QPushButton(QStringLiteral("Clear"), GroupBox5), "Button15");
    textRow->addWidget(TntMemo1);
    textRow->addWidget(Button15, 0, Qt::AlignTop);
    messageColumn->addWidget(GroupBox5);
    GroupBox3 = Named(new QGroupBox(QStringLiteral("Sound File"), GroupBox4), "GroupBox3");
    auto* soundRow = new QHBoxLayout(GroupBox3);
    Filename = Named(new QLineEdit(QStringLiteral("alarm1.wav"), GroupBox3), "Filename");
    Button1 = Named(new QPushButton(QStringLiteral("Play"), GroupBox3), "Button1");
    Silent = Named(new QPushButton(QStringLiteral("Silent"), GroupBox3), "Silent");
    Browse = Named(new QPushButton(QStringLiteral("Browse"), GroupBox3), "Browse");
    soundRow->addWidget(Filename, 1);
    soundRow->addWidget(Button1);
    soundRow->addWidget(Silent);
    soundRow->addWidget(Browse);
    messageColumn->addWidget(GroupBox3);
    page->addWidget(GroupBox4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Set = Named(new QPushButton(QStringLiteral("OK"), this), "Set");
    Set->setDefault(true);
    Button14 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button14");
    buttons->addWidget(Set);
    buttons->addWidget(Button14);
    page->addLayout(buttons);
}

TDateTime AlarmDialog::Today() const {
    return clock_ ? clock_->LocalTime : 0;
}

void AlarmDialog::LoadFromClock(Vorda& clock) {
    clock_ = &clock;
    current_ = 0;
    edited_.fill(false);
    setWindowTitle(QStringLiteral("Alarm Settings for %1").arg(QString::fromStdString(clock.CityName())));
    const int first = FirstSlotToShow(clock);
    for (int i = 0; i < kAlarmSlots; ++i) {
        working_[i] = clock.Alarms[i].InUse ? clock.Alarms[i] : BlankAlarmSlot(i + 1, clock.LocalTime);
        const AlarmDef& slot = working_[i];
        TabControl1->setTabText(i, QString::fromStdString(SlotCaption(i + 1, slot.AlarmOn || slot.CountdownOn)));
    }
    const QSignalBlocker quiet(TabControl1);
    TabControl1->setCurrentIndex(first - 1);
    ShowSlot(first);
}

int AlarmDialog::Execute(Vorda& clock) {
    LoadFromClock(clock);
    return ShowModal(*this);
}

void AlarmDialog::ShowSlot(int number) {
    if (!clock_ || number < 1 || number > kAlarmSlots)
        return;
    current_ = 0;
    durationPending_ = false;
    WriteFields(FieldsOfSlot(working_[number - 1], Today()));
    current_ = number;
    RefreshControls();
}

void AlarmDialog::WriteFields(const AlarmSlotFields& f) {
    settingFields_ = true;
    DateTimePicker1->setTime(TimeFromFraction(f.TimeOfDay));
    DateTimePicker2->setDate(DateFromDay(f.Date));
    SetDuration(f.Duration);
    for (int i = 0; i < 7; ++i)
        Weekdays[i]->setChecked((f.Days >> i) & 1u);
    TntMemo1->setPlainText(QString::fromStdU16String(f.Message));
    Filename->setText(QString::fromStdString(f.File));
    CheckBox1->setChecked(f.CountdownRepeat);
    settingFields_ = false;
    // The enable boxes last: their click rules run as for a click.
    Enable->setChecked(f.AlarmOn);
    CheckBox2->setChecked(f.CountdownOn);
}

AlarmSlotFields AlarmDialog::ReadFields() const {
    AlarmSlotFields f;
    f.AlarmOn = Enable->isChecked();
    f.CountdownOn = CheckBox2->isChecked();
    for (int i = 0; i < 7; ++i)
        if (Weekdays[i]->isChecked())
            f.Days |= 1u << i;
    f.TimeOfDay = FractionFromTime(DateTimePicker1->time());
    f.Date = DayFromDate(DateTimePicker2->date());
    f.Duration = FractionFromTime(DateTimePicker3->time());
    f.CountdownRepeat = CheckBox1->isChecked();
    f.Message = TntMemo1->toPlainText().toStdU16String();
    f.File = Filename->text().toStdString();
    return f;
}

void AlarmDialog::StoreSlot() {
    if (!clock_ || current_ == 0 || settingFields_)
        return;
    durationPending_ = false;
    edited_[current_ - 1] = true;
    StoreSlotFields(working_[current_ - 1], ReadFields(), *clock_, current_);
}

void AlarmDialog::RefreshControls() {
    const bool alarm = Enable->isChecked();
    const bool countdown = CheckBox2->isChecked();
    bool anyDay = false;
    for (const QCheckBox* day : Weekdays)
        anyDay = anyDay || day->isChecked();
    GroupBox1->setEnabled(alarm);
    Label2->setEnabled(alarm && !anyDay);
    DateTimePicker2->setEnabled(alarm && !anyDay);
    GroupBox6->setEnabled(countdown);
    const int index = TabControl1->currentIndex();
    if (index >= 0)
        TabControl1->setTabText(index, QString::fromStdString(SlotCaption(index + 1, alarm || countdown)));
}

void AlarmDialog::SetDuration(TDateTime duration) {
    const bool was = settingFields_;
    settingFields_ = true;
    DateTimePicker3->setTime(TimeFromFraction(duration));
    settingFields_ = was;
}

void AlarmDialog::EnableClick() {
    if (Enable->isChecked())
        CheckBox2->setChecked(false);
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::CheckBox2Click() {
    if (CheckBox2->isChecked()) {
        Enable->setChecked(false);
        if (BelowCountdownMinimum(FractionFromTime(DateTimePicker3->time())))
            SetDuration(kCountdownMinimumSeconds * kOneSecond);
    }
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::WeekdayClick() {
    if (settingFields_)
        return;
    RefreshControls();
    StoreSlot();
}

void AlarmDialog::DurationChanged() {
    if (settingFields_)
        return;
    // Short durations snap to the minimum at once; longer ones are stored
    // when the field loses the focus.
    if (BelowCountdownMinimum(FractionFromTime(DateTimePicker3->time()))) {
        SetDuration(kCountdownMinimumSeconds * kOneSecond);
        StoreSlot();
    } else {
        durationPending_ = current_ != 0;
    }
}

void AlarmDialog::StorePendingDuration() {
    if (durationPending_)
        StoreSlot();
}

void AlarmDialog::NowClick() {
    const TDateTime now = Today();
    settingFields_ = true;
    DateTimePicker1->setTime(TimeFromFraction(now - std::floor(now)));
    DateTimePicker2->setDate(DateFromDay(now));
    settingFields_ = false;
    StoreSlot();
}

void AlarmDialog::PresetClick(int minutes) {
    SetDuration(minutes * kOneMinute);
    StoreSlot();
}

void AlarmDialog::Button1Click() {
    MediaPlayer1.SetFileName(Filename->text().toStdString());
    if (!MediaPlayer1.Open()) {
        ShowNotice(QStringLiteral("Unable to play this file."), NoticeKind::Warning, this);
        return;
    }
    MediaPlayer1.Play();
}

void AlarmDialog::BrowseClick() {
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("Audio Files (*.wav *.WAV)"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        Filename->setText(QFileInfo(files.front()).absoluteFilePath());
}

void AlarmDialog::StoreToClock() {
    if (!clock_)
        return;
    for (int i = 0; i < kAlarmSlots; ++i) {
        // A slot not edited in this opening keeps the clock's own state: it
        // may have fired (and switched off) while the dialog was open.
        if (!working_[i].InUse || !edited_[i])
            continue;
        clock_->Alarms[i] = working_[i];
        ThePrefs().MarkChanged();
    }
    Vorda::UpdateAll();
}

void InstallAlarmHooks(AlarmDialog& dialog) {
    // Relative sound names ("alarm1.wav") are shipped files.
    WavePlayer::SetFileResolver(FindDataFile);
    Hooks().CreateAlarmWindow = [](Vorda&) -> std::unique_ptr<AlarmWindowView> {
        return std::make_unique<AlarmNotice>();
    };
    Hooks().OpenAlarmDialog = [&dialog](Vorda& clock) { dialog.Execute(clock); };
}
