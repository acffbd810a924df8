#include "app/Startup.h"
#include "base/Version.h"

#include "app/CommandLine.h"
#include "app/EarlyStart.h"
#include "app/Program.h"
#include "app/TrayApplication.h"
#include "dialogs/WorldMapWindow.h"
#include "platform/ClockSetter.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ShutdownSignals.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/ToolWindowHints.h"
#include "settings/SettingsFile.h"
#include "timesvc/ExerciseTimeWindow.h"
#include "timezone/CityTables.h"
#include "windows/LayoutBatch.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

namespace {

void ConfigureApplication(GuardedApplication& app) {
    // The name also titles message boxes. No display name: Qt would append it to every window caption.
    app.setApplicationName(QStringLiteral("Vorda"));
    app.setApplicationVersion(QString::fromLatin1(kProgramVersion));
    app.setDesktopFileName(QStringLiteral("example.vorda.Vorda"));
    // Closing a dialog or the last item window never ends the program.
    app.setQuitOnLastWindowClosed(false);
    // Item windows stay out of the task bar.
    InstallToolWindowHints(app);
}

QStringList ToQStrings(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words)
        list.append(QString::fromStdString(word));
    return list;
}

// The windows the command line asked for, at start or from a later start.
void OpenAskedWindows(Program& program, const StartOptions& options) {
    if (options.ExerciseTime)
        program.ExerciseTime->Open();
    if (options.WorldMap)
        program.WorldMap->Present();
    if (options.VordaSync) { // modal: opened from the running loop, as the tray menu does
        QTimer::singleShot(0, &program.Tray, Guarded([&program] {
                               // A modal dialog that is open already is finished first: it comes to the front.
                               if (QWidget* modal = QApplication::activeModalWidget()) {
                                   modal->raise();
                                   modal->activateWindow();
                                   return;
                               }
                               program.OpenVordaSync();
                           }));
    }
}

// Everything start-up creates; it lives until the program ends.
struct Running {
    RealSystemClock Clock;
    std::unique_ptr<ClockSetter> ClockSetting = MakeClockSetter();
    std::unique_ptr<Program> Vorda;
    std::unique_ptr<ShutdownSignals> Signals;
};

void StartUp(Running& running, SingleInstance& instance, EarlyStart& early) {
    // The database comes first: everything after it may name cities.
    running.Vorda = std::make_unique<Program>(running.Clock, *running.ClockSetting, early.TakeCities());
    TrayApplication& form = running.Vorda->Tray;

    // SIGTERM, SIGINT and SIGHUP are close requests: save, then quit.
    running.Signals = std::make_unique<ShutdownSignals>();
    QObject::connect(running.Signals.get(), &ShutdownSignals::Received, &form,
                     Guarded([&form](int) { form.CloseAndQuit(); }));

    // A later start of the program opens the menu here (the way in without a tray), or the
    // windows its command line named.
    QObject::connect(&instance, &SingleInstance::MenuRequested, &form, Guarded([&form] { form.PopupAtPointer(); }));
    Program& program = *running.Vorda;
    QObject::connect(&instance, &SingleInstance::WindowsRequested, &form, Guarded([&program](const QStringList& words) {
        std::vector<std::string> asked;
        for (const QString& word : words)
            asked.push_back(word.toStdString());
        OpenAskedWindows(program, WindowsOfWords(asked));
    }));

    // Every window read is made and shown before the texts are fitted to them: showing waits
    // for no font, and nothing paints before the loop runs.
    const LayoutBatch fitting;
    running.Vorda->Settings->LoadAtStart();
    running.Vorda->ShowSettingsRead();
}

} // namespace

int RunVorda(GuardedApplication& app, const StartOptions& options, EarlyStart& early) {
    ConfigureApplication(app);
    // Another instance runs over the same settings: let it open the windows asked for (else
    // its menu), and end.
    SingleInstance instance(SingleInstance::KeyFor(QString::fromStdString(DataFolder())));
    if (!instance.Claim()) {
        instance.HandOverWindows(ToQStrings(WindowWords(options)));
        return 0;
    }
    instance.AcceptWindowWords(ToQStrings(KnownWindowWords()));
    Running running;
    try {
        StartUp(running, instance, early);
        if (std::exception_ptr error = app.TakeStartupError())
            std::rethrow_exception(error);
        // A close request while start-up read the settings or waited (for the keyring, say) came
        // before the loop ran, where quitting does nothing: the settings are whole now, save and end.
        Program& program = *running.Vorda;
        if (program.Tray.IsClosing()) {
            program.Tray.HandleCloseRequest();
            return 0;
        }
        OpenAskedWindows(program, options);
        // The icon comes after the item windows: they are what the user waits for.
        program.Tray.ShowTrayIcon();
        program.Tray.SetStarted();
        program.Tray.EnableTimer(true);
        app.SetRunning(true);
        // Start-up frees much of what it allocated (the settings' text, layouts measured once);
        // once the windows are up and painted, the heap gives the free pages back.
        QTimer::singleShot(3000, [] { malloc_trim(0); });
    } catch (const std::exception& error) {
        // Nothing is saved: the settings were not read to their end.
        if (running.Vorda)
            running.Vorda->Tray.EnableTimer(false);
        if (!running.Vorda || !running.Vorda->Tray.IsClosing())
            ShowNotice(QString::fromUtf8(error.what()), NoticeKind::Error);
        return 0;
    }
    app.exec();
    return 0;
}

} // namespace vorda
