#include "app/TrayApplication.h"

#include "app/TickSchedule.h"
#include "model/ItemList.h"
#include "model/SharedTimeValues.h"
#include "model/Vorda.h"
#include "platform/GuardedApplication.h"
#include "platform/Paths.h"
#include "platform/SystemClock.h"
#include "platform/WindowBand.h"
#include "settings/Prefs.h"

#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include <exception>

namespace {

TrayApplication* TheForm = nullptr;

// How long the tray icon waits for a tray host that is not there yet (a panel
// may start after the program at login).
constexpr int kTrayPollMs = 2000;
constexpr int kTrayPolls = 300;

// Item windows are widgets; the model only knows their view side.
QWidget* WidgetOf(ItemView* view) {
    return dynamic_cast<QWidget*>(view);
}

void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

QIcon TrayPicture() {
    QIcon icon;
    // The full-colour picture: it stays visible on light and dark panels alike.
    for (const char* name : {"icons/vorda.svg", "icons/vorda-16.png", "icons/vorda-22.png", "icons/vorda-24.png",
                             "icons/vorda-32.png", "icons/vorda-48.png"}) {
        const std::string path = FindDataFile(name);
        if (!path.empty())
            icon.addFile(QString::fromStdString(path));
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("vorda"));
    return icon;
}

QString LocalDateTimeText(TDateTime local) {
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

TrayApplication* TheTrayApplication() {
    return TheForm;
}

TrayApplication::TrayApplication(SystemClock& clock, QObject* parent)
    : QObject(parent)
    , Values(SharedTime())
    , Clock(clock) {
    setObjectName(QStringLiteral("Form3"));
    TheForm = this;
    Values.Converting = false;
    Values.ConvertTime = 0;

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, Guarded([this] { OnTimer(); }));

    BuildMenu();
    CreateTrayIcon();
    RefreshUtc();

    // The entries of windows that are not offered stay hidden for good.
    N5->setVisible(false);
    WorldMap1->setVisible(false);
    ExerciseTime1->setVisible(false);

    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app != nullptr) {
        connect(app, &QGuiApplication::applicationStateChanged, this, Guarded([this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        ApplicationEvents1Activate();
                    else
                        ApplicationEvents1Deactivate();
                }));
        // The session ends: save (the same close request as a signal).
        connect(app, &QGuiApplication::commitDataRequest, this,
                Guarded([this](QSessionManager&) { FormCloseQuery(); }));
        connect(app, &QCoreApplication::aboutToQuit, this, Guarded([this] { FormCloseQuery(); }));
    }
}

TrayApplication::~TrayApplication() {
    if (TheForm == this)
        TheForm = nullptr;
    delete PopupMenu1;
}

void TrayApplication::BuildMenu() {
    PopupMenu1 = new QMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    About = AddEntry(PopupMenu1, "About", QStringLiteral("About"));
    Help1 = AddEntry(PopupMenu1, "Help1", QStringLiteral("Help"));
    Alwaysontop1 = AddEntry(PopupMenu1, "Alwaysontop1", QStringLiteral("Always on top"));
    Alwaysontop1->setCheckable(true);
    N5 = AddSeparator(PopupMenu1, "N5");
    WorldMap1 = AddEntry(PopupMenu1, "WorldMap1", QStringLiteral("World Map"));
    ExerciseTime1 = AddEntry(PopupMenu1, "ExerciseTime1", QStringLiteral("Exercise Time"));
    N4 = AddSeparator(PopupMenu1, "N4");
    InternetSync1 = AddEntry(PopupMenu1, "InternetSync1", QStringLiteral("Time Sync"));
    VordaSync1 = AddEntry(PopupMenu1, "VordaSync1", QStringLiteral("Vorda Sync"));
    VersionSync1 = AddEntry(PopupMenu1, "VersionSync1", QStringLiteral("Automatic Update"));
    ConnectionSettings1 = AddEntry(PopupMenu1, "ConnectionSettings1", QStringLiteral("Connection Settings"));
    N1 = AddSeparator(PopupMenu1, "N1");
    New1 = AddEntry(PopupMenu1, "New1", QStringLiteral("Create Vorda"));
    CreateRSS1 = AddEntry(PopupMenu1, "CreateRSS1", QStringLiteral("Create Feed"));
    CreateFXRate = AddEntry(PopupMenu1, "CreateFXRate", QStringLiteral("Create FX Rate"));
    N3 = AddSeparator(PopupMenu1, "N3");
    Profile1 = PopupMenu1->addMenu(QStringLiteral("Profile"));
    Profile1->setObjectName(QStringLiteral("Profile1"));
    Profile1->menuAction()->setObjectName(QStringLiteral("Profile1Action"));
    Profile21 = AddSeparator(Profile1, "Profile21");
    Profile31 = AddEntry(Profile1, "Profile31", QStringLiteral("Add Profile"));
    DeleteProfile1 = AddEntry(Profile1, "DeleteProfile1", QStringLiteral("Delete Profile"));
    HideAll = AddEntry(PopupMenu1, "HideAll", QStringLiteral("Hide All"));
    HideAll->setCheckable(true);
    N2 = AddSeparator(PopupMenu1, "N2");
    Exit = AddEntry(PopupMenu1, "Exit", QStringLiteral("Exit"));

    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, Guarded([handler](bool) { handler(); }));
    };
    on(About, [this] { AboutClick(); });
    on(Help1, [this] { Help1Click(); });
    // Checkable entries flip their own check before "triggered".
    on(Alwaysontop1, [] { ThePrefs().MarkChanged(); });
    on(WorldMap1, [this] { Call(Hooks.ShowWorldMap); });
    on(ExerciseTime1, [this] { Call(Hooks.ShowExerciseTime); });
    on(InternetSync1, [this] { Call(Hooks.ShowTimeSync); });
    on(VordaSync1, [this] {
        ThePrefs().MarkChanged();
        Call(Hooks.ShowVordaSync);
    });
    on(VersionSync1, [this] { Call(Hooks.ShowVersionSync); });
    on(ConnectionSettings1, [this] { Call(Hooks.ShowConnectionSettings); });
    on(New1, [this] { New1Click(); });
    on(CreateRSS1, [this] { CreateRSS1Click(); });
    on(CreateFXRate, [this] { CreateFXRateClick(); });
    on(Profile31, [this] { Call(Hooks.AddProfile); });
    on(DeleteProfile1, [this] { Call(Hooks.DeleteProfile); });
    on(HideAll, [this] { SetAllVisible(!HideAll->isChecked()); });
    on(Exit, [this] { ExitClick(); });
}

void TrayApplication::CreateTrayIcon() {
    TrayIcon = new QSystemTrayIcon(TrayPicture(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Vorda"));
    TrayIcon->setContextMenu(PopupMenu1);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, Guarded([this](QSystemTrayIcon::ActivationReason reason) {
                // A right click opens the menu by itself (it is the context menu). The
                // second press of a quick pair arrives as a double click: it toggles too.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    HideAllClick();
            }));
    TrayOnHost = QSystemTrayIcon::isSystemTrayAvailable();
    TrayIcon->show();
    if (!TrayOnHost)
        WatchForTrayHost();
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
        } else if (--TrayPollsLeft <= 0) {
            TrayPoll.stop();
        }
    }));
    TrayPoll.start();
}

bool TrayApplication::TrayShown() const {
    return TrayOnHost && TrayIcon != nullptr && TrayIcon->isVisible();
}

void TrayApplication::PopupAtPointer() {
    PopupMenu1->popup(QCursor::pos());
    PopupMenu1->activateWindow();
}

void TrayApplication::EnableTimer(bool enabled) {
    TimerOn = enabled;
    if (enabled)
        Timer1.start(DelayToNextTick(Clock.EpochMilliseconds()));
    else
        Timer1.stop();
}

int TrayApplication::TimerDelayMs() const {
    return Timer1.isActive() ? Timer1.interval() : -1;
}

void TrayApplication::OnTimer() {
    if (!TimerOn)
        return;
    const TickPlan plan = PlanTick(Clock.EpochMilliseconds());
    if (plan.RunNow) {
        struct Rearm {
            TrayApplication& Form;
            ~Rearm() { Form.ArmTimer(); }
        } rearm{*this};
        Timer1Timer();
    } else {
        Timer1.start(plan.DelayMs);
    }
}

void TrayApplication::ArmTimer() {
    if (TimerOn)
        Timer1.start(DelayToNextTick(Clock.EpochMilliseconds()));
}

void TrayApplication::Timer1Timer() {
    RefreshUtc();
    // Each step on its own: a failing schedule must not hold back the clocks.
    RunGuarded([this] { Call(Hooks.ShowNextSync); });
    RunGuarded([this] { Call(Hooks.CheckSchedule); });
    Prefs& prefs = ThePrefs();
    if (prefs.ShowAboutPending) {
        prefs.ShowAboutPending = false;
        prefs.MarkChanged();
        RunGuarded([this] { AboutClick(); });
    }
    if (prefs.ShowHelpPending) {
        prefs.ShowHelpPending = false;
        RunGuarded([this] { Help1Click(); });
    }
    if (prefs.Changed)
        Call(Hooks.Save);
    if (prefs.RefreshAllPending) {
        Vorda::RefreshAll();
        prefs.RefreshAllPending = false;
    }
    Vorda::UpdateAll();
    if (Hooks.SyncDialogActive && Hooks.SyncDialogActive())
        Call(Hooks.RefreshSyncStatus);
}

void TrayApplication::RefreshUtc() {
    const TDateTime local = Clock.LocalNow();
    Values.UtcNow = local;
    const QString tip = LocalDateTimeText(local);
    // It changes once a minute; the tray host is told only then.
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
        ShowBalloon(QStringLiteral("Error reading GMT offset: ") + QString::fromUtf8(error.what()));
    }
    return 0;
}

void TrayApplication::ShowBalloon(const QString& text) {
    const QString title = QStringLiteral("Vorda");
    const QString message = BalloonCut(text);
    if (TrayIcon != nullptr)
        TrayIcon->showMessage(title, message);
    emit BalloonShown(title, message);
}

void TrayApplication::HideAllClick() {
    HideAll->setChecked(!HideAll->isChecked());
    SetAllVisible(!HideAll->isChecked());
}

void TrayApplication::SetAllVisible(bool visible) {
    HideAll->setChecked(!visible);
    Values.HideAll = !visible;
    ItemList& items = Items();
    for (int i = 0; i < items.Count(); ++i) {
        ItemView* window = items[i]->Window.get();
        if (window == nullptr)
            continue;
        if (visible)
            window->ShowWindow();
        else
            window->HideWindow();
    }
    if (visible) {
        for (int i = 0; i < items.Count(); ++i)
            BringToFront(WidgetOf(items[i]->Window.get()));
    }
}

void TrayApplication::AboutClick() {
    Call(Hooks.ShowAbout);
}

void TrayApplication::Help1Click() {
    Call(Hooks.OpenHelp);
}

void TrayApplication::Alwaysontop1Click() {
    Alwaysontop1->setChecked(!Alwaysontop1->isChecked());
    ThePrefs().MarkChanged();
}

void TrayApplication::UnhideBeforeCreate() {
    if (HideAll->isChecked())
        HideAllClick();
}

void TrayApplication::New1Click() {
    UnhideBeforeCreate();
    Call(Hooks.CreateClocks);
}

void TrayApplication::CreateRSS1Click() {
    ThePrefs().MarkChanged();
    UnhideBeforeCreate();
    Call(Hooks.CreateFeed);
}

void TrayApplication::CreateFXRateClick() {
    ThePrefs().MarkChanged();
    UnhideBeforeCreate();
    Call(Hooks.CreateRate);
}

void TrayApplication::ApplicationEvents1Activate() {
    AppActive = true;
}

void TrayApplication::ApplicationEvents1Deactivate() {
    Call(Hooks.HideHint);
    if (Alwaysontop1->isChecked()) {
        ItemList& items = Items();
        for (int i = 0; i < items.Count(); ++i)
            PutInTopBand(WidgetOf(items[i]->Window.get()));
    } else {
        AppActive = false;
    }
}

bool TrayApplication::FormCloseQuery() {
    Call(Hooks.Save);
    return true;
}

void TrayApplication::ExitClick() {
    CloseAndQuit();
}

void TrayApplication::CloseAndQuit() {
    if (Closing)
        return;
    Closing = true;
    FormCloseQuery();
    EnableTimer(false);
    if (TrayIcon != nullptr)
        TrayIcon->hide();
    QCoreApplication::processEvents();
    QCoreApplication::quit();
}
