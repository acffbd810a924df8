/*
 * Builds clock windows of the five sizes and checks their layout, texts, colours, menus, mouse and
 * key handling and what screen readers are told. Many tests take a bare window straight from the
 * maker and look its controls up by object name. The ones that care about what is stored go
 * through an Item instead: SetKind gives it a window in item.Window, and a change made on one side
 * is then looked for on the other. Choosing another skin replaces that window, so a pointer to it
 * must be fetched again afterwards.
 */
#include "windows/ClockWindow.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "support/EventLoopWait.h"
#include "support/TestItemUi.h"
#include "windows/GradientPanel.h"
#include "windows/ItemWindowMaker.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include <map>
#include <optional>
#include <set>

namespace vorda {

namespace {

// The order of the members matters: List is built from Settings and Time, and Ui from the address
// of Maker, so each must follow what it uses. Destruction runs the other way round, which means Ui
// is gone before List.
class ClockWindowTest : public ::testing::Test {
protected:
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ItemWindowMaker Maker{Settings};
    TestItemUi Ui{&Maker};

    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override {
        List.SetUi(&Ui);
        ItemWindow::OverrideTransparencyAvailable(true);
    }
    void TearDown() override {
        // The list must let go of Ui here, because Ui is destroyed first.
        List.SetUi(nullptr);
        // The override is static and so shared by all item windows of the process; nullopt takes
        // it back, or it would reach the tests of other fixtures.
        ItemWindow::OverrideTransparencyAvailable(std::nullopt);
        FlushDeletes();
    }

    // Ownership passes from the maker's pointer to the returned one, which deletes the window when
    // the test's scope ends. The cast is unchecked, so kind has to be one of the clock kinds.
    std::unique_ptr<ClockWindow> Clock(ItemKind kind) {
        return std::unique_ptr<ClockWindow>(static_cast<ClockWindow*>(Maker.CreateWindow(kind).release()));
    }
    static QLabel* Find(QWidget& w, const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name)); }
    // The text a label or a clock text shows; none for other controls.
    static std::optional<QString> TextOf(const QWidget* control) {
        // qobject_cast gives null for another type, so a control that is neither a label nor a
        // clock text falls through to nullopt, which the callers take as a reason to skip it.
        if (const auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        if (const auto* text = qobject_cast<const ClockText*>(control))
            return text->text();
        return std::nullopt;
    }
    // A widget's own geometry is relative to its parent. Mapping its origin to the window makes a
    // control inside a panel comparable with one placed directly in the window.
    static QRect InWindow(QWidget& w, const QWidget* control) {
        return QRect(control->mapTo(&w, QPoint(0, 0)), control->size());
    }
};

TEST_F(ClockWindowTest, Sizes_ClientSizesAndControlPlaces) {
    // Rectangles are x, y, width and height in window coordinates. A control may reach over the
    // edge: the XXLarge AlarmPanel starts at -1 and is 695 wide, so it ends at 694, exactly the
    // window's width.
    const struct {
        ItemKind Kind;
        QSize Client;
        std::vector<std::pair<const char*, QRect>> Controls;
    } cases[] = {
        {ItemKind::Small,
         {87, 44},
         {{"NamePanel", {0, 0, 87, 20}}, {"TimeLabel", {30, 26, 56, 16}}, {"WeekdayLabel", {1, 27, 28, 14}}}},
        {ItemKind::Medium,
         {172, 44},
         {{"NamePanel", {0, 0, 172, 20}},
          {"TimeLabel", {107, 26, 63, 16}},
          {"OffsetLabel", {86, 21, 19, 13}},
          {"CityRow", {0, 0, 172, 20}}}},
        {ItemKind::Large,
         {172, 90},
         {{"NamePanel", {0, 0, 172, 20}},
          {"TimeLabel", {26, 45, 119, 32}},
          {"LongDatePanel", {0, 21, 172, 22}},
          {"AlarmPanel", {0, 77, 172, 13}}}},
        {ItemKind::XLarge,
         {346, 182},
         {{"CityPanel", {0, 0, 346, 39}}, {"TimeLabel", {59, 89, 238, 64}}, {"AlarmPanel", {0, 160, 346, 22}}}},
        {ItemKind::XXLarge,
         {694, 362},
         {{"CityPanel", {0, 0, 694, 76}}, {"TimeLabel", {88, 193, 520, 139}}, {"AlarmPanel", {-1, 342, 695, 20}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Kind));
        auto w = Clock(c.Kind);
        EXPECT_EQ(w->size(), c.Client);
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w->windowFlags() & Qt::Tool);
        EXPECT_FALSE(w->isVisible());
        for (const auto& [name, rect] : c.Controls) {
            SCOPED_TRACE(name);
            auto* control = w->findChild<QWidget*>(QString::fromLatin1(name));
            // ASSERT leaves the test on a missing control, so the lines below never use a null
            // pointer.
            ASSERT_NE(control, nullptr);
            // A clock text covers its shadow too; its text keeps the place the label had.
            const auto* text = qobject_cast<const ClockText*>(control);
            // TextBox is relative to the clock text itself, so it is moved by the widget's place
            // in the window before it is compared.
            const QRect box =
                text ? text->TextBox().translated(InWindow(*w, control).topLeft()) : InWindow(*w, control);
            EXPECT_EQ(box, rect);
        }
    }
}

// Each size is sent all six texts, also those it has no place for. A control in the table must
// then show exactly its text, and one outside the table must show none of the six.
TEST_F(ClockWindowTest, Texts_ReachTheControlsOfEachSize) {
    const struct {
        ItemKind Kind;
        std::map<std::string, std::string> Shown; // control -> text; every other label keeps its placeholder
    } cases[] = {
        {ItemKind::Small,
         {{"TimeLabel", "09:05"}, {"TimeShadow", "09:05"}, {"WeekdayShadow", "Sat"}, {"WeekdayLabel", "Sat"}}},
        {ItemKind::Medium,
         {{"ShortDateLabel", "Sat, Dec 23"},
          {"ShortDateShadow", "Sat, Dec 23"},
          {"TimeLabel", "09:05"},
          {"TimeShadow", "09:05"},
          {"OffsetLabel", "GMT+9"}}},
        {ItemKind::Large,
         {{"LongDatePanel", "Saturday, December 23"},
          {"TimeLabel", "09:05"},
          {"TimeShadow", "09:05"},
          {"OffsetLabel", "GMT+9"},
          {"AlarmPanel", "No Alarm"}}},
        {ItemKind::XLarge,
         {{"LongDatePanel", "Saturday, December 23"},
          {"TimeLabel", "09:05"},
          {"TimeShadow", "09:05"},
          {"OffsetLabel", "GMT+9"},
          {"AlarmPanel", "No Alarm"}}},
        {ItemKind::XXLarge,
         {{"LongDatePanel", "Saturday, December 23"},
          {"TimeLabel", "09:05"},
          {"TimeShadow", "09:05"},
          {"OffsetLabel", "GMT+9"},
          {"AlarmPanel", "No Alarm"}}},
    };
    // Has to hold every text set below: a text left out here could turn up in a wrong control
    // without failing the test.
    const std::set<std::string> sent = {"09:05", "Sat", "Sat, Dec 23", "Saturday, December 23", "GMT+9", "No Alarm"};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Kind));
        auto w = Clock(c.Kind);
        w->SetOffsetText("GMT+9");
        w->SetLongDate("Saturday, December 23");
        w->SetShortDate("Sat, Dec 23");
        w->SetWeekday("Sat");
        w->SetTimeText("09:05");
        w->SetAlarmText("No Alarm");
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!TextOf(control))
                continue;
            const std::string name = control->objectName().toStdString();
            const std::string text = TextOf(control)->toStdString();
            const auto expected = c.Shown.find(name);
            if (expected != c.Shown.end())
                EXPECT_EQ(text, expected->second) << name;
            else
                EXPECT_EQ(sent.count(text), 0u) << name << " shows " << text;
        }
    }
}

// Where a label draws its text, in window coordinates.
QRect DrawnText(QWidget& w, const QLabel& label) {
    const QFontMetrics metrics(label.font());
    // The alignment works within the contents rectangle, which leaves out the margins, so that is
    // what gets mapped to the window and not the whole label.
    const QRect area(label.mapTo(&w, label.contentsRect().topLeft()), label.contentsRect().size());
    // alignedRect does not clip, which is what lets the caller see an overflow: a text 25 pixels
    // wide, aligned right in an area of 19, comes out starting 6 pixels left of it.
    return QStyle::alignedRect(Qt::LeftToRight, label.alignment(),
                               QSize(metrics.horizontalAdvance(label.text()), metrics.height()), area);
}

// Every offset text is drawn whole inside its place, and clear of the time beside it.
TEST_F(ClockWindowTest, OffsetText_FitsItsPlaceWithoutTouchingTheTime) {
    // Small is not in the list, as it has no offset among its texts.
    for (const ItemKind kind : {ItemKind::Medium, ItemKind::Large, ItemKind::XLarge, ItemKind::XXLarge}) {
        auto w = Clock(kind);
        QLabel* offset = Find(*w, "OffsetLabel");
        ClockText* time = w->TimeLabel;
        ASSERT_TRUE(offset && time);
        // Read before any text is set, to compare with at the end.
        const int designed = offset->font().pixelSize();
        for (const char* clock : {"9:05", "11:57 pm", "23:59:59"}) {
            // The long times and long offsets are combined because both grow towards each other:
            // the time may spread while the offset must shrink or stay clear of it.
            for (const char* text : {"+9", "-3.5", "+10.8", "+15.5", "-11.5"}) {
                SCOPED_TRACE(std::string(NameOf(kind)) + " " + clock + " " + text);
                w->SetOffsetText(text);
                w->SetTimeText(clock);
                const QRect drawn = DrawnText(*w, *offset);
                // Only the top row of the text is tested, so this is a check of the width and the
                // upper edge. With a height of 13 the bottom moves by -12 and a rectangle one
                // pixel high is left; the font's full line height may be more than the place
                // without harm.
                EXPECT_TRUE(InWindow(*w, offset).contains(drawn.adjusted(0, 0, 0, -drawn.height() + 1)))
                    << "cut at its place's edge";
                const QFontMetrics metrics(time->font());
                // The time's rectangle is worked out as in DrawnText, but within TextBox, since
                // the widget also covers the shadow and would report a touch where no time text is
                // drawn.
                const QRect timeText =
                    QStyle::alignedRect(Qt::LeftToRight, time->alignment(),
                                        QSize(metrics.horizontalAdvance(time->text()), metrics.height()),
                                        time->TextBox().translated(time->mapTo(w.get(), QPoint(0, 0))));
                EXPECT_FALSE(drawn.intersects(timeText)) << "runs into the time";
            }
        }
        // The long texts above may have made the font smaller; a short one has to bring the
        // designed size back and not keep the shrunken one.
        w->SetTimeText("9:05");
        w->SetOffsetText("+9");
        EXPECT_EQ(offset->font().pixelSize(), designed) << "a short text keeps the designed size";
    }
}

TEST_F(ClockWindowTest, ConvertMode_TurnsOnlyTheListedLabelsRed) {
    const struct {
        ItemKind Kind;
        std::set<std::string> Red;
    } cases[] = {{ItemKind::Small, {"TimeLabel", "WeekdayLabel"}},
                 {ItemKind::Medium, {"ShortDateLabel", "TimeLabel"}},
                 {ItemKind::Large, {"TimeLabel"}},
                 {ItemKind::XLarge, {"TimeLabel"}},
                 {ItemKind::XXLarge, {"TimeLabel"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.Kind));
        auto w = Clock(c.Kind);
        // On comes before off in the same window, so the second pass shows that the red is taken
        // away again and was not merely never set.
        for (bool on : {true, false}) {
            w->SetConvertMode(on);
            for (QWidget* control : w->findChildren<QWidget*>()) {
                if (!TextOf(control))
                    continue;
                const std::string name = control->objectName().toStdString();
                // The colour is read from the palette and not from pixels, so the window needs no
                // painting here. The shadows are visited too and must not turn red with their
                // labels.
                const QColor colour = control->palette().color(QPalette::WindowText);
                if (on && c.Red.count(name))
                    EXPECT_EQ(colour, QColor(Qt::red)) << name;
                else
                    EXPECT_NE(colour, QColor(Qt::red)) << name;
            }
        }
    }
}

TEST_F(ClockWindowTest, Colours_PaintTheSchemeControlsOfEachSize) {
    const ColourScheme& umi = ColourSchemes[6];
    // Pixel colour near a control's top-left corner, as painted in the window.
    const auto painted = [](ClockWindow& w, const char* name) {
        auto* control = w.findChild<QWidget*>(QString::fromLatin1(name));
        // One pixel in from the corner also keeps the point inside the window for the XXLarge
        // AlarmPanel: it starts at x = -1, so (1, 1) maps to x = 0, where its very corner would
        // lie outside the grabbed image.
        const QPoint at = control->mapTo(&w, QPoint(1, 1));
        // grab() paints the window without showing it. pixel() gives the alpha in the top byte and
        // the scheme colours have none, so the mask turns 0xFF29D729 into 0x29D729 for the
        // comparison.
        return w.grab().toImage().pixel(at) & 0xFFFFFF;
    };
    for (const ItemKind kind : KindsOf(ItemCategory::Clock)) {
        SCOPED_TRACE(NameOf(kind));
        auto w = Clock(kind);
        w->SetColours(umi);
        // Both comparisons of kind rely on the enum running from Small up to XXLarge. Large meets
        // both: it has the gradient NamePanel of the smaller sizes and the date and alarm panels
        // of the bigger ones.
        if (kind <= ItemKind::Large) {
            ASSERT_NE(w->NamePanel, nullptr);
            EXPECT_EQ(w->NamePanel->StartColour(), umi.PanelStart);
            EXPECT_EQ(w->NamePanel->EndColour(), umi.PanelEnd);
            EXPECT_EQ(painted(*w, "NamePanel"), umi.PanelStart);
        } else {
            EXPECT_EQ(w->NamePanel, nullptr);
            EXPECT_EQ(painted(*w, "CityPanel"), umi.PanelStart);
        }
        if (kind >= ItemKind::Large) {
            EXPECT_EQ(painted(*w, "LongDatePanel"), umi.DarkAccent);
            EXPECT_EQ(painted(*w, "AlarmPanel"), umi.PaleAccent);
        }
    }
}

// The name panel reads "&" as a mnemonic mark, so the window doubles it before passing the name
// on. The size must be the largest that fits: the chosen one stays inside the panel and one point
// more does not.
TEST_F(ClockWindowTest, CityName_FittedIntoTheNamePanelAndAmpersandShownOnce) {
    auto w = Clock(ItemKind::Large);
    w->SetCityName("Rio de Janeiro & Niteroi, Brazil");
    EXPECT_EQ(w->NamePanel->Text(), "Rio de Janeiro && Niteroi, Brazil");
    const int size = w->NamePanel->font().pointSize();
    // 36 is where the fitting starts, so a smaller size shows that the name really had to be
    // reduced.
    EXPECT_LT(size, 36);
    EXPECT_GE(size, 1);
    QFont font = w->NamePanel->font();
    // With TextShowMnemonic the metrics count "&&" as the one "&" that is drawn; without it the
    // text would measure too wide.
    const QSize fitted =
        QFontMetrics(font).size(Qt::TextShowMnemonic, QStringLiteral("Rio de Janeiro && Niteroi, Brazil"));
    EXPECT_LT(fitted.width(), w->NamePanel->width());
    font.setPointSize(size + 1);
    const QSize bigger =
        QFontMetrics(font).size(Qt::TextShowMnemonic, QStringLiteral("Rio de Janeiro && Niteroi, Brazil"));
    // Either side may be the one that stops the growth, hence the "or". 20 is the height of the
    // name panel.
    EXPECT_TRUE(bigger.width() >= w->NamePanel->width() || bigger.height() >= 20);

    auto xl = Clock(ItemKind::XLarge);
    xl->SetCityName("Trinidad & Tobago");
    // The bigger clocks hold the name in a label, whose text stays as typed, with a single "&".
    EXPECT_EQ(Find(*xl, "CityPanel")->text(), QStringLiteral("Trinidad & Tobago"));
}

TEST_F(ClockWindowTest, DaylightSaving_ShowsTheMarkWhereThereIsOne) {
    const std::map<ItemKind, const char*> marks = {{ItemKind::Medium, "DstLabel"},
                                                   {ItemKind::Large, "DstLabel"},
                                                   {ItemKind::XLarge, "DstLabel"},
                                                   {ItemKind::XXLarge, "DstLabel"}};
    for (const auto& [kind, name] : marks) {
        SCOPED_TRACE(NameOf(kind));
        auto w = Clock(kind);
        QLabel* mark = Find(*w, name);
        // The window is not shown in this test, so isVisible() would be false all along.
        // isHidden() tells whether the mark itself is hidden and can be checked in both states.
        EXPECT_TRUE(mark->isHidden());
        w->SetDaylightSaving(true);
        EXPECT_FALSE(mark->isHidden());
        EXPECT_EQ(mark->text(), QStringLiteral("DST"));
        w->SetDaylightSaving(false);
        EXPECT_TRUE(mark->isHidden());
    }
}

// The label shows "&" as typed; a caption (the city name) needs "&&" for it.
TEST_F(ClockWindowTest, LabelStrip_ShowsAmpersandsAsTyped) {
    // Whether an ampersand is drawn once or twice cannot be read from the text, so the strip is
    // compared pixel by pixel with a caption panel of the same size and font that is known to need
    // "&&".
    auto w = Clock(ItemKind::Large);
    const auto drawn = [](QWidget& panel) {
        QImage image(panel.size(), QImage::Format_RGB32);
        // A new QImage has undefined content. The same grey under both panels keeps pixels they
        // might leave unpainted from making equal panels differ.
        image.fill(Qt::gray);
        panel.render(&image);
        return image;
    };
    for (const char* typed : {"Home & family", "R&D", "a && b"}) {
        SCOPED_TRACE(typed);
        w->SetLabelText(typed);
        FlushDeletes(); // the strip of the label before
        auto* strip = w->findChild<GradientPanel*>(QStringLiteral("LabelStrip"));
        ASSERT_NE(strip, nullptr);
        GradientPanel caption(nullptr, strip->height(), strip->font().family(), false, false);
        caption.resize(strip->size());
        // White to white makes the gradient a plain fill, to match the strip's background.
        caption.SetColours(0xFFFFFF, 0xFFFFFF);
        // Every typed "&" is doubled, also one that already stands in a pair: "a && b" becomes "a
        // &&&& b", which the caption draws as "a && b".
        caption.SetText(QString::fromUtf8(typed).replace("&", "&&").toStdString());
        EXPECT_EQ(drawn(*strip), drawn(caption));
    }
}

TEST_F(ClockWindowTest, ShowCity_XLargeHidesItsCityRowAndRestoresIt) {
    auto w = Clock(ItemKind::XLarge);
    const char* rows[] = {"LongDatePanel", "TimeLabel", "AlarmPanel"};
    // Taken before the first trigger, as the places to which the rows must return.
    std::map<std::string, int> tops;
    for (const char* name : rows)
        tops[name] = w->findChild<QWidget*>(QString::fromLatin1(name))->y();
    w->Action("ClockShowCity")->trigger();
    EXPECT_FALSE(w->IsCityShown());
    // The city panel is 39 high, so the window shrinks from 182 to 143 and each row moves up by
    // the same 39, leaving no gap at the top.
    EXPECT_EQ(w->height(), 182 - 39);
    EXPECT_FALSE(w->Action("ClockShowCity")->isChecked());
    for (const char* name : rows)
        EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(name))->y(), tops[name] - 39) << name;
    w->Action("ClockShowCity")->trigger();
    EXPECT_TRUE(w->IsCityShown());
    EXPECT_EQ(w->height(), 182);
    EXPECT_TRUE(w->Action("ClockShowCity")->isChecked());
    for (const char* name : rows)
        EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(name))->y(), tops[name]) << name;
}

TEST_F(ClockWindowTest, ShowCity_SmallAndLargeKeepTheirLayoutAndCheck) {
    for (const ItemKind kind : {ItemKind::Small, ItemKind::Large}) {
        SCOPED_TRACE(NameOf(kind));
        auto w = Clock(kind);
        const QSize size = w->size();
        w->Action("ClockShowCity")->trigger();
        EXPECT_EQ(w->size(), size);
        // Triggering a checkable entry flips its check. These sizes do not hide the city, so the
        // entry must end up checked again or it would contradict what is shown.
        EXPECT_TRUE(w->Action("ClockShowCity")->isChecked());
    }
}

TEST_F(ClockWindowTest, LabelStrip_GrowsTheLargeClockAndGoesAwayWhenEmptied) {
    auto w = Clock(ItemKind::Large);
    QWidget* content = w->findChild<QWidget*>(QStringLiteral("ContentPanel"));
    w->SetLabelText("Head office");
    ASSERT_NE(w->LabelStrip, nullptr);
    EXPECT_EQ(w->LabelStrip->Text(), "Head office");
    EXPECT_EQ(w->LabelStrip->geometry(), QRect(0, 0, 172, 20));
    // The strip adds its 20 pixels and one of spacing: 90 + 21 = 111. The panels below move by 21
    // as well, the name from 0 to 21 and the content from 21 to 42.
    EXPECT_EQ(w->height(), 111);
    EXPECT_EQ(w->NamePanel->y(), 21);
    EXPECT_EQ(content->y(), 42);
    w->SetLabelText("Branch"); // replaced, not stacked
    // Stacking a second strip would give 132.
    EXPECT_EQ(w->height(), 111);
    EXPECT_EQ(w->LabelStrip->Text(), "Branch");
    w->SetLabelText("");
    // Checked without FlushDeletes: the member has to be null as soon as the label is emptied, not
    // only once the old widget is deleted.
    EXPECT_EQ(w->LabelStrip, nullptr);
    EXPECT_EQ(w->height(), 90);
    EXPECT_EQ(w->NamePanel->y(), 0);
    EXPECT_EQ(content->y(), 21);

    auto small = Clock(ItemKind::Small);
    small->SetLabelText("Head office");
    // A Small clock takes the text without making a strip or growing.
    EXPECT_EQ(small->LabelStrip, nullptr);
    EXPECT_EQ(small->size(), QSize(87, 44));
}

TEST_F(ClockWindowTest, SizeChange_CarriesNotesFormatPositionTransparencyAndLabel) {
    Item item{List};
    item.SetKind(ItemKind::Large);
    // Good only until the skin is changed below, which puts another window into item.Window.
    ItemView* large = item.Window.get();
    NoteDef note;
    note.Text = u"Call home";
    item.AddNote(note);
    item.SetFormat(3);
    item.SetTransparency(2);
    item.MoveTo(120, 80);
    large->SetLabelText("Head office");
    // What is left of the height after the labelled clock (111) and one pixel of spacing is the
    // note. If the note is 16 high, the window is 128; as Small it must become 44 + 16 + 1 = 61,
    // and as Large 128 again.
    const int noteHeight = large->Height() - 111 - 1;

    // Works as the user's choice in the menu: the item changes its kind and gets a new window,
    // which has to take over all that was set on the old one.
    static_cast<ItemWindow*>(large)->Action("SkinSmall")->trigger();
    FlushDeletes();
    ASSERT_EQ(item.Kind, ItemKind::Small);
    auto* small = static_cast<ItemWindow*>(item.Window.get());
    EXPECT_EQ(small->objectName(), QStringLiteral("SmallClockWindow"));
    EXPECT_TRUE(small->Action("SkinSmall")->isChecked());
    ASSERT_EQ(small->NoteCount(), 1);
    EXPECT_EQ(small->Note(0).Text, u"Call home");
    EXPECT_EQ(small->Format(), 3);
    EXPECT_TRUE(small->Action("Format12Hour")->isChecked());
    EXPECT_EQ(small->Transparency(), 2);
    EXPECT_EQ(small->pos(), QPoint(120, 80));
    // Small has no strip, so the label lives on in the item alone. That is where the Large window
    // made further down gets it from.
    EXPECT_EQ(item.Label, "Head office");
    EXPECT_EQ(small->LabelStrip, nullptr);
    EXPECT_EQ(small->height(), 44 + noteHeight + 1);
    EXPECT_TRUE(small->isVisible());

    small->Action("SkinLarge")->trigger();
    FlushDeletes();
    auto* again = static_cast<ItemWindow*>(item.Window.get());
    ASSERT_NE(again->LabelStrip, nullptr);
    EXPECT_EQ(again->height(), 111 + noteHeight + 1);
    // The note stays under the content: its bottom two pixels above the window's.
    const QWidget* noteLabel = again->Notes.front();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first row
    // below the note.
    EXPECT_EQ(noteLabel->geometry().bottom() + 1, again->height() - 2);
}

// What the user changes in a window is the item's: the settings are written from the item.
TEST_F(ClockWindowTest, MenuChoicesMovesAndNotesReachTheItem) {
    ItemWindow::OverrideTransparencyAvailable(true);
    Item item{List};
    item.SetKind(ItemKind::Large);
    auto* window = static_cast<ItemWindow*>(item.Window.get());
    window->Action("Format12Hour")->trigger();
    window->Action("ClockTransparencyLow")->trigger();
    // Placed through the window and not through item.MoveTo, so that the place has to travel from
    // the window to the item.
    window->PlaceAt(40, 60);
    NoteDef note;
    note.Text = u"Call home";
    window->AddNote(note);
    EXPECT_EQ(item.Format, 3);
    EXPECT_EQ(item.Transparency, 1);
    EXPECT_EQ(item.Left, 40);
    EXPECT_EQ(item.Top, 60);
    // ASSERT, because the next line reads the first note and must not do so on an empty list.
    ASSERT_EQ(item.Notes.size(), 1u);
    EXPECT_EQ(item.Notes[0].Text, u"Call home");
    window->DeleteAllNotes();
    EXPECT_TRUE(item.Notes.empty());
    ItemWindow::OverrideTransparencyAvailable(std::nullopt);
}

TEST_F(ClockWindowTest, TimeLabelClick_CyclesTheFormat) {
    for (const ItemKind kind : KindsOf(ItemCategory::Clock)) {
        SCOPED_TRACE(NameOf(kind));
        auto w = Clock(kind);
        QWidget* time = w->TimeLabel;
        // Press and release use the same point, so this is a click and not a drag. The release
        // reports no button as held, which is the state after the button went up.
        const QPoint at = time->mapToGlobal(QPoint(2, 2));
        SendMouse(time, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(time, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // A new window has format 1, so one click gives 2.
        EXPECT_EQ(w->Format(), 2);
    }
}

// The alarm command arrives through Ui, the others as signals of the window. All write into one
// list, so a double click that set off a second command would show up as an extra entry.
TEST_F(ClockWindowTest, DoubleClicks_ReachTheirCommands) {
    std::vector<std::string> calls;
    Ui.AlarmDialog = [&](Item&) { calls.push_back("alarm"); };
    const struct {
        ItemKind Kind;
        const char* Control;
        const char* Call;
    } cases[] = {{ItemKind::Large, "NamePanel", "city"},     {ItemKind::Medium, "CityRow", "city"},
                 {ItemKind::XLarge, "CityPanel", "city"},    {ItemKind::XXLarge, "CityPanel", "city"},
                 {ItemKind::Large, "AlarmPanel", "alarm"},   {ItemKind::XLarge, "AlarmPanel", "alarm"},
                 {ItemKind::Medium, "Background", "about"},  {ItemKind::XLarge, "Background", "about"},
                 {ItemKind::XXLarge, "Background", "about"}, {ItemKind::Large, "LabelStrip", "label Head office"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.Kind)) + c.Control);
        Item item{List};
        item.SetKind(c.Kind);
        auto* w = static_cast<ItemWindow*>(item.Window.get());
        QObject::connect(w, &ItemWindow::ChooseCityRequested, w, [&](Item&) { calls.push_back("city"); });
        QObject::connect(w, &ItemWindow::AboutRequested, w, [&] { calls.push_back("about"); });
        QObject::connect(w, &ItemWindow::LabelEditRequested, w, [&calls, w](const std::string& label) {
            calls.push_back("label " + label);
            // Answers as an edit dialog would, while the double click on the old strip is still
            // being handled. The window must therefore cope with its strip being replaced in the
            // middle of that event.
            w->TakeEditedLabel("Branch");
        });
        if (c.Kind == ItemKind::Large)
            w->SetLabelText("Head office");
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.Control));
        ASSERT_NE(control, nullptr);
        // Drops whatever setting up the window may have reported, so that only the double click
        // counts.
        calls.clear();
        SendMouse(control, QEvent::MouseButtonDblClick, control->mapToGlobal(QPoint(3, 3)), Qt::LeftButton,
                  Qt::LeftButton);
        EXPECT_EQ(calls, std::vector<std::string>{c.Call});
        if (std::string(c.Control) == "LabelStrip") {
            EXPECT_EQ(item.Label, "Branch");
            ASSERT_NE(w->LabelStrip, nullptr);
            EXPECT_EQ(w->LabelStrip->Text(), "Branch");
        }
    }
    // The handler refers to the local calls, while Ui lives on until the fixture is destroyed.
    Ui.AlarmDialog = nullptr;
}

TEST_F(ClockWindowTest, Menus_SizeCheckedAndColoursBuilt) {
    const char* entries[] = {"SkinSmall", "SkinMedium", "SkinLarge", "SkinXLarge", "SkinXXLarge"};
    for (const ItemKind kind : KindsOf(ItemCategory::Clock)) {
        SCOPED_TRACE(NameOf(kind));
        auto w = Clock(kind);
        // The entries are in the order of the kinds, which count from 1: Large is 3, so only entry
        // 2, SkinLarge, is checked.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->Action(entries[i])->isChecked(), i == static_cast<int>(kind) - 1);
        EXPECT_EQ(w->Submenu("ClockColour")->actions().size(), kColourSchemeCount);
        EXPECT_EQ(w->DefaultMenu, w->ClockMenu);
    }
}

TEST_F(ClockWindowTest, ScreenReadersHearTheCityAsNameAndTheMinuteDateAndAlarmAsDescription) {
    auto w = Clock(ItemKind::Large);
    w->SetCityName("Berlin");
    w->SetLongDate("Tuesday, December 22");
    w->SetTimeText("14:05:09");
    w->SetAlarmText("No Alarm");
    // The interface stays in Qt's keeping and is not deleted here.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w.get());
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Window) << "a window, not a filler";
    EXPECT_EQ(spoken->text(QAccessible::Name), "Berlin");
    EXPECT_EQ(spoken->text(QAccessible::Description), "14:05, Tuesday, December 22, No Alarm");
    // Within the minute nothing new is told, though the seconds and a countdown run on.
    w->SetTimeText("14:05:10");
    w->SetAlarmText("59 Seconds");
    EXPECT_EQ(spoken->text(QAccessible::Description), "14:05, Tuesday, December 22, No Alarm");
    // A new minute renews the description, which now also picks up the alarm text set during the
    // minute before.
    w->SetTimeText("14:06:00");
    EXPECT_EQ(spoken->text(QAccessible::Description), "14:06, Tuesday, December 22, 59 Seconds");
}

// Three windows stand side by side at x = 100, 300 and 500. They belong to items of the list,
// because moving on by Tab concerns the windows as a group and not a single one.
TEST_F(ClockWindowTest, MenuKeyAndShiftF10OpenTheMenuAndTabGoesRoundTheShownItemWindows) {
    std::vector<ItemWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        Item* item = List.CreateItem();
        item->SetKind(ItemKind::Medium);
        item->MoveTo(100 + 200 * i, 100);
        item->UpdateAndShow();
        windows.push_back(static_cast<ItemWindow*>(item->Window.get()));
    }
    windows[1]->hide(); // a hidden window is passed over

    const auto press = [](QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(target, &down);
    };
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
    } menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : menuKeys) {
        SCOPED_TRACE(k.Key);
        QMenu* menu = windows[0]->DefaultMenu.Get();
        // Starts from a closed menu, so that the check below can only pass by the key.
        menu->hide();
        press(windows[0], k.Key, k.Modifiers);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(windows[0]->geometry().contains(menu->pos())) << "opened in the window";
        menu->hide();
    }
    press(windows[0], Qt::Key_F10);
    EXPECT_FALSE(windows[0]->DefaultMenu->isVisible()) << "F10 alone is not the menu";

    press(windows[0], Qt::Key_Tab);
    // Activation is settled with the window system and may take a few turns of the event loop,
    // hence the wait with a limit. From window 0 the next is 2, as 1 is hidden.
    EXPECT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == windows[2]; }, 2000));
    press(windows[2], Qt::Key_Tab);
    EXPECT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == windows[0]; }, 2000)) << "round the end";
    // Qt reports Shift+Tab as Key_Backtab. Going back from the first window wraps to the last, 2.
    press(windows[0], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == windows[2]; }, 2000));
    // Destroys the items while Ui is still attached; TearDown detaches it afterwards.
    List.DestroyAllItems();
}

} // namespace

} // namespace vorda
