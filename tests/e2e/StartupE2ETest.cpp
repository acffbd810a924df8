#include "support/XSession.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

TEST(StartupE2E, EmptyDataFolderShowsTheTrayIconAndSigtermEndsWithZero) {
    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("startup-empty");
    const pid_t vorda = x.Start({VORDA_PROGRAM}, {{"APPDATA", folder}, {"HOME", folder}}, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    std::optional<Rect> icon;
    ASSERT_TRUE(XSession::WaitFor([&] { return (icon = x.TrayIconOf("vorda")).has_value(); }, 20s))
        << "no icon docked in the tray";
    // Give the icon a moment to paint, then check it is not an empty square.
    bool painted = false;
    std::string shot;
    XSession::WaitFor(
        [&] {
            shot = x.Screenshot("startup-empty-tray");
            painted = x.Contrast(shot, *icon) > 0.02;
            return painted;
        },
        10s, 250ms);
    EXPECT_TRUE(painted) << "the tray icon shows no picture; see " << shot;
    EXPECT_TRUE(x.VisibleWindows("vorda").size() <= 1) << "only the tray icon is mapped: no main window";

    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);
}

} // namespace
