/*
 * Builds the model, the tray, the settings files and the window maker, and turns what the tray,
 * the item windows and the items ask for into calls on dialogs. Construction registers a maker for
 * each dialog and connects the tray's signals; an item window is connected when CreateWindow hands
 * it out. Timed signals from the tray go to an object that already exists, or make it when work is
 * due. Preferences, items and time are shared by reference, so the destructor closes the item
 * windows before any member goes. ShowSettingsRead belongs after the settings were read, since it
 * acts on their values.
 */
#include "app/Program.h"
#include "base/Version.h"

#include "alarms/AlarmDialog.h"
#include "alarms/AlarmNotice.h"
#include "app/ProfileNameForm.h"
#include "app/Profiles.h"
#include "app/SettingsUi.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CityPicker.h"
#include "dialogs/ConnectionDialog.h"
#include "dialogs/HintWindow.h"
#include "dialogs/StopwatchWindow.h"
#include "dialogs/TimeConverter.h"
#include "dialogs/WebSite.h"
#include "dialogs/WindowLabelDialog.h"
#include "dialogs/WorldMapWindow.h"
#include "feeds/FeedSettingsDialog.h"
#include "feeds/FeedWindow.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "online/SyncDialog.h"
#include "online/UpdateCheck.h"
#include "online/UpdateDialog.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopNotification.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/SystemClock.h"
#include "platform/TranslatedText.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateStore.h"
#include "rates/RateWindow.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timesvc/TimeSyncDialog.h"
#include "timezone/CityTables.h"
#include "windows/ItemWindow.h"
#include "windows/ItemWindowMaker.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace vorda {

namespace {

void OpenHelpPage() {
    QDesktopServices::openUrl(WebSiteAddress(QStringLiteral("/help/")));
}

// UTC now from the computer's clock, to the millisecond.
DateTime UtcFromClock(SystemClock& clock) {
    // One clock reading is split in two: whole seconds are converted, and the rest is added as a
    // fraction of a day, which has 86,400,000 ms. A reading of 1500 gives second 1 plus 500 /
    // 86400000.
    const std::int64_t ms = clock.EpochMilliseconds();
    return UnixToDateTime(ms / 1000) + static_cast<double>(ms % 1000) / 86400000.0;
}

} // namespace

// Members are made in the order the header declares them. Several take references to ones above,
// as Settings does with the items, the rates and SettingsFront, so moving a declaration there can
// hand over an object that is not made yet.
Program::Program(SystemClock& clock, ClockSetter& setter, std::unique_ptr<CityTables> cities)
    : Cities(std::move(cities))
    , Items(Preferences, Time)
    , WindowMaker(Preferences)
    , Tray(clock, Preferences, Time, Items)
    , Credentials(std::make_unique<SecretServiceStore>())
    , Rates(std::make_unique<RateStore>(Preferences))
    , SettingsFront(std::make_unique<ProgramSettingsDesktop>(Tray, *Credentials))
    , Settings(std::make_unique<SettingsFiles>(SettingsModel{Preferences, Time, Items, Profiles, Rates.get()},
                                               *SettingsFront))
    , Creation(Items, Preferences, *this) {
    Items.UseCities(Cities.get());
    SetDialogMakers(clock, setter);
    ConnectTray();
    Tray.ShowInTip(SessionStopwatch);
    ConnectItemWindows();
    ConnectFeeds();
    KeepProfileMenu(Tray, *Settings);
    UseShippedAlarmSounds();
    // The rate windows get a function instead of the dialog, so the chooser is made only when one
    // of them asks for it.
    RegisterRateWindow(WindowMaker, *Rates, [this]() -> CurrencyPairDialog* { return &*PairChooser; });
    Rates->TakeRates(Preferences.Rates);
}

Program::~Program() {
    // No item window outlives what it reaches: the rate store, the dialogs, the tray.
    Items.DestroyAllItems();
    // After the items are gone, since they point at cities in these tables.
    Items.UseCities(nullptr);
    // The registered rate maker refers to the rate store, which is destroyed before WindowMaker.
    WindowMaker.Register(ItemKind::Rate, nullptr);
    // Items is destroyed after the dialogs and the tray, so it must not call back into the program
    // while they go.
    Items.SetUi(nullptr);
}

// Only the makers are stored here. They run later, so clock and setter, captured by reference,
// must outlive the program, and a maker may use other dialogs whatever the order of registration.
void Program::SetDialogMakers(SystemClock& clock, ClockSetter& setter) {
    AlarmSettings.SetMaker([] { return std::make_unique<AlarmDialog>(); });
    CityChoice.SetMaker([this] {
        auto made = std::make_unique<CityPicker>(*Cities, Items);
        QObject::connect(made.get(), &CityPicker::UserCitiesChanged, made.get(), [this] { Preferences.MarkChanged(); });
        return made;
    });
    ConnectionSettings.SetMaker([this] { return std::make_unique<ConnectionDialog>(Preferences); });
    Converter.SetMaker([this] {
        auto made = std::make_unique<TimeConverter>(Items);
        // A changed input runs a tick at once instead of waiting for the next one.
        QObject::connect(made.get(), &TimeConverter::InputsChanged, &Tray, [this] { Tray.Tick(); });
        return made;
    });
    VordaSync.SetMaker([this] {
        auto made = std::make_unique<SyncDialog>(*Settings);
        // A picker not made yet fills its tree from the new cities when it is.
        QObject::connect(made.get(), &SyncDialog::UserCitiesReplaced, made.get(), [this] {
            if (CityPicker* shown = CityChoice.IfMade())
                shown->FillTree();
        });
        return made;
    });
    AddProfile.SetMaker([] { return std::make_unique<ProfileNameForm>(); });
    TimeSync.SetMaker([this, &setter] {
        auto made = std::make_unique<TimeSyncDialog>(setter, Preferences, Time);
        made->ShowNext(); // the next-sync text the tick would have set
        return made;
    });
    ExerciseTime.SetMaker([this, &clock] {
        auto made = std::make_unique<ExerciseTimeWindow>(Items, [&clock] { return UtcFromClock(clock); });
        QObject::connect(made.get(), &ExerciseTimeWindow::ClockCreated, &Tray, [this] { Tray.SetAllVisible(true); });
        return made;
    });
    LabelEditor.SetMaker([] { return std::make_unique<WindowLabelDialog>(); });
    About.SetMaker([] { return std::make_unique<AboutBox>(); });
    AutomaticUpdate.SetMaker([this] {
        auto made = std::make_unique<UpdateCheck>(*Cities, Items, Profiles, kSelfUpdate);
        made->CheckSchedule(); // the status text the tick would have set; a due check starts
        return made;
    });
    // Dereferencing AutomaticUpdate makes it if needed, and its maker calls CheckSchedule, so
    // opening this dialog can start a check that is due.
    Update.SetMaker([this] { return std::make_unique<UpdateDialog>(*AutomaticUpdate, Preferences); });
    WorldMap.SetMaker([] { return std::make_unique<WorldMapWindow>(); });
    // Made on first use with the currencies the store holds then.
    PairChooser.SetMaker([this] {
        auto made = std::make_unique<CurrencyPairDialog>(*Rates);
        made->FillCurrencyLists();
        return made;
    });
    FeedSettings.SetMaker([] { return std::make_unique<FeedSettingsDialog>(); });
    Hint.SetMaker([] { return std::make_unique<HintWindow>(); });
    StopwatchView.SetMaker([this, &clock] { return std::make_unique<StopwatchWindow>(SessionStopwatch, clock); });
}

void Program::ConnectTray() {
    TrayApplication* const tray = &Tray;
    // The tray is both sender and context, so the connections end with it.
    const auto on = [tray](auto signal, auto handler) { QObject::connect(tray, signal, tray, handler); };
    on(&TrayApplication::SaveDue, [this] { Settings->Save(); });
    on(&TrayApplication::TimeSyncScheduleDue, [this] {
        // IfMade looks without making. An existing dialog is told to refresh; otherwise the static
        // SyncDue decides from the preferences and the time, so ticks with nothing due make no
        // dialog.
        if (TimeSyncDialog* made = TimeSync.IfMade())
            made->ShowNext();
        else if (TimeSyncDialog::SyncDue(Preferences, Time.UtcNow))
            TimeSync.Get(); // made, it starts the sync
    });
    on(&TrayApplication::UpdateScheduleDue, [this] {
        // The same pattern as for the time sync; here Get is enough because the maker itself calls
        // CheckSchedule.
        if (UpdateCheck* made = AutomaticUpdate.IfMade())
            made->CheckSchedule();
        else if (UpdateCheck::CheckDue(Preferences, Time))
            AutomaticUpdate.Get(); // made, it runs the check
    });
    on(&TrayApplication::TickDone, [this] {
        // The sync dialog's status follows the clock while it is the active window.
        SyncDialog* made = VordaSync.IfMade();
        if (made != nullptr && made->isVisible() && made->isActiveWindow())
            made->RefreshStatus();
    });
    on(&TrayApplication::AboutRequested, [this] { About->Present(); });
    on(&TrayApplication::HelpRequested, OpenHelpPage);
    on(&TrayApplication::FocusLost, [this] { HideHint(); });
    on(&TrayApplication::WorldMapRequested, [this] { WorldMap->Present(); });
    on(&TrayApplication::ExerciseTimeRequested, [this] { ExerciseTime->Open(); });
    on(&TrayApplication::TimeSyncRequested, [this] { ShowModal(*TimeSync); });
    on(&TrayApplication::VordaSyncRequested, [this] { OpenVordaSync(); });
    on(&TrayApplication::UpdateRequested, [this] { ShowModal(*Update); });
    on(&TrayApplication::ConnectionSettingsRequested, [this] { ConnectionSettings->Execute(Preferences.Connection); });
    on(&TrayApplication::StopwatchRequested, [this] { StopwatchView->Present(); });
    // A tray command comes from no item, so there is no template and the new items take the
    // default looks.
    on(&TrayApplication::CreateClocksRequested, [this] { Creation.CreateClocks(nullptr); });
    on(&TrayApplication::CreateFeedRequested, [this] { Creation.CreateFeed(nullptr); });
    on(&TrayApplication::CreateRateRequested, [this] { Creation.CreateRate(nullptr); });
    // The qualifier is needed: inside the class, AddProfile names the dialog member, which hides
    // the free function.
    on(&TrayApplication::AddProfileRequested, [this] { vorda::AddProfile(*Settings, *AddProfile); });
    on(&TrayApplication::DeleteProfileRequested, [this] {
        DeleteCurrentProfile(*Settings, [](const UserText& question) { return Confirm(Translated(question)); });
    });
}

// The flag is set directly where the other commands call MarkChanged; the two are not
// interchangeable here.
void Program::OpenVordaSync() {
    // The layout on screen is saved first, but opening the dialog is no change of it: a new change
    // time here would make every check find the local layout newer than the service's copy, and a
    // put would replace a newer copy.
    Preferences.Changed = true;
    VordaSync->Prepare();
    ShowModal(*VordaSync);
}

// Items make their windows through the program, which connects each window's commands.
void Program::ConnectItemWindows() {
    Items.SetUi(this);
}

std::unique_ptr<AlarmWindowView> Program::CreateAlarmWindow(Item&) {
    auto notice = std::make_unique<AlarmNotice>(Preferences, std::make_unique<DesktopNotification>());
    // An alarm window comes up with "Always on top" switched on.
    QObject::connect(notice.get(), &AlarmNotice::AlwaysOnTopWanted, &Tray, [this](bool on) {
        // The tray offers a toggle, not a setter, so the wanted state is compared first. With the
        // option already on, a request for on would otherwise switch it off.
        if (Preferences.AlwaysOnTop != on)
            Tray.ToggleAlwaysOnTop();
    });
    return notice;
}

void Program::OpenConverter(Item& clock) {
    Converter->OpenConverter(clock);
}

void Program::OpenAlarmDialog(Item& clock) {
    AlarmSettings->Execute(clock);
}

// The text is shown as it comes; NoticeText is the variant that translates first.
void Program::Notice(const std::string& text) {
    ShowNotice(QString::fromStdString(text));
}

void Program::NoticeText(const UserText& text) {
    ShowNotice(Translated(text));
}

// Each new view passes through here once, so its signals are connected once. A null view or one
// that is not an ItemWindow fails the cast and is returned unconnected.
ItemViewPtr Program::CreateWindow(ItemKind kind) {
    ItemViewPtr view = WindowMaker.CreateWindow(kind);
    if (auto* window = dynamic_cast<ItemWindow*>(view.get()))
        ConnectWindow(*window);
    return view;
}

void Program::ConnectWindow(ItemWindow& window) {
    ItemWindow* const sender = &window;
    const auto on = [sender](auto signal, auto handler) { QObject::connect(sender, signal, sender, handler); };
    on(&ItemWindow::AboutRequested, [this] { About->Present(); });
    on(&ItemWindow::HelpRequested, OpenHelpPage);
    // The window's own item is the template, so the new clocks take its looks; the same holds for
    // feeds and rates below.
    on(&ItemWindow::CreateClocksRequested, [this](Item& templ) { Creation.CreateClocks(&templ); });
    on(&ItemWindow::CreateFeedRequested, [this](Item& templ) { Creation.CreateFeed(&templ); });
    on(&ItemWindow::CreateRateRequested, [this](Item& templ) { Creation.CreateRate(&templ); });
    on(&ItemWindow::ChooseCityRequested, [this](Item& item) { ChooseCity(item); });
    on(&ItemWindow::SetFeedRequested, [this](Item& item) { SetFeed(item); });
    on(&ItemWindow::DeleteRequested, [this](Item& item) { DeleteItem(item); });
    // From the running loop: the window is in the middle of being shown.
    on(&ItemWindow::PlacedElsewhere,
       [this] { QTimer::singleShot(0, &Tray, [this] { RunGuarded([this] { TellWindowsCannotBePlaced(); }); }); });
    // The test is for an answer, not for its content, so a label edited to nothing is still taken
    // over.
    on(&ItemWindow::LabelEditRequested, [this, sender](const std::string& label) {
        if (const auto text = LabelEditor->Edit(QString::fromStdString(label)))
            sender->TakeEditedLabel(text->toStdString());
    });
    // Feed tiles show the descriptions of their headlines in the one hint window.
    if (auto* feed = qobject_cast<FeedWindow*>(sender)) {
        QObject::connect(feed, &FeedWindow::HintRequested, feed,
                         [this](const QString& text, const QFont& font) { ShowHint(text, font); });
        QObject::connect(feed, &FeedWindow::HintDone, feed, [this] { HideHint(); });
    }
}

void Program::ConnectFeeds() {
    RegisterFeedWindows(WindowMaker);
}

void Program::ShowSettingsRead() {
    Tray.ShowSettingsRead();
    // From the running loop, over the windows just shown.
    QTimer::singleShot(0, &Tray, [this] { RunGuarded([this] { TellIfWindowsCannotBePlaced(); }); });
    const ExerciseStart& start = Preferences.Exercise;
    // Each step touches ExerciseTime only when its setting asks for it, so with none of them set
    // the window is not made at all. The host goes first, so that it is in place before either
    // role is enabled.
    if (!start.MasterHost.empty())
        ExerciseTime->SetMasterHost(QString::fromStdString(start.MasterHost));
    if (start.MasterEnabled)
        ExerciseTime->EnableMaster();
    if (start.SlaveEnabled)
        ExerciseTime->EnableSlave();
    if (start.SyncTime)
        ExerciseTime->SetSyncTime(*start.SyncTime);
}

void Program::TellIfWindowsCannotBePlaced() {
    if (!ItemWindow::PositionsKnown())
        TellWindowsCannotBePlaced();
}

void Program::TellWindowsCannotBePlaced() {
    // The order matters. When the user silenced the message, the exchange is not reached.
    // Otherwise the first call gets false and goes on, and later calls get true and return. The
    // flag is set before the notice opens, so a second report arriving while it is up does not
    // open another.
    if (Preferences.PlacementMessageOff || std::exchange(PlacementTold, true))
        return;
    const QString text = QCoreApplication::translate(
        "vorda::Program",
        "This desktop places every window itself and does not let Vorda put its clocks where they were "
        "saved, so they may appear stacked or in other places.\n\n"
        "Vorda keeps the saved places and uses them again on a desktop that lets it place windows.");
    if (ShowNoticeWithOptOut(text)) {
        // The opt-out is stored in the preferences and so can outlast this run, unlike
        // PlacementTold.
        Preferences.PlacementMessageOff = true;
        Preferences.MarkChanged();
    }
}

void Program::ChooseCity(Item& item) {
    // The picker can destroy the item while it is open, so from here on the item is reached only
    // through this reference, which then gives nullptr.
    const ItemRef clock(&item);
    // PickCities shares this picker and leaves it in multiple choice, so each caller sets its mode
    // before showing it.
    CityChoice->SetMultipleChoice(false);
    if (ShowModal(*CityChoice) != QDialog::Accepted || CityChoice->Chosen().empty())
        return;
    // Deleting the clock's user city in the picker closed the clock.
    Item* const still = clock.Get();
    if (still == nullptr)
        return;
    still->SetCity(*CityChoice->Chosen().front());
    still->Update();
    Preferences.MarkChanged();
}

void Program::SetFeed(Item& item) {
    // With Internet access switched off, the command ends without a dialog, as creating a feed
    // does.
    if (Preferences.DisableInternet)
        return;
    const auto address = FeedSettings->Ask(item.FeedAddress, Preferences.FeedURLs);
    if (!address)
        return;
    item.SetFeedAddress(*address);
    item.Update();
    // Any accepted address marks the settings changed, even the same one again, which also covers
    // a change the dialog made to the address history.
    Preferences.MarkChanged();
}

void Program::DeleteItem(Item& item) {
    // The reference is dead after this call; nothing below may use item.
    Items.DestroyItem(&item);
    Preferences.MarkChanged();
}

void Program::ShowHint(const QString& text, const QFont& font) {
    Hint->ShowHint(text, font, QCursor::pos(), ItemWindow::DesktopSize());
}

void Program::HideHint() {
    // Focus can be lost before any hint was shown, and hiding must not make the window.
    if (HintWindow* shown = Hint.IfMade())
        shown->HideHint();
}

// Accepting with nothing chosen gives the same empty list as Cancel. The pointers are borrowed
// from the city data and are not the caller's to delete.
std::vector<const CityDef*> Program::PickCities() {
    CityChoice->SetMultipleChoice(true);
    if (ShowModal(*CityChoice) != QDialog::Accepted)
        return {};
    return CityChoice->Chosen();
}

std::optional<std::string> Program::AskFeedAddress() {
    std::vector<std::string>& history = Preferences.FeedURLs;
    const std::size_t before = history.size();
    // A copy, because the dialog may change the list before the comparison; an empty list has no
    // front to read.
    const std::string top = before ? history.front() : std::string();
    auto address = FeedSettings->Ask(std::string(), history);
    // CreateFeed marks the settings only when it made a feed, and the item list may be full, so a
    // changed history is marked here. Size alone is not enough: if choosing b turns (a, b) into
    // (b, a), the size stays 2 but the front differs. If a is chosen and the list stays as it was,
    // nothing is marked.
    if (address && (history.size() != before || history.front() != top))
        Preferences.MarkChanged();
    return address;
}

std::optional<RateChoice> Program::AskRate() {
    const std::optional<CurrencyPair> pair = PairChooser->Ask();
    if (!pair)
        return std::nullopt;
    // Copies the chooser's pair into the type that ItemCreation uses, so that class needs to know
    // nothing of the rate dialog. The values must follow the field order of RateChoice.
    return RateChoice{pair->Ccy1, pair->Ccy2, pair->Strike};
}

} // namespace vorda
