// The real program on a German desktop: under LANG=de_DE.UTF-8 a clock shows its date and alarm
// strip in German, the tray menu shows the German texts, and a dialog of the toolkit (the
// confirmation box's buttons) speaks German too. Read over the accessibility bus, as a screen reader does: a menu is no
// window of the program there, so its entries are read as they take the focus.

#include "ProfileMenu.h"
#include "support/AccessibilityBus.h"
#include "support/ProgramFiles.h"
#include "support/XSession.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace vorda {

using namespace std::chrono_literals;

namespace {

// Listens on the accessibility bus for widgets taking the focus, as a screen reader does
// (programs only send the events someone asked the registry for).
class FocusWatch : public QObject {
    Q_OBJECT
public:
    explicit FocusWatch(const std::string& address)
        : Bus(QDBusConnection::connectToBus(QString::fromStdString(address), QStringLiteral("focus-watch"))) {
        Bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                    this, SLOT(StateChanged(QDBusMessage)));
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        request << QStringLiteral("object:state-changed:focused") << QStringList() << QString();
        if (Bus.call(request).type() == QDBusMessage::ErrorMessage) {
            request.setArguments({QStringLiteral("object:state-changed:focused")});
            Bus.call(request);
        }
    }
    ~FocusWatch() override { QDBusConnection::disconnectFromBus(QStringLiteral("focus-watch")); }

    // The widgets that took the focus since the last call.
    std::vector<AccessibilityBus::Node> Take() {
        QCoreApplication::processEvents();
        return std::exchange(Focused, {});
    }

private slots:
    void StateChanged(const QDBusMessage& message) {
        const QList<QVariant> args = message.arguments();
        if (args.size() >= 2 && args[0].toString() == QLatin1String("focused") && args[1].toInt() == 1)
            Focused.push_back({message.service().toStdString(), message.path().toStdString()});
    }

private:
    QDBusConnection Bus;
    std::vector<AccessibilityBus::Node> Focused;
};

std::string Listed(const std::set<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += "\"" + name + "\" ";
    return list;
}

bool Shows(const std::set<std::string>& names, std::initializer_list<const char*> wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const char* name) { return names.count(name) > 0; });
}

TEST(TranslationE2E, GermanDesktopGetsTheGermanTrayMenuAndToolkitDialogs) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication events(argc, argv);
    XSession x;
    ASSERT_TRUE(x.Ok());
    const std::string folder = XSession::FreshFolder("translation");
    AccessibilityBus bus(x, folder);
    ASSERT_TRUE(bus.Ok());
    FocusWatch focus(bus.AccessibilityAddress());
    std::filesystem::create_directories(folder + "/Vorda");
    std::ofstream(folder + "/Vorda/vorda.ini")
        << "ProfileCount  2\nProfile \"Default\" 1\nProfile \"Work\" 2\nCurrProfile \"Work\"\n"
           "New \"Large\"\n X  300\n Y  200\n City  \"Tokyo\"\nEnd\n";

    std::map<std::string, std::string> env = bus.ProgramEnvironment();
    env["APPDATA"] = folder;
    env["HOME"] = folder;
    env["LANG"] = "de_DE.UTF-8";
    env["LANGUAGE"] = "de";
    env["LC_ALL"] = "";
    env["LC_MESSAGES"] = "";
    const pid_t vorda = x.Start({VORDA_PROGRAM}, env, folder + "/vorda.log");
    ASSERT_TRUE(XSession::WaitFor([&] { return !x.VisibleWindows("vorda").empty() && x.TrayIconOf("vorda"); }, 20s));

    // The clock's date in German words and order, and its alarm strip.
    std::set<std::string> face;
    const std::regex germanDate("(Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag|Sonntag), [0-9]+\\. "
                                "(Januar|Februar|M\xC3\xA4rz|April|Mai|Juni|Juli|August|September|Oktober|November|"
                                "Dezember)");
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            face.clear();
            for (const AccessibilityBus::Node& window : bus.Windows(vorda))
                for (const AccessibilityBus::Node& n : bus.Descendants(window, 3))
                    face.insert(bus.Name(n));
            return face.count("Kein Alarm") > 0 && std::any_of(face.begin(), face.end(), [&](const std::string& shown) {
                       return std::regex_match(shown, germanDate);
                   });
        },
        15s))
        << "the clock is not in German: " << Listed(face);

    // Up from the bottom through every entry of the menu.
    std::set<std::string> entries;
    EXPECT_TRUE(FromTrayMenu(x, "Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up",
                             [&] {
                                 for (const AccessibilityBus::Node& n : focus.Take())
                                     entries.insert(bus.Name(n));
                                 return Shows(entries, {"Info", "Immer im Vordergrund", "Zeitabgleich", "Profil",
                                                        "Alle ausblenden", "Beenden"});
                             }))
        << "the tray menu is not in German: " << Listed(entries);
    EXPECT_EQ(entries.count("Exit"), 0u);
    x.Screenshot("translation-tray-menu");
    x.Run("xdotool key Escape Escape Escape");

    // "Delete Profile" (after the two profiles and "Add Profile") asks first, in a box whose buttons are the
    // toolkit's.
    std::set<std::string> shown;
    EXPECT_TRUE(FromProfileMenu(x, "Down Down Down Return",
                                [&] {
                                    for (const AccessibilityBus::Node& window : bus.Windows(vorda))
                                        for (const AccessibilityBus::Node& n : bus.Descendants(window, 3))
                                            shown.insert(bus.Name(n));
                                    return Shows(shown, {"OK", "Abbrechen"});
                                }))
        << "the toolkit's buttons are not in German: " << Listed(shown);
    x.Screenshot("translation-toolkit-box");
    x.Run("xdotool key Escape");

    x.Signal(vorda, SIGTERM);
    EXPECT_EQ(x.WaitExit(vorda, 10s), 0);
}

} // namespace

} // namespace vorda

#include "translation_e2e.moc"
