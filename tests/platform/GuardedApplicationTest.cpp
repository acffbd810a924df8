/*
 * Checks that exceptions from event handlers and slots do not escape into the toolkit, and that
 * the platform and image transfer variables are set only where the user left them open. Errors are
 * kept for the caller until SetRunning(true), and dropped after that. The application object is
 * shared, while the environment belongs to the whole process, so the tests put their variables
 * into a known state before and after.
 */
#include "platform/GuardedApplication.h"

#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vorda {

namespace {

// A process may have only one application object, and it keeps references to argc and argv, so
// these are static as well. The object is never deleted and lives until the process ends.
GuardedApplication& App() {
    static int argc = 1;
    static char name[] = "vorda-test";
    static char* argv[] = {name, nullptr};
    static GuardedApplication* app = new GuardedApplication(argc, argv);
    return *app;
}

// An object whose every event handler fails.
class Failing final : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

TEST(GuardedApplication, EscapingExceptionsAreKeptDuringStartUpAndDroppedAfter) {
    GuardedApplication& app = App();
    Failing failing;
    QEvent event(QEvent::User);

    app.SetRunning(false);
    // The throwing handler makes sendEvent return false, and the exception does not come through
    // to the caller.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    std::exception_ptr error = app.TakeStartupError();
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    // Taking the error also clears it, so an old failure cannot be reported again.
    EXPECT_FALSE(app.TakeStartupError()) << "taken once";

    app.SetRunning(true);
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    EXPECT_FALSE(app.TakeStartupError());

    // A failing slot inside the running loop: the loop goes on to the next event.
    bool later = false;
    // The exception has to be caught inside the slot's wrapper, before it can reach the event
    // loop.
    QTimer::singleShot(0, &app, Guarded([] { throw std::runtime_error("slot failed"); }));
    // Queued after the failing slot, so it runs only if the loop survived, and it is also what
    // ends exec().
    QTimer::singleShot(0, &app, [&] {
        later = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_TRUE(later);
}

TEST(GuardedApplication, WaylandSessionsRunThroughX11UnlessAPlatformIsChosen) {
    // X11 is chosen only when both displays are set and no platform is. An empty Wayland name
    // counts as none, as the fourth row shows.
    const struct {
        const char* Wayland;
        const char* Display;
        const char* Platform;
        const char* Expected;
    } cases[] = {{"wayland-0", ":0", nullptr, "xcb"},
                 {"wayland-0", ":0", "offscreen", "offscreen"},
                 {"wayland-0", nullptr, nullptr, nullptr}, // no XWayland: leave the choice to the toolkit
                 {"", ":0", nullptr, nullptr},
                 {nullptr, ":0", nullptr, nullptr}};
    // Makes null printable and keeps "unset" apart from an empty value.
    const auto text = [](const char* value) { return std::string(value ? value : "<unset>"); };
    const char* display = std::getenv("DISPLAY");
    // The text is copied because setenv in the loop may invalidate what getenv returned.
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string savedDisplay = display ? display : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.Wayland) + " / " + text(c.Display) + " / " + text(c.Platform));
        const auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("WAYLAND_DISPLAY", c.Wayland);
        set("DISPLAY", c.Display);
        set("QT_QPA_PLATFORM", c.Platform);
        PreferX11OnWayland();
        EXPECT_EQ(text(std::getenv("QT_QPA_PLATFORM")), text(c.Expected));
    }
    unsetenv("WAYLAND_DISPLAY");
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    // The loop's last row leaves the variable unset; later code in this process gets the offscreen
    // platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The toolkit connects without shared images; what a user chose is kept, and programs
// started later get the environment as it was.
TEST(GuardedApplication, PlainImageTransferIsTheProgramsOwnUnlessTheUserChose) {
    const auto value = [] {
        const char* v = std::getenv("QT_XCB_NO_MITSHM");
        return std::string(v ? v : "<unset>");
    };
    unsetenv("QT_XCB_NO_MITSHM");
    {
        // The constructor sets the variable and ToolkitConnected takes it away again.
        PlainImageTransfer transfer;
        EXPECT_EQ(value(), "1") << "while the toolkit connects";
        transfer.ToolkitConnected();
        EXPECT_EQ(value(), "<unset>") << "after";
    }
    // Being set is what counts, not the value: even "0" and an empty text are the user's choice
    // and stay.
    for (const char* chosen : {"0", "", "1"}) {
        setenv("QT_XCB_NO_MITSHM", chosen, 1);
        PlainImageTransfer transfer;
        transfer.ToolkitConnected();
        EXPECT_EQ(value(), chosen);
    }
    unsetenv("QT_XCB_NO_MITSHM");
}

} // namespace

} // namespace vorda
