#include "app/Startup.h"

#include "app/ItemCreation.h"
#include "app/Unit3.h"
#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/Vorda.h"
#include "net/Endpoints.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ShutdownSignals.h"
#include "platform/SystemClock.h"
#include "timezone/CityDatabase.h"
#include "windows/SkinFactory.h"
#include "windows/SkinHooks.h"
#include "windows/Vordaskinfrm.h"

#include <QDesktopServices>
#include <QUrl>

#include <exception>
#include <memory>

namespace {

// Everything start-up creates; it lives until the program ends.
struct Program {
    RealSystemClock Clock;
    std::unique_ptr<TForm3> MainForm;
    std::unique_ptr<ShutdownSignals> Signals;
};

void ConfigureApplication(GuardedApplication& app) {
    app.setApplicationName(QStringLiteral("Vorda"));
    app.setApplicationDisplayName(QStringLiteral("Vorda"));
    app.setApplicationVersion(QStringLiteral("1.89"));
    app.setDesktopFileName(QStringLiteral("example.vorda.Vorda"));
    // Closing a dialog or the last item window never ends the program.
    app.setQuitOnLastWindowClosed(false);
}

void OpenHelpPage() {
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("http://%1/help/").arg(QString::fromStdString(Endpoints::WebHost()))));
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
    windows.ItemWindows = [] {
        std::vector<TVordaSkin*> list;
        ItemList& all = Items();
        for (int i = 0; i < all.Count(); ++i) {
            if (auto* window = dynamic_cast<TVordaSkin*>(all[i]->Window.get()))
                list.push_back(window);
        }
        return list;
    };

    form.Hooks.CreateClocks = [] { CreateClocks(nullptr); };
    form.Hooks.CreateFeed = [] { CreateFeed(nullptr); };
    form.Hooks.CreateRate = [] { CreateRate(nullptr); };
}

void CreateForms(Program& program) {
    program.MainForm = std::make_unique<TForm3>(program.Clock);
    TForm3& form = *program.MainForm;
    form.Hooks.OpenHelp = OpenHelpPage;
    ConnectItemWindows(form);

    // SIGTERM, SIGINT and SIGHUP are close requests: save, then quit.
    program.Signals = std::make_unique<ShutdownSignals>();
    QObject::connect(program.Signals.get(), &ShutdownSignals::Received, &form,
                     Guarded([&form](int) { form.CloseAndQuit(); }));
}

void StartUp(Program& program) {
    // The database comes first: everything after it may name cities.
    LoadCities(FindDataFile(kCitiesFileName));
    CreateForms(program);
}

} // namespace

int RunVorda(GuardedApplication& app) {
    ConfigureApplication(app);
    Program program;
    struct ClearHooks {
        // The item list outlives the forms: leave no hook pointing into them.
        ~ClearHooks() {
            Items().DestroyAllItems();
            Hooks() = ItemHooks{};
            WindowHooks() = SkinHooks{};
        }
    } clearHooks;
    try {
        StartUp(program);
        if (std::exception_ptr error = app.TakeStartupError())
            std::rethrow_exception(error);
        program.MainForm->EnableTimer(true);
        app.SetRunning(true);
    } catch (const std::exception& error) {
        if (program.MainForm)
            program.MainForm->EnableTimer(false);
        ShowNotice(QString::fromUtf8(error.what()), NoticeKind::Error);
        return 0;
    }
    app.exec();
    return 0;
}
