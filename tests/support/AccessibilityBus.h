#pragma once

// A session bus of a test's own with the accessibility bus behind it, so a
// program's widgets can be read and pressed from outside the way a screen
// reader does. Needs dbus-daemon, at-spi2-core and gdbus.

#include "support/XSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace vorda {

// The first string literal of a value gdbus prints, with its escapes undone.
inline std::string FirstString(const std::string& printed) {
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

// Its folder is short on purpose: socket paths have a small limit.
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
            std::chrono::seconds(15), std::chrono::milliseconds(250));
    }
    ~AccessibilityBus() {
        if (!Folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(Folder, ignored);
        }
    }

    bool Ok() const { return !Address.empty(); }
    // The accessibility bus itself, for a listener of its own.
    const std::string& AccessibilityAddress() const { return Address; }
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
    std::string Description(const Node& node) const {
        return FirstString(Call(node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible Description"));
    }
    // The names of the labels that name the node (its "labelled by" relation: a buddy label).
    std::vector<std::string> LabelledBy(const Node& node) const {
        constexpr int kLabelledBy = 2; // AT-SPI's relation type
        std::vector<std::string> names;
        const std::string out = Call(node, "org.a11y.atspi.Accessible.GetRelationSet");
        static const std::regex relation(R"(\(uint32 (\d+), \[([^\]]*)\]\))");
        static const std::regex target(R"(\('([^']+)', (?:objectpath )?'([^']+)'\))");
        for (auto r = std::sregex_iterator(out.begin(), out.end(), relation); r != std::sregex_iterator(); ++r) {
            if (std::stoi((*r)[1]) != kLabelledBy)
                continue;
            const std::string targets = (*r)[2];
            for (auto t = std::sregex_iterator(targets.begin(), targets.end(), target); t != std::sregex_iterator();
                 ++t)
                names.push_back(Name({(*t)[1], (*t)[2]}));
        }
        return names;
    }
    std::string Role(const Node& node) const {
        return FirstString(Call(node, "org.a11y.atspi.Accessible.GetRoleName"));
    }
    std::string Text(const Node& node) const {
        return FirstString(Call(node, "org.a11y.atspi.Text.GetText", "-- 0 -1"));
    }

    // Runs the widget's first action (a button's or a check box's press).
    bool Press(const Node& node) const {
        return Call(node, "org.a11y.atspi.Action.DoAction", "0").find("true") != std::string::npos;
    }

    // The node and everything below it, depth first, at most maxDepth levels down.
    std::vector<Node> Descendants(const Node& node, int maxDepth = 8) const {
        std::vector<Node> all{node};
        if (maxDepth > 0)
            for (const Node& child : Children(node))
                for (Node& n : Descendants(child, maxDepth - 1))
                    all.push_back(std::move(n));
        return all;
    }
    // The first node below top with that role and name.
    std::optional<Node> Find(const Node& top, const std::string& role, const std::string& name) const {
        for (const Node& n : Descendants(top))
            if (Role(n) == role && Name(n) == name)
                return n;
        return std::nullopt;
    }

    // The top-level windows of every program on the bus, or of the one with that process id.
    // (Programs on one X display share one bus: a second one would take over the display's.)
    std::vector<Node> Windows(pid_t process = 0) const {
        std::vector<Node> windows;
        for (const Node& program : Children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
            if (process != 0 && ProcessOf(program) != process)
                continue;
            for (const Node& window : Children(program))
                windows.push_back(window);
        }
        return windows;
    }
    // The process behind a program's node; 0 when unknown.
    pid_t ProcessOf(const Node& program) const {
        const std::string out = Call({"org.freedesktop.DBus", "/org/freedesktop/DBus"},
                                     "org.freedesktop.DBus.GetConnectionUnixProcessID", "'" + program.Bus + "'");
        static const std::regex number(R"((\d+),?\))"); // "(uint32 1234,)"
        std::smatch m;
        return std::regex_search(out, m, number) ? static_cast<pid_t>(std::stol(m[1])) : 0;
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

} // namespace vorda
