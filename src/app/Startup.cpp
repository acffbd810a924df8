#include "app/Startup.h"

#include "app/Unit3.h"
#include "net/Endpoints.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/ShutdownSignals.h"
#include "platform/SystemClock.h"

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

void CreateForms(Program& program) {
    program.MainForm = std::make_unique<TForm3>(program.Clock);
    TForm3& form = *program.MainForm;
    form.Hooks.OpenHelp = OpenHelpPage;

    // SIGTERM, SIGINT and SIGHUP are close requests: save, then quit.
    program.Signals = std::make_unique<ShutdownSignals>();
    QObject::connect(program.Signals.get(), &ShutdownSignals::Received, &form,
                     Guarded([&form](int) { form.CloseAndQuit(); }));
}

void StartUp(Program& program) {
    CreateForms(program);
}

} // namespace

int RunVorda(GuardedApplication& app) {
    ConfigureApplication(app);
    Program program;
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
