/*
 * Checks what item windows have in common: menus, format, transparency, dragging with snapping,
 * the place kept for the item, font fitting and strips, and also which windows the maker builds.
 * Tests of the window alone construct an ItemWindow directly or use Window(), which adds a label
 * to drag by. Tests of what is stored attach Ui to List, let an Item make its window and compare
 * the two. Settings.Changed is the shared sign that something worth saving was changed. The static
 * overrides outlast a window and have to be taken back.
 */
#include "windows/ItemWindow.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/Captions.h"
#include "platform/MessageBox.h"
#include "support/TestItemUi.h"
#include "windows/GradientPanel.h"
#include "windows/ItemWindowMaker.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

#include <memory>

namespace vorda {

namespace {

class ItemWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override { ItemWindow::OverrideTransparencyAvailable(true); }
    void TearDown() override {
        ItemWindow::OverrideTransparencyAvailable(std::nullopt);
        FlushDeletes();
    }

    // A window with one content label wired to the drag handlers.
    std::unique_ptr<ItemWindow> Window(int left, int top, int width = 100, int height = 50) {
        auto w = std::make_unique<ItemWindow>(Settings);
        w->resize(width, height);
        w->move(left, top);
        auto* content = new QLabel(w.get());
        content->setObjectName(QStringLiteral("Content"));
        // Covers the whole window, so any point a test grips inside it lands on the label. The
        // window is its parent and deletes it.
        content->setGeometry(0, 0, width, height);
        w->Wire(content, true, false, false);
        return w;
    }
    static QWidget* Content(ItemWindow& w) { return w.findChild<QWidget*>(QStringLiteral("Content")); }

    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ItemWindowMaker Maker{Settings};
    TestItemUi Ui{&Maker};
};

TEST_F(ItemWindowTest, Construction_DesignSizeFormatOneAndHiddenLabelEntry) {
    ItemWindow w{Settings};
    EXPECT_EQ(w.size(), QSize(500, 301));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::Tool);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.Format(), 1);
    EXPECT_EQ(w.Transparency(), 0);
    EXPECT_EQ(w.DefaultMenu, w.ClockMenu);
}

// In the expected captions "-" stands for a separator and a leading "*" for a checked entry: a new
// window has format 1 and transparency 0, hence "*24 Hour" and "*Off". The rate menu's
// transparency has no entry checked at that level.
TEST_F(ItemWindowTest, Menus_CaptionsOrderAndChecks) {
    ItemWindow w{Settings};
    const struct {
        const char* Menu;
        QStringList Captions;
    } cases[] = {
        {"ClockMenu",
         {"About", "Help", "-", "Create", "Attach note", "When the time is..", "-", "Set City", "Set Color",
          "Set Alarm", "Set Skin", "Set Format", "Set Transparency", "*Show City", "-", "Delete", "-", "Copy Time"}},
        {"FeedMenu",
         {"About", "Help", "-", "Create", "Set Feed", "Set Color", "Set Skin", "Set Font", "Set Transparency",
          "Show content", "-", "Delete"}},
        {"NoteMenu",
         {"Edit this note", "Delete this note", "-", "Set Font", "Set Color", "-", "Attach note", "Delete all notes"}},
        {"RateMenu",
         {"About", "Help", "-", "Create", "Set Currencies", "Set Color", "Set Transparency", "-", "Delete"}},
        {"ClockSkin", {"Small", "Medium", "Large", "XLarge", "XXLarge"}},
        {"ClockFormat", {"*24 Hour", "24 Hour / Seconds", "12 Hour"}},
        {"ClockTransparency", {"*Off", "Low", "Medium", "High"}},
        {"FeedTransparency", {"*Off", "Low", "Medium", "High"}},
        {"RateTransparency", {"Off", "Low", "Medium", "High"}},
        {"FeedSkin", {"Medium", "Large", "XLarge"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Menu);
        ASSERT_NE(w.Submenu(c.Menu), nullptr);
        EXPECT_EQ(Captions(w.Submenu(c.Menu)), c.Captions);
    }
}

TEST_F(ItemWindowTest, Menus_BuiltOnFirstUseWithTheStateSetBefore) {
    ItemViewPtr view = Maker.CreateWindow(ItemKind::Large);
    auto* w = static_cast<ItemWindow*>(view.get());
    w->SetFormat(2);
    w->SetTransparency(2, false);
    // Setting the state must not build a menu yet. The first call of Action below does, and the
    // menu then has to show the format and transparency set before it existed.
    EXPECT_TRUE(w->findChildren<QMenu*>().isEmpty());

    EXPECT_TRUE(w->Action("Format24HourSeconds")->isChecked());
    EXPECT_FALSE(w->Action("Format24Hour")->isChecked());
    EXPECT_TRUE(w->Action("ClockTransparencyMedium")->isChecked());
    // This check comes from the kind the window was made for, not from a setter.
    EXPECT_TRUE(w->Action("SkinLarge")->isChecked());
    EXPECT_TRUE(w->Action("ClockShowCity")->isChecked());
    EXPECT_EQ(w->Submenu("ClockColour")->actions().size(), kColourSchemeCount);
    EXPECT_EQ(w->DefaultMenu, w->ClockMenu);
    // a clock never builds the menus of the other kinds
    EXPECT_EQ(w->findChild<QMenu*>(QStringLiteral("FeedMenu")), nullptr);
    EXPECT_EQ(w->findChild<QMenu*>(QStringLiteral("RateMenu")), nullptr);
    EXPECT_EQ(w->findChild<QMenu*>(QStringLiteral("NoteMenu")), nullptr);
}

TEST_F(ItemWindowTest, ColourMenu_OneEntryPerSchemeWithTagAndSwatch) {
    ItemWindow w{Settings};
    QMenu* colours = w.Submenu("ClockColour");
    // A plain ItemWindow, unlike one from the maker for a clock, has its colour menu filled by an
    // explicit call.
    w.BuildColourMenu(colours);
    ASSERT_EQ(colours->actions().size(), kColourSchemeCount);
    for (int i = 0; i < kColourSchemeCount; ++i) {
        SCOPED_TRACE(i);
        const QAction* entry = colours->actions()[i];
        EXPECT_EQ(PlainCaption(entry->text()).toStdString(), ColourSchemes[i].Name);
        // The tag equals the entry's index in ColourSchemes, so entry and scheme must keep the
        // same order.
        EXPECT_EQ(entry->data().toInt(), i);
        EXPECT_FALSE(entry->icon().isNull());
    }
}

TEST_F(ItemWindowTest, ChooseColour_AppliesSchemeToOwnerAndMarksChange) {
    List.SetUi(&Ui);
    Item item{List};
    item.SetKind(ItemKind::Large);
    auto* w = static_cast<ItemWindow*>(item.Window.get());
    QMenu* colours = w->Submenu("ClockColour");
    // Filled only if still empty, so that each scheme has one entry and index 7 means scheme 7.
    if (colours->actions().isEmpty())
        w->BuildColourMenu(colours);
    colours->actions()[7]->trigger();
    EXPECT_EQ(item.Colours.Name, "Ame");
    // The colour goes to the item and not just to its window, and the change is marked for saving.
    EXPECT_TRUE(Settings.Changed);
    List.SetUi(nullptr);
}

TEST_F(ItemWindowTest, Format_ChecksExactlyOneAndCycleWraps) {
    ItemWindow w{Settings};
    const char* entries[] = {"Format24Hour", "Format24HourSeconds", "Format12Hour"};
    // The order follows from the start at 1: the first step gives 2, the next 3, and the third
    // wraps to 1. Format n checks entry n - 1 and no other.
    for (int format : {2, 3, 1}) {
        SCOPED_TRACE(format);
        w.CycleFormat();
        EXPECT_EQ(w.Format(), format);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Action(entries[i])->isChecked(), i == format - 1);
    }
    EXPECT_TRUE(Settings.Changed);
}

TEST_F(ItemWindowTest, Transparency_LevelsGiveOpacityAndChecks) {
    ItemWindow w{Settings};
    // Level 0 comes last, so that Off has to undo an earlier level and does not pass merely
    // because the window began opaque.
    const struct {
        const char* Entry;
        int Level;
        int Alpha;
    } cases[] = {{"ClockTransparencyHigh", 3, 64},
                 {"FeedTransparencyMedium", 2, 128},
                 {"ClockTransparencyLow", 1, 192},
                 {"ClockTransparencyOff", 0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        w.Action(c.Entry)->trigger();
        EXPECT_EQ(w.Transparency(), c.Level);
        // The opacity is a fraction, so it is scaled back to 0..255. The tolerance lets a rounding
        // difference through, such as 191.5 for 192, but not a whole step such as 191.
        EXPECT_NEAR(w.windowOpacity() * 255, c.Alpha, 0.6);
        const char* clock[] = {"ClockTransparencyOff", "ClockTransparencyLow", "ClockTransparencyMedium",
                               "ClockTransparencyHigh"};
        const char* feed[] = {"FeedTransparencyOff", "FeedTransparencyLow", "FeedTransparencyMedium",
                              "FeedTransparencyHigh"};
        // Clock and feed menus show the same level, whichever of them was used: choosing
        // FeedTransparencyMedium must check entry 2 in both.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.Action(clock[i])->isChecked(), i == c.Level);
            EXPECT_EQ(w.Action(feed[i])->isChecked(), i == c.Level);
        }
    }
}

TEST_F(ItemWindowTest, Transparency_UnavailableHidesMenusAndStoresNothing) {
    // Set before the window is made and in place of the true from SetUp; TearDown removes it.
    ItemWindow::OverrideTransparencyAvailable(false);
    ItemWindow w{Settings};
    // menuAction() is the submenu's entry in its parent menu, so hiding it takes the whole submenu
    // away. The rate menu keeps its entry.
    EXPECT_FALSE(w.Submenu("ClockTransparency")->menuAction()->isVisible());
    EXPECT_FALSE(w.Submenu("FeedTransparency")->menuAction()->isVisible());
    EXPECT_TRUE(w.Submenu("RateTransparency")->menuAction()->isVisible());
    w.SetTransparency(2, true);
    // The level is refused altogether and not just left without effect, so it cannot be saved from
    // here.
    EXPECT_EQ(w.Transparency(), 0);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}

TEST_F(ItemWindowTest, Drag_SnapsToDesktopEdgeAtNineNotTen) {
    // An edge up to nine pixels away on either side is drawn to the desktop's edge at 0; at ten
    // the window stays where it was dragged.
    for (const auto& [proposedLeft, expectedLeft] : {std::pair{9, 0}, {10, 10}, {-9, 0}}) {
        SCOPED_TRACE(proposedLeft);
        auto w = Window(100, 100);
        // The grip is 5 pixels inside the window on both axes, so the target is the wanted corner
        // plus 5. Vertically 125 - 5 = 120 is too far from an edge to snap.
        Drag(Content(*w), {105, 105}, {proposedLeft + 5, 125});
        EXPECT_EQ(w->pos(), QPoint(expectedLeft, 120));
        EXPECT_TRUE(Settings.Changed);
    }
}

TEST_F(ItemWindowTest, Drag_SnapsAgainstAnotherWindowWithTopsAligned) {
    // Must stay alive during the drag, since snapping looks at the windows that exist. Neither
    // window is shown, so being visible is not required.
    auto other = Window(300, 300);
    auto w = Window(500, 500);
    // The other window spans 300 to 400. Dropped at 405, 305 the left edge is 5 from its right
    // edge and the top 5 below its top, so both snap and give 400, 300.
    Drag(Content(*w), {505, 505}, {405 + 5, 305 + 5});
    EXPECT_EQ(w->pos(), QPoint(400, 300));
}

// A mere click must not count as a change, or every click on a window would cause the settings to
// be saved.
TEST_F(ItemWindowTest, Drag_PressAndReleaseWithoutMovementMarksNothing) {
    auto w = Window(100, 100);
    Drag(Content(*w), {105, 105}, {105, 105});
    EXPECT_EQ(w->pos(), QPoint(100, 100));
    EXPECT_FALSE(Settings.Changed);
    EXPECT_FALSE(w->Dragging);
}

TEST_F(ItemWindowTest, Drag_RightButtonMenuEndsTheDrag) {
    auto w = Window(100, 100);
    QWidget* content = Content(*w);
    // A press of the right button starts a drag as well, so the menu that follows has to end it.
    SendMouse(content, QEvent::MouseButtonPress, {105, 105}, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(w->Dragging);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 105));
    QCoreApplication::sendEvent(content, &menuEvent);
    EXPECT_TRUE(w->ClockMenu->isVisible());
    EXPECT_FALSE(w->Dragging);
    // The open menu can swallow the release of the button. If the drag were still on, this move by
    // 100 pixels would pull the window along.
    SendMouse(content, QEvent::MouseMove, {205, 205}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w->pos(), QPoint(100, 100));
    // An open popup would take the input meant for later tests.
    w->ClockMenu->hide();
}

TEST_F(ItemWindowTest, Drag_ShiftMovesTheGroupAndSnapsItsRightEdge) {
    const int desktopWidth = ItemWindow::DesktopSize().width();
    auto a = Window(3, 100);
    auto b = Window(desktopWidth - 110, 200);
    // The group spans 3 .. desktop - 10; a step of 4 brings its right edge within 6 of the desktop's.
    Drag(Content(*a), {10, 110}, {14, 110}, Qt::ShiftModifier);
    // After the step of 4 the right edge is at desktop - 6 and snaps over the remaining 6, so the
    // whole group moves by 10.
    EXPECT_EQ(b->x() + b->width(), desktopWidth);
    // 3 + 4 + 6 = 13. The left edge, at 7 after the step, is within snapping distance of 0 too,
    // but the right edge decides, and both windows move equally so that their distance is kept.
    EXPECT_EQ(a->x(), 13);
    EXPECT_EQ(a->y(), 100);
    EXPECT_EQ(b->y(), 200);
}

// A place no screen shows: the window is shown on a screen, the item keeps the chosen
// place (so it is saved and the window goes back when the screen returns) until the
// user moves it; a move the window manager makes chooses nothing.
TEST_F(ItemWindowTest, Place_OffScreenIsShownOnScreenAndTheChosenPlaceKept) {
    List.SetUi(&Ui);
    Item item{List};
    item.SetKind(ItemKind::Large);
    auto* w = static_cast<ItemWindow*>(item.Window.get());
    const QSize desktop = ItemWindow::DesktopSize();
    item.MoveTo(desktop.width() + 500, 40);
    item.UpdateAndShow();
    // Only the axis that is off the screen is corrected: x goes back until the right edge meets
    // the desktop's, y stays 40.
    EXPECT_EQ(w->pos(), QPoint(desktop.width() - w->width(), 40));
    EXPECT_EQ(item.Left, desktop.width() + 500);
    EXPECT_EQ(w->Left(), desktop.width() + 500) << "a rebuilt window would start from the shown place";
    // Placing the item above may have set the flag; cleared, it tells whether the steps below
    // count as a change by the user.
    Settings.Changed = false;

    ItemWindow::FitAllOnScreens(); // the screens changed, this one still is not there
    w->move(12, 34);               // the window manager moved it
    // Delivers the move events still waiting, so that a wrong reaction to them would happen before
    // the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(item.Left, desktop.width() + 500);
    EXPECT_EQ(item.Top, 40);
    EXPECT_FALSE(Settings.Changed);

    // A place that is on the screen is shown as it is.
    item.MoveTo(100, 200);
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    // Off the screen again, so that the drag starts from a window shown elsewhere than at its
    // item's place.
    item.MoveTo(desktop.width() + 500, 40);
    // The user drags it: that place is the item's.
    QWidget* content = w->childAt(5, 5);
    ASSERT_NE(content, nullptr);
    const QPoint grip = w->mapToGlobal(QPoint(5, 5));
    Drag(content, grip, grip + QPoint(-200, 100));
    // The drag counts from the shown place, desktop - width, and not from the chosen desktop +
    // 500. Moved by -200 and 100, the item ends at desktop - width - 200 and at 40 + 100 = 140.
    EXPECT_EQ(item.Left, desktop.width() - w->width() - 200);
    EXPECT_EQ(item.Top, 140);
    EXPECT_TRUE(Settings.Changed);
    List.SetUi(nullptr);
}

// Where the platform neither places windows nor says where they are, a drag moves
// nothing and the places read from the settings stay the item's.
TEST_F(ItemWindowTest, Place_UnknownPositionsAreNeverTakenFromTheWindow) {
    // Static like the transparency override, but TearDown does not reset it, so the test does so
    // itself at its end.
    ItemWindow::OverridePositionsKnown(false);
    List.SetUi(&Ui);
    Item item{List};
    item.SetKind(ItemKind::Large);
    auto* w = static_cast<ItemWindow*>(item.Window.get());
    item.MoveTo(300, 200);
    w->move(0, 0); // where the compositor put it, as the toolkit reports it
    QWidget* content = w->childAt(5, 5);
    ASSERT_NE(content, nullptr);
    // The pointer travels 55 and 65 pixels, far more than a click. Even so neither the item nor
    // the window's remembered place may change, as 0, 0 is not a real position.
    Drag(content, {5, 5}, {60, 70});
    EXPECT_EQ(item.Left, 300);
    EXPECT_EQ(item.Top, 200);
    EXPECT_EQ(w->Left(), 300);
    EXPECT_FALSE(Settings.Changed);
    ItemWindow::OverridePositionsKnown(std::nullopt);
    List.SetUi(nullptr);
}

TEST_F(ItemWindowTest, Panel_GradientColumnsAndSolidFill) {
    ItemWindow w{Settings};
    // Done before a panel is made, because the panel takes its width from the window and the
    // expected colours depend on it.
    w.resize(100, 50);
    const struct {
        std::uint32_t Start, End;
        int Column;
        // Each channel goes from start to end by column / width, cut to a whole number: 255 * 50 /
        // 100 = 127.5 gives 0x7F and 255 * 99 / 100 = 252.45 gives 0xFC. The end colour itself is
        // therefore not reached in the last column.
        QRgb Expected;
    } cases[] = {{0x000000, 0xFFFFFF, 50, 0x7F7F7F},
                 {0x000000, 0xFFFFFF, 0, 0x000000},
                 {0x000000, 0xFFFFFF, 99, 0xFCFCFC},
                 {0xFF0000, 0x0000FF, 50, 0x7F007F},
                 {0x29D729, 0x29D729, 70, 0x29D729}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Column);
        GradientPanel panel(&w, 20, QStringLiteral("Arial"), false, false);
        EXPECT_EQ(panel.width(), 100);
        panel.SetColours(c.Start, c.End);
        const QImage image = panel.grab().toImage();
        EXPECT_EQ(image.pixel(c.Column, 10) & 0xFFFFFF, c.Expected);
    }
}

TEST_F(ItemWindowTest, FitFontSize_LargestSizeAtWhichALabelOfTheTextFitsTheBox) {
    ItemWindow w{Settings};
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // The text as a label beside the box shows it, at a point size.
    const auto labelSize = [&](const QString& text, int size) {
        // The label gets a parent because adjustSize() limits a top-level window by the size of
        // the screen, which would falsify the measure of a long text.
        QWidget holder;
        QLabel label(text, &holder);
        QFont f = font;
        f.setPointSize(size);
        label.setFont(f);
        label.adjustSize();
        return label.size();
    };
    const struct {
        const char* Text;
        int Width, Height;
    } boxes[] = {{"Kyoto, Japan", 172, 20}, {"Rio de Janeiro, Brazil", 120, 30}, {"Kyoto, Japan", 172, 40}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.Text);
        const QString text = QString::fromLatin1(box.Text);
        const int fitted = w.FitFontSize(text, font, box.Width, box.Height);
        // At the limits 36 and 1 the comparison with the next size proves nothing: a text held at
        // 36 might well fit at 37. These boxes are chosen to end between them.
        ASSERT_LT(fitted, 36);
        ASSERT_GT(fitted, 1);
        const QSize at = labelSize(text, fitted);
        // Strictly less: a text exactly as wide or as high as the box does not count as fitting.
        EXPECT_LT(at.width(), box.Width);
        EXPECT_LT(at.height(), box.Height);
        const QSize bigger = labelSize(text, fitted + 1);
        EXPECT_TRUE(bigger.width() >= box.Width || bigger.height() >= box.Height);
        // Asked again (by this window or another), the answer is the same.
        ItemWindow other{Settings};
        EXPECT_EQ(other.FitFontSize(text, font, box.Width, box.Height), fitted);
    }
    // The size stepping down from 36 one size at a time finds, for captions long and short
    // in the boxes the clocks fit them into.
    const auto stepping = [&](const QString& text, int width, int height) {
        // The plain reference method: go down until the width fits, then go on from there until
        // the height fits too. It stops at 1 even if nothing fits. FitFontSize may search in
        // another way but must give the same size.
        int size = 36;
        while (size > 1 && labelSize(text, size).width() >= width)
            --size;
        while (size > 1 && labelSize(text, size).height() >= height)
            --size;
        return size;
    };
    const char* const captions[] = {"Kyoto, Japan",
                                    "Rio de Janeiro, Brazil",
                                    "Ho Chi Minh City, Vietnam",
                                    "Lima",
                                    "Saint John's, Antigua and Barbuda",
                                    "Z\xc3\xbcrich, Switzerland",
                                    "Wellington, New Zealand",
                                    "Nuku'alofa, Tonga",
                                    "Reykjav\xc3\xadk, Iceland"};
    const QSize panels[] = {{172, 20}, {87, 20}, {172, 13}, {348, 28}, {500, 200}, {60, 40}};
    for (const char* caption : captions)
        for (const QSize& panel : panels) {
            // Some captions hold UTF-8 bytes, such as the two for the "ü" in Zürich, which
            // fromLatin1 would turn into two characters and so measure wrongly.
            const QString text = QString::fromUtf8(caption);
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(panel.width()) + "x" +
                         std::to_string(panel.height()));
            EXPECT_EQ(w.FitFontSize(text, font, panel.width(), panel.height()),
                      stepping(text, panel.width(), panel.height()));
        }
    // The upper limit: a single letter would fit this box at a bigger size still. The next line is
    // the lower one, where 1 is returned although the text does not fit.
    EXPECT_EQ(w.FitFontSize(QStringLiteral("x"), font, 500, 200), 36);
    EXPECT_EQ(w.FitFontSize(QStringLiteral("Far too long for anything"), font, 1, 1), 1);
    // "&&" shows as one "&" and is measured so.
    EXPECT_EQ(w.FitFontSize(QStringLiteral("Trinidad && Tobago"), font, 150, 25),
              w.FitFontSize(QStringLiteral("Trinidad & Tobago"), font, 150, 25));
}

TEST_F(ItemWindowTest, ShowOrHideStrip_MovesChildrenAndResizesWindow) {
    ItemWindow w{Settings};
    w.resize(200, 100);
    auto* strip = new QWidget(&w);
    strip->setGeometry(0, 0, 200, 30);
    auto* below = new QWidget(&w);
    below->setGeometry(0, 30, 200, 70);
    // Hiding the strip of 30 moves what lies below from 30 to 0 and shrinks the window from 100 to
    // 70, so the lower part keeps its size.
    w.ShowOrHideStrip(strip, false);
    EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(below->y(), 0);
    EXPECT_EQ(w.height(), 70);
    EXPECT_FALSE(w.Action("ClockShowCity")->isChecked());
    w.ShowOrHideStrip(strip, false); // already hidden: no second shift
    // A second shift would give 40 and push the lower widget above the window.
    EXPECT_EQ(w.height(), 70);
    w.ShowOrHideStrip(strip, true);
    EXPECT_EQ(strip->y(), 0);
    EXPECT_EQ(below->y(), 30);
    EXPECT_EQ(w.height(), 100);
    EXPECT_TRUE(w.Action("ClockShowCity")->isChecked());
}

TEST_F(ItemWindowTest, Factory_KindsGiveMenusHeightsAndChecks) {
    const struct {
        ItemKind Kind;
        const char* DefaultMenu;
        const char* Checked;
        int Height;
    } cases[] = {{ItemKind::FeedLarge, "FeedMenu", "FeedSkinLarge", 182},
                 {ItemKind::FeedXLarge, "FeedMenu", "FeedSkinXLarge", 366},
                 {ItemKind::FeedMedium, "FeedMenu", "FeedSkinMedium", 90},
                 {ItemKind::Rate, "RateMenu", nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Kind));
        ItemViewPtr view = Maker.CreateWindow(c.Kind);
        auto* w = static_cast<ItemWindow*>(view.get());
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->DefaultMenu->objectName(), QString::fromLatin1(c.DefaultMenu));
        if (c.Checked) {
            EXPECT_TRUE(w->Action(c.Checked)->isChecked());
        }
        if (c.Height > 0) {
            EXPECT_EQ(w->height(), c.Height);
        }
    }
    EXPECT_EQ(Maker.CreateWindow(ItemKind::Unknown), nullptr);
    // A number that stands for no kind the maker builds is answered with null as well, so callers
    // have to test the result.
    EXPECT_EQ(Maker.CreateWindow(static_cast<ItemKind>(11)), nullptr);
}

TEST_F(ItemWindowTest, Factory_StandInsOfFeedAndRateWindowsKeepWhatTheyAreGiven) {
    FontDef font;
    font.Name = "Liberation Serif";
    font.Size = 11;
    for (const ItemKind kind : {ItemKind::FeedLarge, ItemKind::FeedXLarge, ItemKind::FeedMedium}) {
        SCOPED_TRACE(NameOf(kind));
        ItemViewPtr feed = Maker.CreateWindow(kind);
        ASSERT_TRUE(feed->GetFont().has_value()) << "a feed window has a font of its own";
        feed->SetFont(font);
        EXPECT_EQ(feed->GetFont(), font);
    }
    ItemViewPtr rate = Maker.CreateWindow(ItemKind::Rate);
    // An empty optional tells the caller that this kind has no font, as opposed to one that has a
    // default font.
    EXPECT_FALSE(rate->GetFont().has_value());
    rate->SetCcy1("EUR");
    rate->SetCcy2("GBP");
    rate->SetStrikePrice(0.875f);
    EXPECT_EQ(rate->GetCcy1(), "EUR");
    EXPECT_EQ(rate->GetCcy2(), "GBP");
    // 0.875 is 7/8, exact in float and double alike, so it can be compared for equality after
    // passing through a float. A value like 0.9 could not.
    EXPECT_EQ(rate->GetStrikePrice(), 0.875);
}

TEST_F(ItemWindowTest, MenuCommands_AreReportedWithTheirItem) {
    List.SetUi(&Ui);
    Item item{List};
    item.SetKind(ItemKind::Rate);
    auto* w = static_cast<ItemWindow*>(item.Window.get());
    QStringList calls;
    QObject::connect(w, &ItemWindow::AboutRequested, w, [&] { calls << "About"; });
    QObject::connect(w, &ItemWindow::HelpRequested, w, [&] { calls << "Help"; });
    QObject::connect(w, &ItemWindow::CreateRateRequested, w,
                     [&](Item& v) { calls << (&v == &item ? "CreateRate" : "wrong item"); });
    QObject::connect(w, &ItemWindow::DeleteRequested, w, [&](Item&) { calls << "Delete"; });
    for (const char* name : {"RateAbout", "RateHelp", "RateCreate", "RateDelete"})
        w->Action(name)->trigger();
    // The slots run directly within trigger(), so the list has the order of the loop and shows
    // that each command was reported exactly once.
    EXPECT_EQ(calls, QStringList({"About", "Help", "CreateRate", "Delete"}));
    List.SetUi(nullptr);
}

} // namespace

} // namespace vorda
