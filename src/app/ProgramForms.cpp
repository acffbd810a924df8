/*
 * Builds the tray, the credential store and the rate store, and fills the hook tables through
 * which item windows, settings, alarms and dialogs call each other. CreateForms makes the tray
 * first, then gives the OnDemand holders their makers, so a dialog is built when a hook first
 * reaches for it. Many hooks sit in program-wide tables but capture references into ProgramForms
 * and the tray, so both must stay in place while a hook can run. DisconnectForms destroys the
 * items and empties those tables, and has to run before the forms go.
 */
#include "app/ProgramForms.h"

#include "alarms/AlarmDialog.h"
#include "alarms/AlarmNotice.h"
#include "app/FeedWiring.h"
#include "app/ItemCreation.h"
#include "app/ProfileNameForm.h"
#include "app/SettingsUi.h"
#include "app/SyncForms.h"
#include "app/TimeServiceForms.h"
#include "app/TrayApplication.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CityPicker.h"
#include "dialogs/ConnectionDialog.h"
#include "dialogs/HintWindow.h"
#include "dialogs/TimeConverter.h"
#include "dialogs/WebSite.h"
#include "dialogs/WindowLabelDialog.h"
#include "dialogs/WorldMapWindow.h"
#include "feeds/FeedHooks.h"
#include "feeds/FeedSettingsDialog.h"
#include "model/Item.h"
#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "net/Endpoints.h"
#include "online/SyncDialog.h"
#include "online/UpdateCheck.h"
#include "online/UpdateDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateStore.h"
#include "rates/RateWindow.h"
#include "settings/SettingsFile.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timesvc/TimeSyncDialog.h"
#include "windows/ItemWindow.h"
#include "windows/ItemWindowHooks.h"
#include "windows/ItemWindowMaker.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

namespace vorda {

// Both are defined here because the header only declares the member types, and destroying a
// unique_ptr needs the complete type.
ProgramForms::ProgramForms() = default;
ProgramForms::~ProgramForms() = default;

namespace {

void OpenHelpPage() {
    QDesktopServices::openUrl(WebSiteAddress(QStringLiteral("/help/")));
}

// The cast gives null for an item without a window or with a window of another type, so such items
// are skipped. The pointers are borrowed and end with their items.
std::vector<ItemWindow*> ItemWindowsInListOrder() {
    std::vector<ItemWindow*> list;
    ItemList& all = Items();
    for (int i = 0; i < all.Count(); ++i) {
        if (auto* window = dynamic_cast<ItemWindow*>(all[i]->Window.get()))
            list.push_back(window);
    }
    return list;
}

// Item windows reach the main form's commands and the item list through their hooks.
void ConnectItemWindows(TrayApplication& form) {
    ItemHooks& items = Hooks();
    items.Factory = &TheItemWindowMaker();
    items.Notice = [](const std::string& text) { ShowNotice(QString::fromStdString(text)); };

    ItemWindowHooks& windows = WindowHooks();
    windows.About = [&form] { form.ShowAbout(); };
    windows.Help = [&form] { form.OpenHelp(); };
    windows.CreateClocks = [](Item& templ) { CreateClocks(&templ); };
    windows.CreateFeed = [](Item& templ) { CreateFeed(&templ); };
    windows.CreateRate = [](Item& templ) { CreateRate(&templ); };
    // The item is gone after the first call, so nothing later may touch it; marking the change
    // comes last and needs only the preferences.
    windows.DeleteItem = [](Item& item) {
        Items().DestroyItem(&item);
        ThePrefs().MarkChanged();
    };
    windows.ItemWindows = ItemWindowsInListOrder;

    // The tray has no item to take as a template and passes null, where an item window's command
    // passes its own item.
    form.Hooks.CreateClocks = [] { CreateClocks(nullptr); };
    form.Hooks.CreateFeed = [] { CreateFeed(nullptr); };
    form.Hooks.CreateRate = [] { CreateRate(nullptr); };
}

// The picker is made on first use; a download of the user cities refills its tree only once it exists.
void ConnectCityPicker(OnDemand<CityPicker>& picker) {
    picker.SetMaker([] {
        auto made = std::make_unique<CityPicker>();
        made->UserCitiesChanged = [] { ThePrefs().MarkChanged(); };
        return made;
    });
    // One picker serves both this hook and ChooseCity, so each sets the choice mode before showing
    // it; otherwise the mode of the last use would remain. Cancel gives an empty list.
    CreationDialogs().PickCities = [&picker] {
        picker->SetMultipleChoice(true);
        if (ShowModal(*picker) != QDialog::Accepted)
            return std::vector<const CityDef*>{};
        return picker->Chosen();
    };
    WindowHooks().ChooseCity = [&picker](Item& item) {
        const ItemRef clock(&item);
        picker->SetMultipleChoice(false);
        // An accepted dialog can still have nothing chosen, and front() on an empty list is
        // undefined, so that case ends here like a cancel.
        if (ShowModal(*picker) != QDialog::Accepted || picker->Chosen().empty())
            return;
        // Deleting the clock's user city in the picker closed the clock.
        Item* const still = clock.Get();
        if (still == nullptr)
            return;
        still->SetCity(*picker->Chosen().front());
        still->Update();
        ThePrefs().MarkChanged();
    };
}

// The settings reader runs main-menu commands; the writer asks for their state.
void ConnectSettings(TrayApplication& form) {
    SettingsHooks& peers = SettingsPeers();
    peers.ToggleAlwaysOnTop = [&form] { form.ToggleAlwaysOnTop(); };
    peers.AlwaysOnTop = [&form] { return form.AlwaysOnTopAction->isChecked(); };
    peers.ToggleHideAll = [&form] { form.ToggleHideAll(); };
    // This only disables; no hook set here enables the four commands again.
    peers.DisableInternetCommands = [&form] {
        for (QAction* entry : {form.TimeSyncAction, form.VordaSyncAction, form.CreateFeedAction, form.CreateRateAction})
            entry->setEnabled(false);
    };
    form.Hooks.Save = [] { Save(); };
}

// The alarm settings dialog is made the first time a clock's "Set Alarm" is chosen.
void ConnectAlarms(TrayApplication& form, OnDemand<AlarmDialog>& dialog) {
    dialog.SetMaker([] { return std::make_unique<AlarmDialog>(); });
    // The getter is passed rather than the dialog, so installing the hooks does not build it.
    InstallAlarmHooks(dialog.Getter());
    AlarmTopmost().IsAlwaysOnTop = [&form] { return form.AlwaysOnTopAction->isChecked(); };
    // The form offers only a toggle, so the wanted state is compared first: asking for on while it
    // is already on would otherwise switch it off.
    AlarmTopmost().SetAlwaysOnTop = [&form](bool on) {
        if (form.AlwaysOnTopAction->isChecked() != on)
            form.ToggleAlwaysOnTop();
    };
}

// Rate tiles read the store; "Create FX Rate" and a tile's "Create" ask the chooser, which is made on
// first use with the currencies the store holds then.
void ConnectRates(RateStore& store, OnDemand<CurrencyPairDialog>& chooser) {
    chooser.SetMaker([&store] {
        auto made = std::make_unique<CurrencyPairDialog>(store);
        made->FillCurrencyLists();
        return made;
    });
    // Dereferencing the holder makes the chooser if needed, so a tile gets a valid pointer that
    // the holder still owns.
    RegisterRateWindow(TheItemWindowMaker(), store, [&chooser]() -> CurrencyPairDialog* { return &*chooser; });
    CreationDialogs().AskRate = [&chooser]() -> std::optional<RateChoice> {
        const std::optional<CurrencyPair> pair = chooser->Ask();
        if (!pair)
            return std::nullopt;
        return RateChoice{pair->Ccy1, pair->Ccy2, pair->Strike};
    };
}

// The tray's commands of the plain dialogs, each made when its command is first chosen.
void ConnectPlainDialogs(TrayApplication& form, ProgramForms& forms) {
    forms.ConnectionSettings.SetMaker([] { return std::make_unique<ConnectionDialog>(); });
    form.Hooks.ShowConnectionSettings = [&forms] { forms.ConnectionSettings->Execute(ThePrefs().Connection); };

    forms.Converter.SetMaker([&form] { return std::make_unique<TimeConverter>([&form] { form.Tick(); }); });
    ConnectConverter(forms.Converter.Getter());

    forms.LabelEditor.SetMaker([] { return std::make_unique<WindowLabelDialog>(); });
    // No value means the edit gave no text, which stays distinct from an empty label.
    WindowHooks().EditLabel = [&forms](const std::string& label) -> std::optional<std::string> {
        if (const auto text = forms.LabelEditor->Edit(QString::fromStdString(label)))
            return text->toStdString();
        return std::nullopt;
    };

    forms.About.SetMaker([] { return std::make_unique<AboutBox>(); });
    form.Hooks.ShowAbout = [&forms] { forms.About->Present(); };

    forms.WorldMap.SetMaker([] { return std::make_unique<WorldMapWindow>(); });
    form.Hooks.ShowWorldMap = [&forms] { forms.WorldMap->Present(); };
}

} // namespace

// The order matters: the tray comes first because the wiring below stores references to it, and
// each store is made before the call that dereferences it. The clock and the setter are captured
// by reference in makers that may run much later, so both must outlive the forms. The settings
// hooks are filled here, so this has to finish before settings are read.
void CreateForms(ProgramForms& forms, SystemClock& clock, ClockSetter& setter) {
    forms.Tray = std::make_unique<TrayApplication>(clock);
    TrayApplication& form = *forms.Tray;
    form.Hooks.OpenHelp = OpenHelpPage;
    ConnectItemWindows(form);
    ConnectSettings(form);
    forms.Credentials = std::make_unique<SecretServiceStore>();
    ConnectCredentialStore(form, *forms.Credentials);

    ConnectAlarms(form, forms.AlarmSettings);
    ConnectCityPicker(forms.CityChoice);
    ConnectTimeSync(form, forms.TimeSync, setter);
    ConnectVordaSync(form, forms.VordaSync, forms.CityChoice);
    forms.AddProfile.SetMaker([] { return std::make_unique<ProfileNameForm>(); });
    ConnectProfileMenu(form, forms.AddProfile.Getter());
    ConnectExerciseTime(form, forms.ExerciseTime, clock);
    ConnectUpdate(form, forms.AutomaticUpdate, forms.Update);
    ConnectPlainDialogs(form, forms);

    // The store starts from the last fetch time in the preferences as it stands at this moment.
    forms.Rates = std::make_unique<RateStore>(ThePrefs().LastFXFetch);
    forms.Rates->ConnectSettings();
    ConnectRates(*forms.Rates, forms.PairChooser);
    ConnectFeeds(forms);
}

// Items go first, while the hooks are still set for whatever their windows call as they close. The
// rate maker is then unregistered because it refers to the rate store and the pair chooser.
// Assigning a fresh table drops the old lambdas with their captured references. The tray's own
// hooks are not reset here, since they are part of the tray and end with it.
void DisconnectForms() {
    Items().DestroyAllItems();
    TheItemWindowMaker().Register(ItemKind::Rate, nullptr);
    Hooks() = ItemHooks{};
    WindowHooks() = ItemWindowHooks{};
    FeedHooks() = FeedHookSet{};
    SettingsPeers() = SettingsHooks{};
    AlarmTopmost() = AlarmTopmostHooks{};
    CreationDialogs() = ItemDialogs{};
}

} // namespace vorda
