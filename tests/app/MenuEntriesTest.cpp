// Every entry of the tray menu and of each item menu does something: it shows
// a dialog, a box or a window, changes what the settings save, changes the
// item list or what an item shows, flips its own check, or hands an address
// to the open action.

#include "app/ProgramFixture.h"

#include "app/TrayApplication.h"
#include "base/NoteDef.h"
#include "feeds/FeedWindow.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "windows/ItemWindow.h"
#include "windows/LogoWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>

namespace vorda {

namespace {

class OpenRecorder final : public QObject {
    Q_OBJECT
public:
    OpenRecorder() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~OpenRecorder() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    int Opened = 0;
public slots:
    void Open(const QUrl&) { ++Opened; }
};

// Entries of a menu and its submenus, by objectName; separators left out.
void CollectEntries(QMenu* menu, QStringList& names) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            CollectEntries(action->menu(), names);
            continue;
        }
        names << action->objectName();
    }
}

// What the item windows show, as pictures.
QList<QImage> ItemPictures(const ItemList& items) {
    QList<QImage> pictures;
    for (int i = 0; i < items.Count(); ++i)
        if (auto* w = dynamic_cast<QWidget*>(items[i]->Window.get()))
            pictures << w->grab().toImage();
    return pictures;
}

QList<QPointer<FeedWindow>> FeedWindows(const ItemList& items) {
    QList<QPointer<FeedWindow>> tiles;
    for (int i = 0; i < items.Count(); ++i)
        if (auto* tile = dynamic_cast<FeedWindow*>(items[i]->Window.get()))
            tiles << tile;
    return tiles;
}

QSet<QWidget*> VisibleWindows() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown.insert(w);
    return shown;
}

class MenuEntriesTest : public ProgramTest {
protected:
    OpenRecorder Opens;
    // Feeds fetch from here; a fetch is something an entry does too.
    LoopbackHttpServer FeedServer{[](const std::string&) {
        return LoopbackHttpServer::Fixed("HTTP/1.0 200 OK\r\n\r\n<rss><channel><title>T</title></channel></rss>");
    }};

    // Runs an entry after every window the last one opened was closed; true when something happened.
    bool DoesSomething(QAction* entry) {
        for (QWidget* w : VisibleWindows())
            if (!dynamic_cast<ItemWindow*>(w))
                w->close();
        Vorda->Preferences.Changed = false;
        const int dialogs = Dialogs.Shown();
        const qsizetype boxes = Boxes.Notices().size() + Boxes.Questions().size();
        const int opened = Opens.Opened;
        const int items = Vorda->Items.Count();
        const bool checked = entry->isChecked();
        const QSet<QWidget*> before = VisibleWindows();
        const QList<QImage> shown = ItemPictures(Vorda->Items);
        const size_t fetches = FeedServer.Requests().size();
        const QList<QPointer<FeedWindow>> tiles = FeedWindows(Vorda->Items);
        QGuiApplication::clipboard()->clear();
        entry->trigger();
        // An entry that started a fetch: its request reaches the server.
        const auto fetching = [&] {
            for (const QPointer<FeedWindow>& tile : tiles)
                if (tile && tile->StatusStrip->text() == QStringLiteral("Opening connection..."))
                    return true;
            return false;
        };
        if (fetching())
            RunEventsUntil([&] { return FeedServer.Requests().size() != fetches; }, 5000);
        return Vorda->Preferences.Changed || Dialogs.Shown() != dialogs ||
               Boxes.Notices().size() + Boxes.Questions().size() != boxes || Opens.Opened != opened ||
               Vorda->Items.Count() != items || entry->isChecked() != checked || VisibleWindows() != before ||
               (Vorda->Items.Count() == items && ItemPictures(Vorda->Items) != shown) ||
               FeedServer.Requests().size() != fetches || !QGuiApplication::clipboard()->text().isEmpty();
    }
};

TEST_F(MenuEntriesTest, NoTrayMenuEntryIsANoOp) {
    QStringList names;
    CollectEntries(Vorda->Tray.TrayMenu, names);
    ASSERT_GT(names.size(), 15);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(name.isEmpty()) << "every entry has an objectName";
        if (name == QStringLiteral("ExitAction"))
            continue; // ends the program: the end-to-end tests cover it
        QAction* entry = Vorda->Tray.TrayMenu->findChild<QAction*>(name);
        ASSERT_NE(entry, nullptr);
        if (!entry->isEnabled())
            continue; // "Delete Profile" without a profile, say
        EXPECT_TRUE(DoesSomething(entry));
    }
}

TEST_F(MenuEntriesTest, NoItemMenuEntryIsANoOp) {
    // One item of each category; each entry runs on a fresh item, since a size
    // entry replaces the window and Delete removes the item.
    const struct {
        const char* What;
        std::function<Item*()> Make;
    } kinds[] = {
        {"clock",
         [this] {
             return CreateClocks(Vorda->Items, nullptr, {&Cities.City(0)}, 100, 100,
                                 [](const std::string&) { return true; });
         }},
        {"feed",
         [this] {
             return CreateFeed(Vorda->Items, nullptr, "http://" + FeedServer.HostPort() + "/feed.xml", 300, 100);
         }},
        {"rate", [this] { return CreateRate(Vorda->Items, nullptr, "EUR", "USD", 1.0f, 500, 100); }},
        {"logo",
         [this] {
             Item* logo = Vorda->Items.CreateItem();
             logo->SetKind(ItemKind::Logo);
             return logo;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        Item* item = kind.Make();
        ASSERT_NE(item, nullptr);
        auto* window = dynamic_cast<ItemWindow*>(item->Window.get());
        ASSERT_NE(window, nullptr);
        QStringList names;
        CollectEntries(window->DefaultMenu.Get(), names);
        window->AddNote(NoteDef{u"note", {}, 0xffffff});
        CollectEntries(window->NoteMenu.Get(), names);
        Vorda->Items.DestroyAllItems();
        ASSERT_GT(names.size(), 5);
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_FALSE(name.isEmpty()) << "every entry has an objectName";
            Item* fresh = kind.Make();
            auto* w = dynamic_cast<ItemWindow*>(fresh->Window.get());
            w->AddNote(NoteDef{u"note", {}, 0xffffff});
            w->CurrentNote = w->Notes.front();
            w->PrepareMenu();
            // A new feed fetches at once: let that fetch end first.
            if (auto* tile = dynamic_cast<FeedWindow*>(w)) {
                ASSERT_TRUE(RunEventsUntil([&] { return !tile->Body.empty(); }, 5000));
            }
            QAction* entry = w->Action(name.toLatin1().constData());
            ASSERT_NE(entry, nullptr);
            if (entry->isEnabled()) {
                EXPECT_TRUE(DoesSomething(entry));
            }
            Vorda->Items.DestroyAllItems();
        }
    }
}

} // namespace

} // namespace vorda

#include "MenuEntriesTest.moc"
