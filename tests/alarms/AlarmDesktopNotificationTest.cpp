// The alarm notice together with the desktop's notification service: a
// stand-in service on a private session bus records what it is sent and
// sends what a real one would when the user acts on the notification.

#include "alarms/AlarmNotice.h"
#include "alarms/AlarmUiFixture.h"
#include "model/Alarms.h"
#include "platform/DesktopNotification.h"
#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace vorda {

namespace {

// One Notify call as it came over the bus, without the icon. The fields are in the order in which
// Notify fills them, which is not the order of its arguments.
struct NotifyCall {
    QString App, Summary, Body;
    uint Replaces = 0;
    QStringList Actions;
    QVariantMap Hints;
    int Timeout = -1;
};

// Plays the desktop's side. Qt exports the slots and signals under the interface named in the
// class info, so their names and argument types must match the notification standard.
class StandInNotifications final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    std::vector<NotifyCall> Calls;
    std::vector<uint> Closed; // CloseNotification calls
    // The id of the latest notification, on which the simulated user acts.
    uint LastId = 0;

    void UserClicksAction(const QString& key) {
        emit ActionInvoked(LastId, key);
        emit NotificationClosed(LastId, 2); // as services do after an action
    }

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout) {
        (void)icon;
        Calls.push_back({app, summary, body, replaces, actions, hints, timeout});
        // A replacing call keeps the id it names, as the standard asks. New ones get 40, 80 and so
        // on, so a program that assumed ids counting from 1 would fail.
        LastId = replaces != 0 ? replaces : LastId + 40;
        return LastId;
    }
    void CloseNotification(uint id) {
        Closed.push_back(id);
        // Reason 3 says that the program itself asked for the closing. A real service sends this
        // signal too, so the program has to bear it after its own request.
        emit NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString& actionKey);
};

class AlarmDesktopNotificationTest : public AlarmUiFixture {
protected:
    std::optional<PrivateSessionBus> Bus;
    std::optional<QDBusConnection> Service;
    StandInNotifications StandIn;
    bool WithService = true;

    void SetUp() override {
        AlarmUiFixture::SetUp();
        Bus.emplace();
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(Bus->Ok()) << "dbus-daemon is missing";
        // Replaces the way alarm windows are made, so that the notices talk to the private bus and
        // not to the user's desktop.
        Ui.AlarmWindow = [this](Item&) -> std::unique_ptr<AlarmWindowView> {
            return std::make_unique<AlarmNotice>(
                Settings, std::make_unique<DesktopNotification>(Bus->Connect(QStringLiteral("program"))));
        };
    }
    void StartService() {
        Service.emplace(Bus->Connect(QStringLiteral("service")));
        // The object is registered before the name, so whoever sees the name can already call the
        // object.
        ASSERT_TRUE(Service->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &StandIn,
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(Service->registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override {
        // The windows go first, as their notifications hold the program's connection. Then both
        // connections are dropped, and the bus they used is stopped last.
        for (int i = 0; i < List.Count(); ++i)
            List[i]->AlarmWindow.reset();
        Service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        Bus.reset();
        AlarmUiFixture::TearDown();
    }

    // The cast holds because the factories in these tests make nothing but AlarmNotice. The clock
    // must have fired, or there is no window.
    static AlarmNotice& WindowOf(Item& clock) { return static_cast<AlarmNotice&>(*clock.AlarmWindow); }
    // Sets off the first alarm of the given clock, or of a new one when none is given.
    Item& Fire(const std::u16string& message, Item* clock = nullptr) {
        Item& fired = clock ? *clock : NewClock();
        fired.Alarms[0].AlarmMsg = message;
        fired.Alarms[0].AlarmFile = "alarm1.wav";
        ShowAlarm(fired, 0);
        return fired;
    }
    bool Notified(size_t calls) {
        // Waits for at least that many calls and then asks for exactly that many, so a surplus
        // call that has arrived fails too.
        return RunEventsUntil([&] { return StandIn.Calls.size() >= calls; }) && StandIn.Calls.size() == calls;
    }
};

TEST_F(AlarmDesktopNotificationTest, AlarmGoesToTheDesktopWithItsMessageAndOneSound) {
    StartService();
    Item& clock = Fire(u"Tea & <cake>\nnow");
    // Checked before any waiting: the window does not depend on the service's answer.
    EXPECT_TRUE(WindowOf(clock).isVisible()) << "the window comes as before";
    ASSERT_TRUE(Notified(1));
    const NotifyCall& call = StandIn.Calls[0];
    EXPECT_EQ(call.App, "Vorda");
    EXPECT_EQ(call.Summary, "Greenwich at 09:30");
    EXPECT_EQ(call.Body, "Tea &amp; &lt;cake&gt;\nnow") << "plain text, escaped for services that read markup";
    EXPECT_EQ(call.Replaces, 0u);
    // The standard lists actions as pairs of key and caption; "default" is the key for a click on
    // the notification itself.
    EXPECT_EQ(call.Actions, (QStringList{"default", "Show Alarm"}));
    // Urgency 2 is the critical level, and the timeout of 0 below means that the notification does
    // not expire.
    EXPECT_EQ(call.Hints.value("urgency").toInt(), 2);
    EXPECT_TRUE(call.Hints.value("suppress-sound").toBool()) << "the sound plays once, from the program";
    EXPECT_EQ(call.Timeout, 0);
    EXPECT_EQ(Sounds.size(), 1u);

    // The clock's next alarm replaces it on the desktop.
    Fire(u"Second cup", &clock);
    ASSERT_TRUE(Notified(2));
    // LastId is still the first call's 40, since a replacing call keeps its id. Had the program
    // sent 0, LastId would now be 80 and the two would differ.
    EXPECT_EQ(StandIn.Calls[1].Replaces, StandIn.LastId);
    EXPECT_EQ(StandIn.Calls[1].Body, "Second cup");
}

// From under another window or from the task bar, the notification's action
// brings the window up with the focus on "OK"; the service's closing the
// notification after its action dismisses nothing.
TEST_F(AlarmDesktopNotificationTest, TheActionBringsTheWindowUp) {
    StartService();
    for (const bool minimized : {false, true}) {
        SCOPED_TRACE(minimized ? "minimised" : "under another window");
        StandIn.Calls.clear();
        Item& clock = Fire(u"Stand-up");
        ASSERT_TRUE(Notified(1));
        AlarmNotice& window = WindowOf(clock);
        QWidget other;
        other.show();
        other.activateWindow();
        // The other window has to be active first, or the notice's being active later would prove
        // nothing.
        ASSERT_TRUE(RunEventsUntil([&] { return other.isActiveWindow(); }));
        if (minimized) {
            window.showMinimized();
            ASSERT_TRUE(RunEventsUntil([&] { return window.isMinimized(); }));
        }

        StandIn.UserClicksAction(QStringLiteral("default"));
        EXPECT_TRUE(RunEventsUntil([&] { return window.isActiveWindow() && !window.isMinimized(); }))
            << "not brought up";
        EXPECT_EQ(QApplication::focusWidget(), window.OkButton);
        // The condition is never true, so the events run for the full 200 ms and a wrong dismissal
        // would have time to happen.
        RunEventsUntil([] { return false; }, 200); // the service's closing after the action arrives
        EXPECT_TRUE(window.isVisible()) << "a notification closed after its action dismisses nothing";
        EXPECT_TRUE(StandIn.Closed.empty());
    }
}

// Dismissing either one dismisses the other, however it is done.
TEST_F(AlarmDesktopNotificationTest, DismissingEitherDismissesBoth) {
    StartService();
    const struct {
        const char* Name;
        void (*Dismiss)(AlarmNotice&);
    } onWindow[] = {
        {"OK", [](AlarmNotice& w) { w.OkButton->click(); }},
        {"Snooze", [](AlarmNotice& w) { w.SnoozeButton->click(); }},
        {"the window manager's close", [](AlarmNotice& w) { w.close(); }},
    };
    for (const auto& c : onWindow) {
        SCOPED_TRACE(c.Name);
        StandIn.Calls.clear(), StandIn.Closed.clear();
        Item& clock = Fire(u"Call");
        ASSERT_TRUE(Notified(1));
        // Noted before the dismissal, to compare with the id the program asks to close.
        const uint id = StandIn.LastId;
        c.Dismiss(WindowOf(clock));
        // The window hides at once, while the request to close the notification has to cross the
        // bus and is waited for.
        EXPECT_FALSE(WindowOf(clock).isVisible());
        EXPECT_TRUE(RunEventsUntil([&] { return !StandIn.Closed.empty(); }));
        // Compares the whole list, so closing twice or closing another id fails.
        EXPECT_EQ(StandIn.Closed, std::vector<uint>{id});
    }

    const struct {
        const char* Name;
        uint Reason;
        bool Dismissed;
    } onDesktop[] = {{"dismissed by the user", 2, true}, {"expired", 1, false}};
    for (const auto& c : onDesktop) {
        SCOPED_TRACE(c.Name);
        StandIn.Calls.clear(), StandIn.Closed.clear();
        Item& clock = Fire(u"Call");
        ASSERT_TRUE(Notified(1));
        // Emitted without a CloseNotification call, as when the closing starts on the desktop.
        emit StandIn.NotificationClosed(StandIn.LastId, c.Reason);
        // A dismissal may take up to 5 seconds but ends the wait when it comes. For an expiry the
        // window should stay, so the short wait is used up in full.
        RunEventsUntil([&] { return !WindowOf(clock).isVisible(); }, c.Dismissed ? 5000 : 200);
        EXPECT_EQ(WindowOf(clock).isVisible(), !c.Dismissed);
        // After an expiry this dismisses the window that is still open. In neither case may the
        // program ask to close a notification that is already gone.
        WindowOf(clock).OkButton->click();
        RunEventsUntil([] { return false; }, 100);
        EXPECT_TRUE(StandIn.Closed.empty()) << "closed already on the desktop";
    }
}

// Without a service (no owner of the name, or no bus at all) the window alone, as before.
TEST_F(AlarmDesktopNotificationTest, WithoutAServiceTheWindowAlone) {
    for (const bool bus : {true, false}) {
        SCOPED_TRACE(bus ? "no service on the bus" : "no bus");
        if (!bus) {
            Ui.AlarmWindow = [this](Item&) -> std::unique_ptr<AlarmWindowView> {
                // No connection was made under this name, so Qt gives one that is not connected.
                // The new factory serves the second round, as the first needs the bus.
                return std::make_unique<AlarmNotice>(
                    Settings, std::make_unique<DesktopNotification>(QDBusConnection(QStringLiteral("none"))));
            };
        }
        Item& clock = Fire(u"Alone");
        AlarmNotice& window = WindowOf(clock);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.MessageView->toPlainText(), "Alone");
        // Gives a late error from the bus time to arrive, so the check after it shows that the
        // window outlives it.
        RunEventsUntil([] { return false; }, 200); // the bus's answer comes and changes nothing
        EXPECT_TRUE(window.isVisible());
        window.OkButton->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(Boxes->Notices().isEmpty());
    EXPECT_EQ(Sounds.size(), 3u); // start, stop, start
}

} // namespace

} // namespace vorda

#include "AlarmDesktopNotificationTest.moc"
