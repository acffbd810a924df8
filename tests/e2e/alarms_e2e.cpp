// Alarms in the real program on a private X server: a countdown that ran out
// while the program was off fires at the first tick, its notification names
// the city, the time and the message, and the finished slot is saved.
// The notification's texts are read through the accessibility bus, the way a
// screen reader sees them.

#include "support/XSession.h"

#include "base/DateTime.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/TextHelpers.h"
#include "model/Vorda.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/StoringView.h"
#include "timezone/CityDatabase.h"
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The first string literal of a value gdbus prints, with its escapes undone.
std::string FirstString(const std::string& printed) {
    const size_t open = printed.find_first_of("'\"");
    if (open == std::string::npos)
        return {};
    const char quote = printed[open];
    std::string text;
    for (size_t i = open + 1; i < printed.size() && printed[i] != quote; ++i) {
        if (printed[i] != '\\' || i + 1 == printed.size()) {
            text += printed[i];
            continue;
        }
        switch (const char c = printed[++i]) {
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            text += c; // \\ \' \"
        }
    }
    return text;
}

// A session bus of the test's own with the accessibility bus behind it, so the
// program's widgets can be read from outside. Its folder is short on purpose:
// socket paths have a small limit.
class AccessibilityBus {
public:
    explicit AccessibilityBus(XSession& x, const std::string& logFolder)
        : X(x) {
        char name[] = "/tmp/vorda-a11y-XXXXXX";
        if (::mkdtemp(name) == nullptr)
            return;
        Folder = name;
        SessionAddress = "unix:path=" + Folder + "/bus";
        const std::map<std::string, std::string> env{{"HOME", Folder}, {"XDG_RUNTIME_DIR", Folder}};
        if (X.Start({"dbus-daemon", "--session", "--nofork", "--address=" + SessionAddress}, env,
                    logFolder + "/dbus.log") <= 0)
            return;
        // Asking for the address starts the accessibility bus and its registry.
        XSession::WaitFor(
            [&] {
                const CommandResult r = X.Run("gdbus call -t 5 --address '" + SessionAddress +
                                              "' --dest org.a11y.Bus --object-path /org/a11y/bus "
                                              "--method org.a11y.Bus.GetAddress 2>/dev/null");
                if (r.ExitCode == 0)
                    Address = FirstString(r.Output);
                return !Address.empty();
            },
            15s, 250ms);
    }
    ~AccessibilityBus() {
        if (!Folder.empty()) {
            std::error_code ignored;
            fs::remove_all(Folder, ignored);
        }
    }

    bool Ok() const { return !Address.empty(); }
    // What a program needs to show itself on this bus.
    std::map<std::string, std::string> ProgramEnvironment() const {
        return {{"DBUS_SESSION_BUS_ADDRESS", SessionAddress}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
    }

    struct Node {
        std::string Bus, Path;
    };

    std::vector<Node> Children(const Node& node) const {
        std::vector<Node> children;
        const std::string out = Call(node, "org.a11y.atspi.Accessible.GetChildren");
        static const std::regex entry(R"(\('([^']+)', (?:objectpath )?'([^']+)'\))");
        for (auto m = std::sregex_iterator(out.begin(), out.end(), entry); m != std::sregex_iterator(); ++m)
            children.push_back({(*m)[1], (*m)[2]});
        return children;
    }
    std::string Name(const Node& node) const {
        return FirstString(Call(node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible Name"));
    }
    std::string Role(const Node& node) const {
        return FirstString(Call(node, "org.a11y.atspi.Accessible.GetRoleName"));
    }
    std::string Text(const Node& node) const {
        return FirstString(Call(node, "org.a11y.atspi.Text.GetText", "-- 0 -1"));
    }

    // The top-level windows of every program on the bus.
    std::vector<Node> Windows() const {
        std::vector<Node> windows;
        for (const Node& program : Children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"}))
            for (const Node& window : Children(program))
                windows.push_back(window);
        return windows;
    }

private:
    std::string Call(const Node& node, const std::string& method, const std::string& args = {}) const {
        const CommandResult r =
            X.Run("gdbus call -t 5 --address '" + Address + "' --dest '" + node.Bus + "' --object-path '" + node.Path +
                  "' --method " + method + " " + args + " 2>/dev/null");
        return r.ExitCode == 0 ? r.Output : std::string();
    }

    XSession& X;
    std::string Folder, SessionAddress, Address;
};

struct Notification {
    std::string Heading; // the label
    std::string Message; // the memo
};

// Texts of the shown window captioned "Vorda Alarm", if the bus has it.
std::optional<Notification> ReadNotification(const AccessibilityBus& bus) {
    for (const AccessibilityBus::Node& window : bus.Windows()) {
        if (bus.Name(window) != "Vorda Alarm")
            continue;
        Notification n;
        bool heading = false, message = false;
        for (const AccessibilityBus::Node& child : bus.Children(window)) {
            const std::string role = bus.Role(child);
            if (role == "label")
                n.Heading = bus.Name(child), heading = true;
            else if (role == "text")
                n.Message = bus.Text(child), message = true;
        }
        if (heading && message)
            return n;
    }
    return std::nullopt;
}

TDateTime UtcNow() {
    return UnixToDateTime(static_cast<std::int64_t>(std::time(nullptr)));
}

const char* const kCity = "Reykjav\xC3\xAD"
                          "k"; // no daylight saving: its clock is plain UTC + offset
const char16_t* const kMessage = u"Tea is ready \u2014 three cups\nSecond line";

// A whole settings file as the program writes it: the "Default" profile and one
// Large clock with slot 0 a ten-minute countdown that ran out a day ago.
std::string OverdueCountdownFile(const CityDef& city, AlarmDef& slot) {
    StoringFactory windows;
    Hooks().Factory = &windows;
    Items().DestroyAllItems();
    ThePrefs() = Prefs{};
    ThePrefs().AutoUpdateNext = UtcNow() + 30; // no update check during the test
    // The profile every started program has.
    Profiles().Clear();
    ThePrefs().ProfileCount = 1;
    Profiles().AddProfile("Default", 1);

    Vorda* clock = Items().CreateItem();
    clock->SetKind(3);
    clock->Category = CategoryOfKind(3);
    clock->SetCity(city);
    static_cast<StoringView*>(clock->Window.get())->MoveTo(100, 100);

    // Whole seconds, so the file holds the moment exactly.
    int year, month, day, hour, minute, second, msec;
    const TDateTime dayAgo = LocalFromUtc(city, false, UtcNow()) - 1;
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

    const std::string text = SettingsText();
    Items().DestroyAllItems();
    Profiles().Clear();
    Hooks().Factory = nullptr;
    return text;
}

TEST(AlarmsE2E, CountdownDueWhileOffFiresAtStartShowsCityTimeAndMessageAndIsSavedFinished) {
    LoadCities(VORDA_SOURCE_DIR "/data/cities.dat");
    const CityDef* city = FindCityByName(kCity);
    ASSERT_NE(city, nullptr) << "the shipped database has no " << kCity;

    XSession x;
    ASSERT_TRUE(x.Ok()) << "no X server with a tray";
    const std::string folder = XSession::FreshFolder("alarms-overdue");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok()) << "no accessibility bus; see " << folder << "/dbus.log";

    AlarmDef slot;
    fs::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini", std::ios::binary) << OverdueCountdownFile(*city, slot);

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    const TDateTime started = UtcNow();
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
    const TDateTime seen = UtcNow();
    EXPECT_NE(x.Run("xprop -id " + window + " _NET_WM_STATE").Output.find("_NET_WM_STATE_ABOVE"), std::string::npos)
        << "the alarm window is not on top";

    std::optional<Notification> shown;
    EXPECT_TRUE(XSession::WaitFor([&] { return (shown = ReadNotification(bus)).has_value(); }, 15s, 250ms))
        << "the alarm window's texts are not readable";
    const std::string shot = x.Screenshot("alarms-overdue-notification");
    if (shown) {
        // The clock's time in "hh:nn" at the moment it fired: some minute between start and sight.
        std::set<std::string> headings;
        for (TDateTime t = started - kOneMinute; t <= seen + kOneMinute; t += kOneMinute / 2)
            headings.insert(std::string(kCity) + " at " + TimeText(LocalFromUtc(*city, false, t), 1));
        EXPECT_TRUE(headings.count(shown->Heading)) << "heading \"" << shown->Heading << "\"; see " << shot;
        EXPECT_EQ(shown->Message, "Tea is ready \xE2\x80\x94 three cups\nSecond line") << "see " << shot;
    }

    // SIGTERM saves: the countdown is off and nothing else of the slot changed.
    x.Signal(vorda, SIGTERM);
    const std::optional<int> code = x.WaitExit(vorda, 15s);
    ASSERT_TRUE(code.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(*code, 0);

    std::ifstream file(folder + "/Vorda/vorda.ini", std::ios::binary);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_EQ(saved.str().find("AlwaysOnTop"), std::string::npos) << "\"Always on top\" was not put back";

    StoringFactory windows;
    Hooks().Factory = &windows;
    Items().DestroyAllItems();
    TokenReader in(saved.str());
    ReadSettings(in);
    ASSERT_EQ(Items().Count(), 1);
    const Vorda& clock = *Items()[0];
    EXPECT_EQ(clock.City, city);
    const AlarmDef& saved0 = clock.Alarms[0];
    EXPECT_FALSE(saved0.CountdownOn) << "the countdown was not switched off";
    EXPECT_EQ(saved0.DueTime, 0) << "a finished slot is due no more";
    AlarmDef finished = slot;
    finished.CountdownOn = false;
    finished.DueTime = 0;
    EXPECT_TRUE(saved0 == finished) << "the rest of the slot changed";
    for (int i = 1; i < kAlarmSlots; ++i)
        EXPECT_FALSE(clock.Alarms[i].InUse) << "slot " << i;
    Items().DestroyAllItems();
    Hooks().Factory = nullptr;
}

} // namespace
