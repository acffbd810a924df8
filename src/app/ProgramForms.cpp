#include "app/ProgramForms.h"

#include "alarms/Alarmfrm.h"
#include "alarms/Timepickfrm.h"
#include "app/ItemCreation.h"
#include "app/Profname.h"
#include "app/Unit3.h"
#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/MainValues.h"
#include "model/Vorda.h"
#include "net/Endpoints.h"
#include "net/Unit1.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "settings/Prefs.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsUi.h"
#include "timezone/Pickcityfrm.h"
#include "timezone/Showtime.h"
#include "windows/SkinFactory.h"
#include "windows/SkinHooks.h"
#include "windows/Vordaskin8frm.h"
#include "windows/Vordaskinfrm.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>

ProgramForms::ProgramForms() = default;
ProgramForms::~ProgramForms() = default;

namespace {

void OpenHelpPage() {
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("http://%1/help/").arg(QString::fromStdString(Endpoints::WebHost()))));
}

std::vector<TVordaSkin*> ItemWindowsInListOrder() {
    std::vector<TVordaSkin*> list;
    ItemList& all = Items();
    for (int i = 0; i < all.Count(); ++i) {
        if (auto* window = dynamic_cast<TVordaSkin*>(all[i]->Window.get()))
            list.push_back(window);
    }
    return list;
}

// Item windows reach the main form's commands and the item list through their hooks.
void ConnectItemWindows(TForm3& form) {
    ItemHooks& items = Hooks();
    items.Factory = &SkinFactory();
    items.Notice = [](const std::string& text) { ShowNotice(QString::fromStdString(text)); };

    SkinHooks& windows = WindowHooks();
    windows.About = [&form] { form.AboutClick(); };
    windows.Help = [&form] { form.Help1Click(); };
    windows.CreateClocks = [](Vorda& templ) { CreateClocks(&templ); };
    windows.CreateFeed = [](Vorda& templ) { CreateFeed(&templ); };
    windows.CreateRate = [](Vorda& templ) { CreateRate(&templ); };
    windows.DeleteItem = [](Vorda& item) { Items().DestroyItem(&item); };
    windows.ItemWindows = ItemWindowsInListOrder;

    form.Hooks.CreateClocks = [] { CreateClocks(nullptr); };
    form.Hooks.CreateFeed = [] { CreateFeed(nullptr); };
    form.Hooks.CreateRate = [] { CreateRate(nullptr); };
}

void ConnectCityPicker(TPickCity& picker) {
    CreationDialogs().PickCities = [&picker] {
        picker.SetMultipleChoice(true);
        if (ShowModal(picker) != QDialog::Accepted)
            return std::vector<const CityDef*>{};
        return picker.Chosen();
    };
    WindowHooks().ChooseCity = [&picker](Vorda& item) {
        picker.SetMultipleChoice(false);
        if (ShowModal(picker) != QDialog::Accepted || picker.Chosen().empty())
            return;
        item.SetCity(*picker.Chosen().front());
        item.Update();
        Prefs().MarkChanged();
    };
}

// The settings reader runs main-menu commands; the writer asks for their state.
void ConnectSettings(TForm3& form) {
    SettingsHooks& peers = SettingsPeers();
    peers.ToggleAlwaysOnTop = [&form] { form.Alwaysontop1Click(); };
    peers.AlwaysOnTop = [&form] { return form.Alwaysontop1->isChecked(); };
    peers.ToggleHideAll = [&form] { form.HideAllClick(); };
    peers.DisableInternetCommands = [&form] {
        for (QAction* entry : {form.InternetSync1, form.VordaSync1, form.CreateRSS1, form.CreateFXRate})
            entry->setEnabled(false);
    };
    form.Hooks.Save = [] { Save(); };
}

void ConnectAlarms(TForm3& form, TTimePick& timePick) {
    InstallAlarmHooks(timePick);
    AlarmTopmost().IsAlwaysOnTop = [&form] { return form.Alwaysontop1->isChecked(); };
    AlarmTopmost().SetAlwaysOnTop = [&form](bool on) {
        if (form.Alwaysontop1->isChecked() != on)
            form.Alwaysontop1Click();
    };
}

} // namespace

void CreateForms(ProgramForms& forms, SystemClock& clock) {
    forms.MainForm = std::make_unique<TForm3>(clock);
    TForm3& form = *forms.MainForm;
    form.Hooks.OpenHelp = OpenHelpPage;
    ConnectItemWindows(form);
    ConnectSettings(form);
    forms.Credentials = std::make_unique<SecretServiceStore>();
    ConnectCredentialStore(form, *forms.Credentials);

    forms.TimePick = std::make_unique<TTimePick>();
    ConnectAlarms(form, *forms.TimePick);

    forms.PickCity = std::make_unique<TPickCity>();
    ConnectCityPicker(*forms.PickCity);

    forms.ConnectionSettings = std::make_unique<TForm1>();
    form.Hooks.ShowConnectionSettings = [&forms] { forms.ConnectionSettings->Execute(Prefs().Connection); };

    forms.Converter = std::make_unique<TForm5>([&form] { form.Timer1Timer(); });
    ConnectConverter(*forms.Converter);

    forms.AddProfile = std::make_unique<TForm9>();
    ConnectProfileMenu(form, *forms.AddProfile);

    forms.Logo = ItemViewPtr(new TVordaSkin8);
}

void DisconnectForms() {
    Items().DestroyAllItems();
    Hooks() = ItemHooks{};
    WindowHooks() = SkinHooks{};
    SettingsPeers() = SettingsHooks{};
    AlarmTopmost() = AlarmTopmostHooks{};
    CreationDialogs() = ItemDialogs{};
}
