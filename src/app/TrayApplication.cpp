#include "app/TrayApplication.h"

#include "app/TickSchedule.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/Stopwatch.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Pictures.h"
#include "platform/SystemClock.h"
#include "platform/WindowBand.h"

#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include <exception>

namespace vorda {

namespace {

// How long the tray icon waits for a tray host that is not there yet (a panel
// may start after the program at login).
constexpr int kTrayPollMs = 2000;
constexpr int kTrayPolls = 300;
// Polls without a tray host before the user is told how to reach the menu.
constexpr int kNoTrayMessagePolls = 5;

// Item windows are widgets; the model only knows their view side.
QWidget* WidgetOf(ItemView* view) {
    // Null stays null, so an item without a window gives null, as does a view that is no widget.
    return dynamic_cast<QWidget*>(view);
}

QIcon TrayPicture() {
    QIcon icon;
    // The full-colour picture: it stays visible on light and dark panels alike. The drawn
    // sizes only: the scalable one would load the SVG renderer for the whole session.
    for (const char* name : {"icons/vorda-16.png", "icons/vorda-22.png", "icons/vorda-24.png", "icons/vorda-32.png",
                             "icons/vorda-48.png", "icons/vorda-64.png", "icons/vorda-128.png"}) {
        const QPixmap picture = ReadPixmap(FindDataFile(name));
        // A size whose file is missing or unreadable is left out; the theme's icon is used only
        // when no size could be loaded.
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("vorda"));
    return icon;
}

QString LocalDateTimeText(DateTime local) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(local, year, month, day);
    DecodeTime(local, hour, minute, second, msec);
    const QString date = QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
    return date + QStringLiteral(" %1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

// At most 255 UTF-16 units, never splitting a surrogate pair.
QString BalloonCut(const QString& text) {
    constexpr int kMax = 255;
    if (text.size() <= kMax)
        return text;
    // When unit 255 is the first half of a pair, its second half would be cut off, so the text
    // ends at 254 units instead.
    int length = kMax;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QAction* AddEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TrayApplication::TrayApplication(SystemClock& clock, Prefs& prefs, SharedTimeValues& values, ItemList& items,
                                 QObject* parent)
    : QObject(parent)
    , Values(values)
    , Clock(clock)
    , Preferences(prefs)
    , Items(items) {
    setObjectName(QStringLiteral("TrayApplication"));
    Values.Converting = false;
    Values.ConvertTime = DateTime();

    TickTimer.setObjectName(QStringLiteral("TickTimer"));
    TickTimer.setSingleShot(true);
    TickTimer.setTimerType(Qt::PreciseTimer);
    connect(&TickTimer, &QTimer::timeout, this, Guarded([this] { OnTimer(); }));

    BuildMenu();
    RefreshUtc();

    // The entries of windows that are not offered stay hidden for good.
    ToolsSeparator->setVisible(false);
    WorldMapAction->setVisible(false);
    ExerciseTimeAction->setVisible(false);

    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app != nullptr) {
        connect(app, &QGuiApplication::applicationStateChanged, this, Guarded([this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        ApplicationDeactivated();
                }));
        // The session ends: save (the same close request as a signal).
        connect(app, &QGuiApplication::commitDataRequest, this,
                Guarded([this](QSessionManager&) { HandleCloseRequest(); }));
        // The loop ends: save, unless a close request saved already and nothing changed since.
        connect(app, &QCoreApplication::aboutToQuit, this, Guarded([this] {
                    if (!SavedOnClose || Preferences.Changed)
                        HandleCloseRequest();
                }));
    }
}

TrayApplication::~TrayApplication() {
    delete TrayMenu;
}

void TrayApplication::BuildMenu() {
    TrayMenu = new QMenu();
    TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    AboutAction = AddEntry(TrayMenu, "AboutAction", tr("&About"));
    HelpAction = AddEntry(TrayMenu, "HelpAction", tr("&Help"));
    AlwaysOnTopAction = AddEntry(TrayMenu, "AlwaysOnTopAction", tr("Always on &top"));
    AlwaysOnTopAction->setCheckable(true);
    ToolsSeparator = AddSeparator(TrayMenu, "ToolsSeparator");
    WorldMapAction = AddEntry(TrayMenu, "WorldMapAction", tr("World &Map"));
    ExerciseTimeAction = AddEntry(TrayMenu, "ExerciseTimeAction", tr("&Exercise Time"));
    // The tool windows' own separator stays hidden with them; the stopwatch has one of its own.
    StopwatchSeparator = AddSeparator(TrayMenu, "StopwatchSeparator");
    StopwatchAction = AddEntry(TrayMenu, "StopwatchAction", tr("Stop&watch"));
    OnlineSeparator = AddSeparator(TrayMenu, "OnlineSeparator");
    TimeSyncAction = AddEntry(TrayMenu, "TimeSyncAction", tr("Time &Sync"));
    VordaSyncAction = AddEntry(TrayMenu, "VordaSyncAction", tr("Vorda S&ync"));
    UpdateAction = AddEntry(TrayMenu, "UpdateAction", tr("Automatic &Update"));
    ConnectionSettingsAction = AddEntry(TrayMenu, "ConnectionSettingsAction", tr("&Connection Settings"));
    CreateSeparator = AddSeparator(TrayMenu, "CreateSeparator");
    CreateClocksAction = AddEntry(TrayMenu, "CreateClocksAction", tr("Create &Vorda"));
    CreateFeedAction = AddEntry(TrayMenu, "CreateFeedAction", tr("Create &Feed"));
    CreateRateAction = AddEntry(TrayMenu, "CreateRateAction", tr("Create FX &Rate"));
    ProfileSeparator = AddSeparator(TrayMenu, "ProfileSeparator");
    ProfileMenu = TrayMenu->addMenu(tr("&Profile"));
    ProfileMenu->setObjectName(QStringLiteral("ProfileMenu"));
    ProfileMenu->menuAction()->setObjectName(QStringLiteral("ProfileMenuAction"));
    ProfileEntriesEnd = AddSeparator(ProfileMenu, "ProfileEntriesEnd");
    AddProfileAction = AddEntry(ProfileMenu, "AddProfileAction", tr("&Add Profile"));
    DeleteProfileAction = AddEntry(ProfileMenu, "DeleteProfileAction", tr("&Delete Profile"));
    HideAllAction = AddEntry(TrayMenu, "HideAllAction", tr("Hide A&ll"));
    HideAllAction->setCheckable(true);
    ExitSeparator = AddSeparator(TrayMenu, "ExitSeparator");
    ExitAction = AddEntry(TrayMenu, "ExitAction", tr("E&xit"));

    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, Guarded([handler](bool) { handler(); }));
    };
    on(AboutAction, [this] { ShowAbout(); });
    on(HelpAction, [this] { OpenHelp(); });
    // Checkable entries flip their own check before "triggered".
    on(AlwaysOnTopAction, [this] { Preferences.MarkChanged(); });
    // Unchecked (from the menu or the settings): the item windows leave the band they joined when the program lost
    // the focus.
    connect(AlwaysOnTopAction, &QAction::toggled, this, Guarded([this](bool checked) {
                Preferences.AlwaysOnTop = checked;
                if (!checked)
                    LeaveTopBand();
            }));
    on(WorldMapAction, [this] { emit WorldMapRequested(); });
    on(ExerciseTimeAction, [this] { emit ExerciseTimeRequested(); });
    on(TimeSyncAction, [this] { emit TimeSyncRequested(); });
    on(VordaSyncAction, [this] { emit VordaSyncRequested(); });
    on(UpdateAction, [this] { emit UpdateRequested(); });
    on(ConnectionSettingsAction, [this] { emit ConnectionSettingsRequested(); });
    on(StopwatchAction, [this] { emit StopwatchRequested(); });
    on(CreateClocksAction, [this] { CreateClocks(); });
    on(CreateFeedAction, [this] { CreateFeed(); });
    on(CreateRateAction, [this] { CreateRate(); });
    on(AddProfileAction, [this] { emit AddProfileRequested(); });
    on(DeleteProfileAction, [this] { emit DeleteProfileRequested(); });
    on(HideAllAction, [this] { SetAllVisible(!HideAllAction->isChecked()); });
    on(ExitAction, [this] { ExitProgram(); });
}

void TrayApplication::ShowTrayIcon() {
    if (TrayIcon != nullptr)
        return;
    TrayIcon = new QSystemTrayIcon(TrayPicture(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Vorda"));
    TrayIcon->setContextMenu(TrayMenu);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, Guarded([this](QSystemTrayIcon::ActivationReason reason) {
                // A right click opens the menu by itself (it is the context menu). The
                // second press of a quick pair arrives as a double click: it toggles too.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    ToggleHideAll();
            }));
    // The constructor's RefreshUtc set Tip before there was an icon, and RefreshUtc tells the icon
    // only about changes, so the current text is handed over here.
    if (!Tip.isEmpty())
        TrayIcon->setToolTip(Tip);
    TrayOnHost = QSystemTrayIcon::isSystemTrayAvailable();
    TrayIcon->show();
    if (!TrayOnHost)
        WatchForTrayHost();
    // Only after show(), since a message needs a visible icon to appear at.
    if (PendingBalloon) {
        TrayIcon->showMessage(PendingBalloon->first, PendingBalloon->second);
        PendingBalloon.reset();
    }
}

void TrayApplication::WatchForTrayHost() {
    TrayPollsLeft = kTrayPolls;
    TrayPoll.setInterval(kTrayPollMs);
    connect(&TrayPoll, &QTimer::timeout, this, Guarded([this] {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            // Shown again, so the icon docks into the tray that just appeared.
            TrayIcon->hide();
            TrayIcon->show();
            TrayOnHost = true;
            TrayPoll.stop();
        } else {
            if (kTrayPolls - --TrayPollsLeft == kNoTrayMessagePolls)
                TellNoTray();
            if (TrayPollsLeft <= 0)
                TrayPoll.stop();
        }
    }));
    TrayPoll.start();
}

void TrayApplication::TellNoTray() {
    if (Preferences.NoTrayMessageOff)
        return;
    if (ShowNoticeWithOptOut(tr("This desktop has no system tray, so Vorda shows no icon there. "
                                "To open Vorda's menu, start Vorda again.")) &&
        !Preferences.NoTrayMessageOff) {
        Preferences.NoTrayMessageOff = true;
        Preferences.MarkChanged();
    }
}

void TrayApplication::PopupAtPointer() {
    TrayMenu->popup(QCursor::pos());
    TrayMenu->activateWindow();
}

void TrayApplication::EnableTimer(bool enabled) {
    // Kept apart from the timer's own state, because a single-shot timer is already inactive while
    // its timeout is being handled.
    TimerOn = enabled;
    if (enabled)
        TickTimer.start(DelayToNextTick(Clock.EpochMilliseconds()));
    else
        TickTimer.stop();
}

// The interval last armed, not the time left; -1 when nothing is armed, as during the tick itself.
int TrayApplication::TimerDelayMs() const {
    return TickTimer.isActive() ? TickTimer.interval() : -1;
}

void TrayApplication::OnTimer() {
    if (!TimerOn)
        return;
    // An event at .980 is not below 950, so it does no work and waits 1000 - 980 + 5 = 25 ms for
    // the real second.
    const TickPlan plan = PlanTick(Clock.EpochMilliseconds());
    if (plan.RunNow) {
        // The destructor arms the timer when Tick returns and also when it throws, so one failed
        // tick does not end the ticking. The clock is read again after the work: a tick that lasts
        // until .300 waits 705 ms.
        struct Rearm {
            TrayApplication& Form;
            ~Rearm() { Form.ArmTimer(); }
        } rearm{*this};
        Tick();
    } else {
        TickTimer.start(plan.DelayMs);
    }
}

// A step inside the tick may have called EnableTimer(false), for example through CloseAndQuit; the
// timer then stays off.
void TrayApplication::ArmTimer() {
    if (TimerOn)
        TickTimer.start(DelayToNextTick(Clock.EpochMilliseconds()));
}

void TrayApplication::Tick() {
    RefreshUtc();
    // Each step on its own: a failing schedule must not hold back the clocks.
    RunGuarded([this] { emit TimeSyncScheduleDue(); });
    RunGuarded([this] { emit UpdateScheduleDue(); });
    Prefs& prefs = Preferences;
    if (prefs.ShowAboutPending) {
        prefs.ShowAboutPending = false;
        prefs.MarkChanged();
        RunGuarded([this] { ShowAbout(); });
    }
    if (prefs.ShowHelpPending) {
        prefs.ShowHelpPending = false;
        RunGuarded([this] { OpenHelp(); });
    }
    if (prefs.Changed)
        emit SaveDue();
    if (prefs.RefreshAllPending) {
        Items.RefreshAll();
        prefs.RefreshAllPending = false;
    }
    Items.UpdateAll();
    emit TickDone();
}

void TrayApplication::RefreshUtc() {
    const DateTime local = Clock.LocalNow();
    Values.UtcNow = local;
    QString tip = LocalDateTimeText(local);
    if (TipStopwatch != nullptr && TipStopwatch->Running())
        tip +=
            QLatin1Char('\n') +
            tr("Stopwatch %1")
                .arg(QString::fromStdString(StopwatchTime(TipStopwatch->ElapsedMs(Clock.SteadyMilliseconds()), false)));
    // It changes once a minute (once a second while the stopwatch runs); the tray host is told only then.
    if (tip != Tip) {
        Tip = tip;
        if (TrayIcon != nullptr)
            TrayIcon->setToolTip(Tip);
    }
    const int minutes = ReadSystemBias();
    Values.LocalBias = minutes * (1.0 / 1440.0);
    Values.UtcNow = Values.UtcNow + Values.LocalBias;
}

int TrayApplication::ReadSystemBias() {
    try {
        return Clock.BiasMinutes();
    } catch (const std::exception& error) {
        ShowBalloon(tr("Error reading GMT offset: %1").arg(QString::fromUtf8(error.what())));
    }
    return 0;
}

// Before the icon exists only the latest balloon is kept, as emplace replaces an earlier one.
// BalloonShown is emitted in both cases, with the shortened text.
void TrayApplication::ShowBalloon(const QString& text) {
    const QString title = QStringLiteral("Vorda");
    const QString message = BalloonCut(text);
    if (TrayIcon != nullptr)
        TrayIcon->showMessage(title, message);
    else
        PendingBalloon.emplace(title, message); // shown with the icon
    emit BalloonShown(title, message);
}

void TrayApplication::ToggleHideAll() {
    // Code that calls this has no menu click to flip the mark, so it is flipped here first; the
    // new mark then decides: checked hides, unchecked shows.
    HideAllAction->setChecked(!HideAllAction->isChecked());
    SetAllVisible(!HideAllAction->isChecked());
}

// Windows shown again come up in front of the others by being mapped. They are not raised as
// well: a window manager refuses a raise from a program without the focus and marks each item as
// asking for attention, which lists them all in its task bar.
void TrayApplication::SetAllVisible(bool visible) {
    HideAllAction->setChecked(!visible);
    Values.HideAll = !visible;
    ItemList& items = Items;
    for (int i = 0; i < items.Count(); ++i) {
        ItemView* window = items[i]->Window.get();
        if (window == nullptr)
            continue;
        if (visible)
            window->ShowWindow();
        else
            window->HideWindow();
    }
}

void TrayApplication::ShowAbout() {
    emit AboutRequested();
}

void TrayApplication::OpenHelp() {
    emit HelpRequested();
}

void TrayApplication::ToggleAlwaysOnTop() {
    AlwaysOnTopAction->setChecked(!AlwaysOnTopAction->isChecked());
    Preferences.MarkChanged();
}

void TrayApplication::ShowSettingsRead() {
    AlwaysOnTopAction->setChecked(Preferences.AlwaysOnTop);
    HideAllAction->setChecked(Values.HideAll);
    if (Preferences.DisableInternet) {
        for (QAction* entry : {TimeSyncAction, VordaSyncAction, CreateFeedAction, CreateRateAction})
            entry->setEnabled(false);
    }
}

void TrayApplication::LeaveTopBand() {
    ItemList& items = Items;
    for (int i = 0; i < items.Count(); ++i)
        SetTopBand(WidgetOf(items[i]->Window.get()), false);
}

// Has to run before the create hook, so that Hide All is already off and the existing windows are
// back when the new item is made.
void TrayApplication::UnhideBeforeCreate() {
    if (HideAllAction->isChecked())
        ToggleHideAll();
}

void TrayApplication::CreateClocks() {
    UnhideBeforeCreate();
    emit CreateClocksRequested();
}

void TrayApplication::CreateFeed() {
    Preferences.MarkChanged();
    UnhideBeforeCreate();
    emit CreateFeedRequested();
}

void TrayApplication::CreateRate() {
    Preferences.MarkChanged();
    UnhideBeforeCreate();
    emit CreateRateRequested();
}

void TrayApplication::ApplicationDeactivated() {
    emit FocusLost();
    if (Preferences.AlwaysOnTop) {
        ItemList& items = Items;
        for (int i = 0; i < items.Count(); ++i)
            PutInTopBand(WidgetOf(items[i]->Window.get()));
    }
}

bool TrayApplication::HandleCloseRequest() {
    emit SaveDue();
    SavedOnClose = true;
    return true;
}

void TrayApplication::ExitProgram() {
    SaveAndQuit();
}

void TrayApplication::CloseAndQuit() {
    // Nobody may be there to answer a box. One that is open (a start-up message, or the settings
    // file that cannot be written) closes, and the saving below opens none.
    CloseAllBoxes();
    SaveAndQuit();
}

void TrayApplication::SaveAndQuit() {
    if (Closing)
        return;
    Closing = true;
    if (!Started)
        return;
    HandleCloseRequest();
    EnableTimer(false);
    if (TrayIcon != nullptr)
        TrayIcon->hide();
    QCoreApplication::processEvents();
    QCoreApplication::quit();
}

} // namespace vorda
