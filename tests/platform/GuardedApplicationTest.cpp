#include "platform/GuardedApplication.h"

#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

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
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    std::exception_ptr error = app.TakeStartupError();
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    EXPECT_FALSE(app.TakeStartupError()) << "taken once";

    app.SetRunning(true);
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    EXPECT_FALSE(app.TakeStartupError());

    // A failing slot inside the running loop: the loop goes on to the next event.
    bool later = false;
    QTimer::singleShot(0, &app, Guarded([] { throw std::runtime_error("slot failed"); }));
    QTimer::singleShot(0, &app, [&] {
        later = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_TRUE(later);
}

TEST(GuardedApplication, WaylandSessionsRunThroughX11UnlessAPlatformIsChosen) {
    const struct {
        const char* Wayland;
        const char* Platform;
        const char* Expected;
    } cases[] = {{"wayland-0", nullptr, "xcb"},
                 {"wayland-0", "offscreen", "offscreen"},
                 {"", nullptr, nullptr},
                 {nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Wayland ? c.Wayland : "<unset>") + " / " + (c.Platform ? c.Platform : "<unset>"));
        const auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("WAYLAND_DISPLAY", c.Wayland);
        set("QT_QPA_PLATFORM", c.Platform);
        PreferX11OnWayland();
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        EXPECT_EQ(platform ? std::string(platform) : std::string("<unset>"),
                  c.Expected ? std::string(c.Expected) : std::string("<unset>"));
    }
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace
