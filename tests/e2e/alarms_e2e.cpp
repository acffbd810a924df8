// Alarms in the real program on a private X server: a countdown that ran out
// while the program was off fires at the first tick, its notification names
// the city, the time and the message, its sound loads the sound module, and the
// finished slot is saved.
// The notification's texts are read through the accessibility bus, the way a
// screen reader sees them: an alert with a Snooze button, which has the focus
// so that Return dismisses it.

#include "ProgramSettings.h"

#include "support/AccessibilityBus.h"
#include "support/ChildProcess.h"
#include "support/XSession.h"

#include "base/DateTime.h"
#include "model/Item.h"
#include "model/TextHelpers.h"
#include "timezone/CityTables.h"
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace vorda {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct Notification {
    std::string Heading; // the label
    std::string Message; // the memo
    std::string Role;
    bool Snooze = false; // its "Snooze" button is there
};

// Texts of the shown window captioned "Vorda Alarm", if the bus has it.
std::optional<Notification> ReadNotification(const AccessibilityBus& bus) {
    for (const AccessibilityBus::Node& window : bus.Windows()) {
        if (bus.Name(window) != "Vorda Alarm")
            continue;
        Notification n;
        n.Role = bus.Role(window);
        n.Snooze = bus.Find(window, "push button", "Snooze").has_value();
        bool heading = false, message = false;
        for (const AccessibilityBus::Node& child : bus.Children(window)) {
            const std::string role = bus.Role(child);
            if (role == "label" && !heading) // the first; the snooze time follows
                n.Heading = bus.Name(child), heading = true;
            else if (role == "text")
                n.Message = bus.Text(child), message = true;
        }
        if (heading && message)
            return n;
    }
    return std::nullopt;
}

DateTime UtcNow() {
    return UnixToDateTime(static_cast<std::int64_t>(std::time(nullptr)));
}

const char* const kCity = "Reykjav\xC3\xAD"
                          "k"; // no daylight saving: its clock is plain UTC + offset
const char16_t* const kMessage = u"Tea is ready \u2014 three cups\nSecond line";

// A whole settings file as the program writes it: the "Default" profile and one
// Large clock with slot 0 a ten-minute countdown that ran out a day ago.
std::string OverdueCountdownFile(CityTables& cities, const CityDef& city, AlarmDef& slot) {
    ProgramSettings model(&cities);
    Item* clock = model.Items().CreateItem();
    clock->SetKind(ItemKind::Large);
    clock->SetCity(city);
    clock->MoveTo(100, 100);

    // Whole seconds, so the file holds the moment exactly.
    int year, month, day, hour, minute, second, msec;
    const DateTime dayAgo = LocalFromUtc(city, false, UtcNow()) - 1;
    DecodeDate(dayAgo, year, month, day);
    DecodeTime(dayAgo, hour, minute, second, msec);
    slot.InUse = true;
    slot.CountdownOn = true;
    slot.CountdownSet = 600;
    slot.CountdownTime = EncodeTime(hour, minute, second, 0) + EncodeDate(year, month, day);
    slot.DueTime = slot.CountdownTime;
    slot.AlarmMsg = kMessage;
    slot.AlarmFile = "alarm1.wav"; // the shipped sound; no audio device is fine
    clock->Alarms[0] = slot;

    return model.Text();
}

TEST(AlarmsE2E, CountdownDueWhileOffFiresAtStartShowsCityTimeAndMessageAndIsSavedFinished) {
    CityTables cities;
    cities.Load(VORDA_SOURCE_DIR "/data/cities.dat");
    const CityDef* city = cities.FindByName(kCity);
    ASSERT_NE(city, nullptr) << "the shipped database has no " << kCity;

    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("alarms-overdue");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";

    AlarmDef slot;
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << OverdueCountdownFile(cities, *city, slot);

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    const DateTime started = UtcNow();
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    std::string window;
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            window = x.Run("xdotool search --onlyvisible --name '^Vorda Alarm$' | head -n 1").Output;
            return !window.empty();
        },
        20s))
        << "no alarm window; see " << folder << "/vorda.log";
    const DateTime seen = UtcNow();
    EXPECT_NE(x.Run("xprop -id " + window + " _NET_WM_STATE").Output.find("_NET_WM_STATE_ABOVE"), std::string::npos)
        << "the alarm window is not on top";

    std::optional<Notification> shown;
    EXPECT_TRUE(XSession::WaitFor([&] { return (shown = ReadNotification(bus)).has_value(); }, 15s, 250ms))
        << "the alarm window's texts are not readable";
    const std::string shot = x.Screenshot("alarms-overdue-notification");
    if (shown) {
        EXPECT_EQ(shown->Role, "alert message"); // the toolkit's name of the alert role
        EXPECT_TRUE(shown->Snooze) << "no Snooze button; see " << shot;
    }
    if (shown) {
        // The clock's time in "hh:nn" at the moment it fired: some minute between start and sight.
        std::set<std::string> headings;
        for (DateTime t = started - kOneMinute; t <= seen + kOneMinute; t += kOneMinute / 2)
            headings.insert(std::string(kCity) + " at " + TimeText(LocalFromUtc(*city, false, t), 1));
        EXPECT_TRUE(headings.count(shown->Heading)) << "heading \"" << shown->Heading << "\"; see " << shot;
        EXPECT_EQ(shown->Message, "Tea is ready \xE2\x80\x94 three cups\nSecond line") << "see " << shot;
    }

    // The alarm's sound loaded the sound module from beside the program (the program links no audio library).
    const std::string module = (fs::path(VORDA_PROGRAM).parent_path() / "vorda-sound.so").string();
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            std::ifstream maps("/proc/" + std::to_string(vorda) + "/maps");
            std::stringstream text;
            text << maps.rdbuf();
            return text.str().find(module) != std::string::npos;
        },
        10s))
        << module << " is not loaded";

    // The window took the focus when it came: Return, typed to whatever has the focus, dismisses it.
    x.Run("xdotool key Return");
    EXPECT_TRUE(XSession::WaitFor(
        [&] { return x.Run("xdotool search --onlyvisible --name '^Vorda Alarm$'").Output.empty(); }, 10s))
        << "Return did not dismiss the alarm window";

    // SIGTERM saves: the countdown is off and nothing else of the slot changed.
    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);

    std::ifstream file(folder + "/Vorda/vorda.ini", std::ios::binary);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_EQ(saved.str().find("AlwaysOnTop"), std::string::npos) << "\"Always on top\" was not put back";

    // The file made here and the one read back name their city in the same tables.
    ProgramSettings back(&cities);
    back.Apply(saved.str());
    ASSERT_EQ(back.Items().Count(), 1);
    const Item& clock = *back.Items()[0];
    EXPECT_EQ(clock.City, city);
    const AlarmDef& saved0 = clock.Alarms[0];
    EXPECT_FALSE(saved0.CountdownOn) << "the countdown was not switched off";
    EXPECT_EQ(saved0.DueTime, DateTime()) << "a finished slot is due no more";
    AlarmDef finished = slot;
    finished.CountdownOn = false;
    finished.DueTime = DateTime();
    EXPECT_TRUE(saved0 == finished) << "the rest of the slot changed";
    for (int i = 1; i < kAlarmSlots; ++i)
        EXPECT_FALSE(clock.Alarms[i].InUse) << "slot " << i;
}

// With a notification service on the session bus the alarm reaches it too: the
// desktop's notification carries the heading and the message, its action brings
// the notice up from under another window, and dismissing the notice takes the
// notification off.
TEST(AlarmsE2E, AlarmReachesTheDesktopsNotificationsWhoseActionBringsTheNoticeBack) {
    CityTables cities;
    cities.Load(VORDA_SOURCE_DIR "/data/cities.dat");
    const CityDef* city = cities.FindByName(kCity);
    ASSERT_NE(city, nullptr);

    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("alarms-desktop-notification");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no session bus; see " << folder << "/dbus.log";
    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    const std::string address = env["DBUS_SESSION_BUS_ADDRESS"];
    const std::string calls = folder + "/notifications.log";
    ASSERT_GT(x.Start({VORDA_NOTIFICATION_STAND_IN, calls}, env, folder + "/stand-in.log"), 0);
    const auto gdbus = [&](const std::string& rest) {
        return x.Run("gdbus call -t 5 --address '" + address + "' " + rest + " 2>&1").Output;
    };
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            return gdbus("--dest org.freedesktop.DBus --object-path /org/freedesktop/DBus --method "
                         "org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications")
                       .find("true") != std::string::npos;
        },
        10s))
        << "the stand-in service did not start; see " << folder << "/stand-in.log";

    AlarmDef slot;
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << OverdueCountdownFile(cities, *city, slot);
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_GT(vorda, 0);

    const auto visibleNotice = [&] {
        return x.Run("xdotool search --onlyvisible --name '^Vorda Alarm$' | head -n 1").Output;
    };
    const auto logged = [&] { return ChildProcess::ReadFile(calls); };
    std::string window;
    ASSERT_TRUE(XSession::WaitFor([&] { return !(window = visibleNotice()).empty(); }, 20s))
        << "no alarm window; see " << folder << "/vorda.log";
    ASSERT_TRUE(XSession::WaitFor([&] { return logged().find("Notify ") != std::string::npos; }, 10s))
        << "the notification service heard nothing";
    const std::regex notify(R"(Notify (\d+) 0 (.*)\|(.*)\|(.*)\n)");
    std::smatch call;
    const std::string first = logged();
    ASSERT_TRUE(std::regex_search(first, call, notify)) << first;
    const std::string id = call[1];
    EXPECT_EQ(call[2].str().rfind(std::string(kCity) + " at ", 0), 0u) << call[2];
    EXPECT_EQ(call[3], "Tea is ready \xE2\x80\x94 three cups\\nSecond line");
    EXPECT_EQ(call[4], "default,Show Alarm");

    // Another program's window takes the focus (the notice stays above it: it is on top).
    ASSERT_GT(x.Start({"xmessage", "-name", "cover", "-geometry", "700x500+250+150", "covering the notice"}, {},
                      folder + "/xmessage.log"),
              0);
    const auto active = [&] { return x.Run("xdotool getactivewindow 2>/dev/null").Output; };
    ASSERT_TRUE(XSession::WaitFor(
        [&] {
            const std::string cover = x.Run("xdotool search --onlyvisible --classname '^cover$' | head -n 1").Output;
            return !cover.empty() && active() == cover;
        },
        10s))
        << "the covering window did not take the focus";
    gdbus("--dest org.freedesktop.Notifications --object-path /control --method org.vorda.StandIn.Invoke");
    EXPECT_TRUE(XSession::WaitFor([&] { return active() == window; }, 10s))
        << "the notification's action did not bring the notice up";
    x.Screenshot("alarms-notice-back-from-notification");

    x.Run("xdotool key Return");
    EXPECT_TRUE(XSession::WaitFor([&] { return visibleNotice().empty(); }, 10s)) << "Return did not dismiss it";
    EXPECT_TRUE(XSession::WaitFor([&] { return logged().find("Close " + id + "\n") != std::string::npos; }, 10s))
        << "the notification stayed on the desktop: " << logged();
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << "one alarm, one notification";

    x.Signal(vorda, SIGTERM);
    EXPECT_TRUE(x.WaitExit(vorda, 15s).has_value());
}

} // namespace

} // namespace vorda
