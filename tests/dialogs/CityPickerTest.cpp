/*
 * Runs the city picker and its city editor against small databases written as text, checking the
 * tree, rows, search, map and buttons. A test loads the tables, builds a picker on them, then acts
 * on its widgets and compares the rows, the selected city and the chosen records. Scripts supply
 * the answers to message boxes and modal dialogs and record what was asked, so they must be in
 * place before the call that opens one. Many checks compare addresses of records in the tables,
 * since the picker hands out pointers to them. The last fixture uses a real item list, to show
 * that deleting or editing a city reaches the clocks using it.
 */
#include "dialogs/CityPicker.h"
#include "base/Tokens.h"
#include "dialogs/CityEditor.h"
#include "model/FakeItemView.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vorda {

namespace {

// The number after "co" is the continent's place among the "cn" entries, and the one after "ct"
// the country's place among the "co" entries: "ct 1" puts Paris in France. Then come the offset,
// week, day and month of the start rule, the same for the end rule, latitude and longitude. Paris
// has 5 7 3, the last Sunday of March; zeros mean no rule. Cities.City(i) counts the "ct" lines
// from 0. The two Tokyo entries share one point on purpose, for the map test.
const char* const kDatabase = "dt 1 cn \"Asia\" cn \"Europe\" co 0 \"Japan\" co 1 \"France\"\n"
                              "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 35.68 139.77\n"
                              "ct 0 \"Tokyo twin\" 9 0 0 0 0 0 0 35.68 139.77\n"
                              "ct 1 \"Paris\" 1 5 7 3 5 7 10 48.86 2.35\n"
                              "ct 0 \"Osaka\" 9 0 0 0 0 0 0 34.69 135.5\n";

class CityPickerTest : public testing::Test {
protected:
    CityTables Cities;
    Prefs Settings;
    SharedTimeValues Time;
    // Built from Settings and Time, so it must stay declared after them: members are initialised
    // in the order of declaration.
    ItemList List{Settings, Time};

    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override { Load(kDatabase); }
    // A test may call this again, even with a picker open; the new database's cities then take the
    // place of the old ones.
    void Load(const std::string& text) {
        TokenReader in(text);
        Cities.Load(in);
    }
    // Searches all levels, so a country is found below its continent. Gives null if no node has
    // exactly this text, and the first one found if several do.
    static QTreeWidgetItem* Node(CityPicker& p, const QString& text) {
        const auto found = p.CountryTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // Columns are name, offset, start rule, end rule and country. They are logical numbers, so the
    // result stays the same when the search moves the country column on screen.
    static QStringList Row(CityPicker& p, int i) {
        QStringList texts;
        for (int c = 0; c < 5; ++c)
            texts << p.CityList->topLevelItem(i)->text(c);
        return texts;
    }
    static QStringList Names(CityPicker& p) {
        QStringList names;
        for (int i = 0; i < p.CityList->topLevelItemCount(); ++i)
            names << p.CityList->topLevelItem(i)->text(0);
        return names;
    }
    // Making a row current also selects it, as a plain click would. A missing name is a non-fatal
    // failure, so the test runs on with the old selection.
    static void SelectRow(CityPicker& p, const QString& name) {
        for (int i = 0; i < p.CityList->topLevelItemCount(); ++i)
            if (p.CityList->topLevelItem(i)->text(0) == name) {
                p.CityList->setCurrentItem(p.CityList->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    // The tables take ownership of the record. The reference is to the stored record itself, which
    // lets a test see later whether an edit changed it in place.
    CityDef& NewUserCity(const std::string& name, float offset) {
        auto c = std::make_unique<CityDef>();
        c->Name = name;
        c->UtcOffset = offset;
        return Cities.AddUserCity(std::move(c));
    }
};

TEST_F(CityPickerTest, TreeHasContinentsCountriesAndTheSpecialNodes) {
    CityPicker p(Cities, List);
    QStringList top;
    for (int i = 0; i < p.CountryTree->topLevelItemCount(); ++i)
        top << p.CountryTree->topLevelItem(i)->text(0);
    EXPECT_EQ(top, (QStringList{"Asia", "Europe", "<All Countries>", "<All Cities>", "<User Cities>"}));
    EXPECT_EQ(p.CountryTree->topLevelItem(1)->child(0)->text(0), "France");
    // This node repeats both countries, whatever their continent, so a country's text can occur
    // twice in the tree.
    EXPECT_EQ(p.CountryTree->topLevelItem(2)->childCount(), 2);

    struct Case {
        const char* Node;
        QStringList Names;
    } cases[] = {
        {"Japan", {"Osaka", "Tokyo", "Tokyo twin"}},
        {"<All Cities>", {"Mine", "Osaka", "Paris", "Tokyo", "Tokyo twin"}},
        {"<User Cities>", {"Mine"}},
        {"Asia", {}},
    };
    // Added after the picker was built, yet expected in the rows: they are read from the tables
    // when a node becomes current.
    NewUserCity("Mine", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Node);
        // A continent lists no cities of its own, so "Asia" empties the list although Japan below
        // it has three.
        p.CountryTree->setCurrentItem(Node(p, c.Node));
        EXPECT_EQ(Names(p), c.Names);
    }
}

TEST_F(CityPickerTest, RowsShowOffsetRulesAndCountry) {
    CityDef& mine = NewUserCity("Southern", -3.5f);
    // Week 5 reads as "Last" and day 7 as "Sunday", so 5, 7, 10 gives "Last Sunday of October".
    // The start month may come after the end month, as it does south of the equator.
    mine.StartWeek = 5, mine.StartDay = 7, mine.StartMonth = 10;
    mine.EndWeek = 5, mine.EndDay = 7, mine.EndMonth = 3;
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    const QStringList names = Names(p);
    EXPECT_EQ(Row(p, static_cast<int>(names.indexOf("Southern"))),
              (QStringList{"Southern", "-3.5", "Last Sunday of October", "Last Sunday of March", ""}));
    EXPECT_EQ(Row(p, static_cast<int>(names.indexOf("Paris"))),
              (QStringList{"Paris", "+1", "Last Sunday of March", "Last Sunday of October", "France"}));
    EXPECT_EQ(Row(p, static_cast<int>(names.indexOf("Tokyo"))), (QStringList{"Tokyo", "+9", "", "", "Japan"}));
}

TEST_F(CityPickerTest, ColumnsAreWideEnoughForTheirTexts) {
    // Long names, a long country and fractional offsets, so that each column has a text wider than
    // those of the usual test database.
    Load("dt 1 cn \"North America\" co 0 \"United States of America\"\n"
         "ct 0 \"Lord Howe Island South\" 10.5 1 7 10 1 7 4 -31.5 159\n"
         "ct 0 \"New York\" -5 2 7 3 1 7 11 40.7 -74\n");
    CityDef& mine = NewUserCity("Half Hour South", -15.5f);
    mine.StartWeek = 5, mine.StartDay = 3, mine.StartMonth = 9;
    mine.EndWeek = 5, mine.EndDay = 3, mine.EndMonth = 2;
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    const QFontMetrics metrics(p.CityList->font());
    // Qt's common style keeps this margin free on both sides of an item's text. A column only as
    // wide as the bare text would show it cut off with dots, hence twice the margin in the check
    // below.
    const int margin = p.CityList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p.CityList) + 1;
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(p.CityList->columnWidth(c), metrics.horizontalAdvance(p.CityList->headerItem()->text(c)));
        for (int i = 0; i < p.CityList->topLevelItemCount(); ++i) {
            const QString text = p.CityList->topLevelItem(i)->text(c);
            EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, p.CityList->columnWidth(c)) << text.toStdString();
        }
    }
}

TEST_F(CityPickerTest, NamesSortAsAPersonReadsThem) {
    Load("dt 1 cn \"Earth\" co 0 \"Land\"\n"
         "ct 0 \"Zwickau\" 1 0 0 0 0 0 0 0 0\nct 0 \"Z&#252;rich\" 1 0 0 0 0 0 0 0 0\n"
         "ct 0 \"Zunyi\" 8 0 0 0 0 0 0 0 0\nct 0 \"Cuttack\" 5.5 0 0 0 0 0 0 0 0\n"
         "ct 0 \"C&#243;rdoba\" -3 0 0 0 0 0 0 0 0\nct 0 \"cairo\" 2 0 0 0 0 0 0 0 0\n");
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "Land"));
    // Case and accents do not decide the order: "cairo" comes first, and "Zürich" falls between
    // "Zunyi" and "Zwickau". Comparing character codes would put "cairo" last and "Zürich" after
    // "Zwickau". The numeric character references in the database arrive as real letters.
    EXPECT_EQ(Names(p), (QStringList{"cairo", "C\u00f3rdoba", "Cuttack", "Zunyi", "Z\u00fcrich", "Zwickau"}));
}

TEST_F(CityPickerTest, HeaderClickSortsByThatColumnWithAnArrow) {
    NewUserCity("Minus", -3.5f);
    NewUserCity("Ten", 10);
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    QHeaderView* header = p.CityList->header();
    // The clicks below are aimed by the header's section positions and sizes, so the picker is
    // shown first to have its layout done.
    p.show();
    // Clicks the middle of a section, away from its edges, where a press would start resizing the
    // column. Both events are needed, since a header counts a click only on release, and they go
    // to the viewport, which is where a header gets its mouse input.
    const auto clickHeader = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(header->viewport(), &click);
        }
    };
    clickHeader(1);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    // Sorted as text, "+10" would come before "+9"; as numbers, Ten is last.
    const QStringList byOffset{"Minus", "Paris", "Osaka", "Tokyo", "Tokyo twin", "Ten"}; // -3.5 +1 +9 +9 +9 +10
    EXPECT_EQ(Names(p), byOffset) << "offsets as numbers, equal ones by name";
    clickHeader(1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Names(p).front(), "Ten");
    // The third click turns the order from descending back to ascending, so the same list is
    // expected after going to another node and back.
    clickHeader(1);
    p.CountryTree->setCurrentItem(Node(p, "Japan"));
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    EXPECT_EQ(Names(p), byOffset) << "another node keeps the chosen order";
    // User cities have an empty country, which sorts before any name; between the two of them the
    // name decides.
    clickHeader(4);
    EXPECT_EQ(Names(p).mid(0, 2), (QStringList{"Minus", "Ten"})) << "no country first, then by country";
    p.hide();
}

TEST_F(CityPickerTest, DeselectedUserCityIsNeitherEditedNorDeleted) {
    MessageBoxScript boxes;
    CityDef& mine = NewUserCity("Mine", 2);
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "<User Cities>"));
    SelectRow(p, "Mine");
    ASSERT_TRUE(p.EditCityButton->isEnabled());
    // Only the selection goes; the row remains the list's current item. The picker must therefore
    // judge by the selection, or Edit and Delete would act on a row that no longer looks chosen.
    p.CityList->topLevelItem(0)->setSelected(false); // Ctrl-click on the selected row
    EXPECT_FALSE(p.EditCityButton->isEnabled());
    EXPECT_FALSE(p.DeleteCityButton->isEnabled());
    EXPECT_EQ(p.SelectedCity(), nullptr);
    ModalDialogScript dialogs; // an editor that opened would take this answer
    dialogs.Push([](QDialog&) { return int(QDialog::Accepted); });
    // Called directly, because the buttons are disabled and a click on them would do nothing.
    p.EditCity();
    p.DeleteCities();
    EXPECT_EQ(boxes.Notices(), (QStringList{"Please select a city to edit.", "Please select a city to delete."}));
    EXPECT_EQ(Cities.UserCityCount(), 1);
    EXPECT_EQ(mine.Name, "Mine");
    EXPECT_EQ(dialogs.Pending(), 1) << "the editor did not open";
}

TEST_F(CityPickerTest, OkWithoutASelectedCityAsksForOne) {
    MessageBoxScript boxes;
    CityPicker p(Cities, List);
    p.AcceptChoice();
    EXPECT_EQ(boxes.Notices(), QStringList{"Please click on a city to continue."});
    // A new dialog's result is already Rejected, so this shows that the refused OK did not accept
    // it.
    EXPECT_EQ(p.result(), QDialog::Rejected);
    p.CancelChoice();
    EXPECT_EQ(p.ChosenCount, 0);
}

TEST_F(CityPickerTest, OkReturnsAtMostAHundredCitiesInRowOrder) {
    std::string text = "cn \"A\" co 0 \"B\"\n";
    // Written from 149 down to 0, so database order is the reverse of row order and the two cannot
    // be confused. Adding 1000 gives every name four digits, which makes text order equal number
    // order.
    for (int i = 149; i >= 0; --i)
        text += "ct 0 \"City" + std::to_string(1000 + i) + "\" 1 0 0 0 0 0 0 0 0\n";
    Load(text);
    CityPicker p(Cities, List);
    p.SetMultipleChoice(true);
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    p.CityList->setCurrentItem(p.CityList->topLevelItem(0));
    p.CityList->selectAll();
    // All 150 rows can be selected; the limit applies only when OK collects them. It keeps the
    // first hundred, City1000 to City1099, and drops the rest without refusing the choice.
    ASSERT_EQ(p.CityList->selectedItems().size(), 150);
    p.AcceptChoice();
    ASSERT_EQ(p.ChosenCount, 100);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    const auto chosen = p.Chosen();
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_EQ(chosen[i]->Name, "City" + std::to_string(1000 + i));
    // Closing after an accepted choice must also drop that choice, or a caller would still find
    // the hundred cities.
    p.reject(); // the window's close button
    EXPECT_EQ(p.ChosenCount, 0);
}

TEST_F(CityPickerTest, MapClickSelectsTheNearestCityAndMovesTheMarker) {
    CityPicker p(Cities, List);
    // Europe does not list Tokyo, so the click on the map has to switch to a node that does before
    // it can select the row.
    p.CountryTree->setCurrentItem(Node(p, "Europe"));
    // The right button picks a city just as well; only dragging is tied to the left one.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(245, 41), QPointF(245, 41), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(p.MapImage, &press);
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "<All Cities>");
    ASSERT_NE(p.SelectedCity(), nullptr);
    EXPECT_EQ(p.SelectedCity(), &Cities.City(0)) << "the earlier of two cities at one point wins";
    EXPECT_FALSE(p.MarkerImage->isHidden());
    EXPECT_EQ(p.MarkerImage->pos(), QPoint(244, 40));

    // Dragging with the left button held moves the choice; moving without it does not.
    QMouseEvent hover(QEvent::MouseMove, QPointF(140, 28), QPointF(140, 28), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // No button is held, so the choice stays on Tokyo although this point is nearer to Paris.
    QCoreApplication::sendEvent(p.MapImage, &hover);
    EXPECT_EQ(p.SelectedCity()->Name, "Tokyo");
    // For a move event Qt reports the held buttons in the second button argument, while the first
    // is NoButton.
    QMouseEvent drag(QEvent::MouseMove, QPointF(140, 28), QPointF(140, 28), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(p.MapImage, &drag);
    EXPECT_EQ(p.SelectedCity()->Name, "Paris");
    // The drag replaces the former choice instead of adding to it, as multiple choice was not
    // turned on.
    EXPECT_EQ(p.CityList->selectedItems().size(), 1);
}

TEST_F(CityPickerTest, SelectingAUserCityEnablesEditAndDeleteAndHidesTheMarker) {
    NewUserCity("Mine", 2);
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(Node(p, "<All Cities>"));
    SelectRow(p, "Paris");
    // Paris comes from the database, and only user cities may be edited or deleted.
    EXPECT_FALSE(p.EditCityButton->isEnabled());
    EXPECT_FALSE(p.MarkerImage->isHidden());
    SelectRow(p, "Mine");
    EXPECT_TRUE(p.EditCityButton->isEnabled());
    EXPECT_TRUE(p.DeleteCityButton->isEnabled());
    EXPECT_TRUE(p.MarkerImage->isHidden());
    // Choosing another node fills the list anew and leaves nothing selected.
    p.CountryTree->setCurrentItem(Node(p, "Japan"));
    EXPECT_EQ(p.SelectedCity(), nullptr);
}

// The search box against a database with an earlier name and a country of two cities.
class CityPickerSearchTest : public CityPickerTest {
protected:
    // Replaces the base's SetUp, so the usual database is not loaded here. The places are Tokyo 0,
    // Cologne 1, Zürich 2, Bern 3 and Bernau 4. The "al" line gives another name first and the
    // name of the city it leads to second.
    void SetUp() override {
        Load("dt 1 cn \"Asia\" cn \"Europe\" co 0 \"Japan\" co 1 \"Germany\" co 1 \"Switzerland\"\n"
             "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 35.68 139.77\n"
             "ct 1 \"Cologne\" 1 5 7 3 5 7 10 50.94 6.96\n"
             "ct 2 \"Z&#252;rich\" 1 5 7 3 5 7 10 47.37 8.54\n"
             "ct 2 \"Bern\" 1 5 7 3 5 7 10 46.95 7.45\n"
             "ct 1 \"Bernau\" 1 5 7 3 5 7 10 52.68 13.59\n"
             "al \"K&#246;ln\" \"Cologne\"\n");
    }
    // The events go straight to the search box, so no active window is needed. sendEvent returns
    // when they have been handled, and the result can be checked on the next line.
    static void Key(CityPicker& p, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(p.SearchBox, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(p.SearchBox, &release);
    }
    // A line edit inserts the event's text, so the key code may be 0. Going letter by letter runs
    // the search on each unfinished text too, unlike setText.
    static void Type(CityPicker& p, const QString& text) {
        for (const QChar c : text)
            Key(p, 0, c);
    }
    // Gives an empty text when no row is current, which equals what QStringList::value(0) gives
    // for a search without hits.
    static QString Current(CityPicker& p) {
        return p.CityList->currentItem() ? p.CityList->currentItem()->text(0) : QString();
    }
};

TEST_F(CityPickerSearchTest, TypingListsTheCitiesFoundWithTheirCountryBesideThem) {
    NewUserCity("Bern Office", 1);
    const struct {
        const char* Typed;
        QStringList Names;
    } cases[] = {
        {"zur", {"Z\u00fcrich"}},
        {"Zurich", {"Z\u00fcrich"}},
        {"Z\u00fcrich", {"Z\u00fcrich"}},
        {"cologne", {"Cologne"}},
        {"K\u00d6LN", {"Cologne"}},
        {"bern", {"Bern", "Bernau", "Bern Office"}},
        {"switzerland", {"Z\u00fcrich", "Bern"}},
        {"nowhere", {}},
    };
    CityPicker p(Cities, List);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Case and accents are ignored, so "zur" finds Zürich and "KÖLN" reaches Cologne by its
        // other name. A country's name finds its cities in database order: Zürich, at place 2,
        // before Bern, at place 3.
        p.SearchBox->setText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(Names(p), c.Names);
        EXPECT_EQ(Current(p), c.Names.value(0)) << "the first hit is selected";
    }
    p.SearchBox->setText("bern");
    // Column 4 is still the country for the code and has only moved on screen to the second
    // position.
    EXPECT_EQ(p.CityList->header()->visualIndex(4), 1) << "Country beside Name";
    EXPECT_EQ(Row(p, 1), (QStringList{"Bernau", "+1", "Last Sunday of March", "Last Sunday of October", "Germany"}));
    // The tree and the map follow the hit selected.
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "Switzerland");
    // The hits are Bern, Bernau and Bern Office, and the first of them is selected, hence place 3.
    EXPECT_EQ(p.SelectedCity(), &Cities.City(3));
    EXPECT_FALSE(p.MarkerImage->isHidden());
    EXPECT_EQ(p.MarkerImage->pos(), QPoint(MarkerPosition(Cities.City(3)).X, MarkerPosition(Cities.City(3)).Y));
    // Selecting a hit also moves the tree's current node. That change comes from the picker itself
    // and must not count as the user choosing a node, which would end the search and replace the
    // hits.
    SelectRow(p, "Bern Office");
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "<User Cities>");
    EXPECT_TRUE(p.EditCityButton->isEnabled());
    EXPECT_EQ(Names(p).size(), 3) << "selecting a hit keeps the hits";

    // A node chosen in the tree ends the search.
    p.CountryTree->setCurrentItem(Node(p, "Japan"));
    EXPECT_EQ(p.SearchBox->text(), "");
    EXPECT_EQ(Names(p), QStringList{"Tokyo"});
    // With the search over, the country column is back in its usual last place.
    EXPECT_EQ(p.CityList->header()->visualIndex(4), 4);
}

TEST_F(CityPickerSearchTest, KeyboardAloneFindsAndPicksACity) {
    CityPicker p(Cities, List);
    p.show();
    EXPECT_EQ(p.focusWidget(), p.SearchBox) << "the box has the focus when the picker opens";
    Type(p, "Be");
    EXPECT_EQ(p.SearchBox->text(), "Be");
    EXPECT_EQ(Names(p), (QStringList{"Bern", "Bernau"}));
    // Up and Down typed in the box move through the hits while the focus stays where it is, so
    // typing can go on.
    Key(p, Qt::Key_Down);
    EXPECT_EQ(Current(p), "Bernau");
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "Germany");
    Key(p, Qt::Key_Down);
    EXPECT_EQ(Current(p), "Bernau") << "the last hit stays";
    Key(p, Qt::Key_Up);
    EXPECT_EQ(Current(p), "Bern");
    EXPECT_EQ(p.focusWidget(), p.SearchBox);
    Key(p, Qt::Key_Return);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(p.Chosen(), std::vector<const CityDef*>{&Cities.City(3)});

    // Escape clears the box, back to the tree's node with the city found selected; then Escape closes.
    p.show();
    EXPECT_EQ(p.SearchBox->selectedText(), "Be") << "a new opening types over the last search";
    // The old text is selected, so the first letter replaces it: the box holds "kö", not "Bekö",
    // and this finds Cologne through its other name.
    Type(p, "k\u00f6");
    EXPECT_EQ(Names(p), QStringList{"Cologne"});
    Key(p, Qt::Key_Escape);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.SearchBox->text(), "");
    // The tree had followed the hit to Germany, so that node's cities come back, with Cologne
    // still selected among them.
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "Germany");
    EXPECT_EQ(Names(p), (QStringList{"Bernau", "Cologne"}));
    EXPECT_EQ(Current(p), "Cologne");
    EXPECT_EQ(p.SelectedCity(), &Cities.City(1));
    // With the box already empty, the same key now closes the picker, and Bern, chosen at the
    // first opening, is forgotten.
    Key(p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), QDialog::Rejected);
    EXPECT_EQ(p.ChosenCount, 0);
}

// A database in which the cities and countries stand elsewhere, for a new database
// installed while the picker is open (the update check runs while a dialog waits).
const char* const kReordered = "dt 2 cn \"Europe\" cn \"Asia\" co 1 \"Japan\" co 0 \"Switzerland\" co 0 \"Germany\"\n"
                               "ct 2 \"Bernau\" 1 5 7 3 5 7 10 52.68 13.59\n"
                               "ct 1 \"Bern\" 1 5 7 3 5 7 10 46.95 7.45\n"
                               "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 35.68 139.77\n"
                               "ct 2 \"Cologne\" 1 5 7 3 5 7 10 50.94 6.96\n"
                               "ct 1 \"Z&#252;rich\" 1 5 7 3 5 7 10 47.37 8.54\n";

// The tree, the rows and the chosen rows stay what the user sees, and OK picks the cities
// they name in the new tables, not those now at the rows' old places.
TEST_F(CityPickerSearchTest, ANewDatabaseWhileOpenKeepsTheChosenRowsAndPicksTheirCities) {
    CityPicker p(Cities, List);
    p.SetMultipleChoice(true);
    p.CountryTree->setCurrentItem(Node(p, "Germany"));
    ASSERT_EQ(Names(p), (QStringList{"Bernau", "Cologne"}));
    for (int i = 0; i < p.CityList->topLevelItemCount(); ++i)
        p.CityList->topLevelItem(i)->setSelected(true);
    // Bernau moves from place 4 to 0 and Cologne from 1 to 3. Had the rows kept their old places,
    // Cologne's row would now pick Bern, which stands at place 1.
    Load(kReordered);
    p.AcceptChoice();
    EXPECT_EQ(p.Chosen(), (std::vector<const CityDef*>{&Cities.City(0), &Cities.City(3)}));
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "Germany");
    EXPECT_EQ(Names(p), (QStringList{"Bernau", "Cologne"}));
    EXPECT_EQ(p.CountryTree->topLevelItem(0)->text(0), "Europe") << "the tree of the new database";
}

// The search's hits are those of the new tables, in their order; the keys go on from the
// hit shown, and Return picks the city it names.
TEST_F(CityPickerSearchTest, ANewDatabaseWhileSearchingKeepsTheHitsAndPicksTheirCity) {
    CityPicker p(Cities, List);
    p.show();
    Type(p, "Be");
    ASSERT_EQ(Current(p), "Bern");
    Load(kReordered);
    // Down is counted in the hits as they are on screen, Bern then Bernau, so it lands on Bernau.
    // Counted in the new order, Bern would already be the last hit and the key would stay on it.
    // The rows take the new order with the same key press.
    Key(p, Qt::Key_Down);
    EXPECT_EQ(Names(p), (QStringList{"Bernau", "Bern"}));
    EXPECT_EQ(Current(p), "Bernau");
    Key(p, Qt::Key_Return);
    EXPECT_EQ(p.Chosen(), std::vector<const CityDef*>{&Cities.City(0)});
}

TEST_F(CityPickerSearchTest, ReturnWithNoHitAsksForACity) {
    MessageBoxScript boxes;
    CityPicker p(Cities, List);
    p.SearchBox->setText("nowhere");
    // With no hit there is nothing to select, so Return ends in the same notice as OK without a
    // choice.
    Key(p, Qt::Key_Return);
    EXPECT_EQ(boxes.Notices(), QStringList{"Please click on a city to continue."});
    EXPECT_EQ(p.ChosenCount, 0);
}

// Sets the three entries and leaves the week, day and month lists as they are, so a filled editor
// keeps its default rule, March to October.
void Fill(CityEditor& f, const QString& name, const QString& offset, bool daylight) {
    f.CityName->setText(name);
    f.OffsetEdit->setText(offset);
    f.DaylightSavingCheck->setChecked(daylight);
}

TEST_F(CityPickerTest, EditorChecksNameAndOffset) {
    struct Case {
        const char* Name;
        const char* Offset;
        const char* Locale;
        bool Valid;
        float Stored;
        // Null for input that is accepted without a notice.
        const char* Notice;
    } cases[] = {
        {"", "1", "C", false, 0, "Your city has no name."},
        {"X", "100", "C", false, 0, "Invalid GMT offset, please use something like -8 or 9.5"},
        {"X", "ten", "C", false, 0, "Invalid GMT offset, please use something like -8 or 9.5"},
        {"X", "-100", "C", true, -100, nullptr},
        {"X", "99", "C", true, 99, nullptr},
        {"X", "9.5", "de_DE", true, 9.5f, nullptr},
        {"X", "9,5", "de_DE", true, 9.5f, nullptr},
        {"X", "-3.5", "C", true, -3.5f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.Name << "' '" << c.Offset << "' " << c.Locale);
        // The default locale decides how the offset is read. With the German one both "9,5" and
        // "9.5" give 9.5, so the decimal point is accepted beside the local comma.
        QLocale::setDefault(QLocale(c.Locale));
        MessageBoxScript boxes;
        CityEditor f;
        Fill(f, c.Name, c.Offset, false);
        // Filled in beforehand, so it shows whether a refused entry leaves the record alone: its
        // name must still be "before".
        CityDef record;
        record.Name = "before";
        record.StartDay = 3;
        EXPECT_EQ(f.ReadEditor(record), c.Valid);
        EXPECT_EQ(boxes.Notices(), c.Notice ? QStringList{c.Notice} : QStringList{});
        EXPECT_EQ(record.Name, c.Valid ? c.Name : "before");
        if (c.Valid) {
            // The offsets listed can be held exactly in a float, so comparing for equality is
            // sound.
            EXPECT_EQ(record.UtcOffset, c.Stored);
            // With daylight saving off, a start week of 0 alone marks the city as having no rule.
            EXPECT_EQ(record.StartWeek, 0);
            EXPECT_EQ(record.StartDay, 3) << "the other rule fields keep their values";
        }
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(CityPickerTest, EditorRuleListsMapToTheRuleFields) {
    CityEditor f;
    EXPECT_EQ(f.StartWeekBox->currentText(), "Last");
    EXPECT_EQ(f.StartDayBox->currentText(), "Sunday");
    EXPECT_EQ(f.StartMonthBox->currentText(), "March");
    EXPECT_EQ(f.EndMonthBox->currentText(), "October");
    Fill(f, "Rule", "2", true);
    // Weeks and days count from 1 and list entries from 0, so index 0 is stored as 1. The
    // untouched entries keep their defaults: Sunday is 7, Last is 5, March 3 and October 10.
    f.StartWeekBox->setCurrentIndex(0);
    f.EndDayBox->setCurrentIndex(0);
    CityDef c;
    ASSERT_TRUE(f.ReadEditor(c));
    EXPECT_EQ((std::vector<int>{c.StartWeek, c.StartDay, c.StartMonth, c.EndWeek, c.EndDay, c.EndMonth}),
              (std::vector<int>{1, 7, 3, 5, 1, 10}));
    c.UtcOffset = 5.75f;
    // The way back: week 1 selects index 0 again, and a record with a rule ticks the daylight
    // saving box.
    f.FillFrom(c);
    EXPECT_EQ(f.OffsetEdit->text(), "5.75");
    EXPECT_EQ(f.StartWeekBox->currentIndex(), 0);
    EXPECT_TRUE(f.DaylightSavingCheck->isChecked());
}

TEST_F(CityPickerTest, AddCityRetriesUntilTheEditorIsValid) {
    MessageBoxScript boxes;
    ModalDialogScript dialogs;
    CityPicker p(Cities, List);
    // The first answer is accepted by the dialog but holds an offset out of range. AddCity must
    // then show the notice and open the editor again, which uses up the second answer.
    dialogs.Push([](QDialog& d) {
        Fill(static_cast<CityEditor&>(d), "Base", "100", false);
        return int(QDialog::Accepted);
    });
    dialogs.Push([](QDialog& d) {
        Fill(static_cast<CityEditor&>(d), "Base", "-8", true);
        return int(QDialog::Accepted);
    });
    p.AddCity();
    EXPECT_EQ(dialogs.Shown(), 2);
    EXPECT_EQ(boxes.Notices(), QStringList{"Invalid GMT offset, please use something like -8 or 9.5"});
    ASSERT_EQ(Cities.UserCityCount(), 1);
    EXPECT_EQ(Cities.UserCity(0).Name, "Base");
    // A user city belongs to no country, which is stored as -1.
    EXPECT_EQ(Cities.UserCity(0).Country, -1);
    EXPECT_EQ(Cities.UserCity(0).StartMonth, 3);
    // The picker moves to the user cities by itself, so the city just added is in view.
    EXPECT_EQ(p.CountryTree->currentItem()->text(0), "<User Cities>");
    EXPECT_EQ(Names(p), QStringList{"Base"});

    // Cancelling ends the asking at once and adds no record.
    dialogs.PushResult(QDialog::Rejected);
    p.AddCity();
    EXPECT_EQ(Cities.UserCityCount(), 1);
}

TEST_F(CityPickerTest, EditCityChangesTheRecordInPlace) {
    MessageBoxScript boxes;
    ModalDialogScript dialogs;
    CityDef& mine = NewUserCity("Mine", 2);
    CityPicker p(Cities, List);
    p.EditCity();
    EXPECT_EQ(boxes.Notices(), QStringList{"Please select a city to edit."});
    p.CountryTree->setCurrentItem(Node(p, "<User Cities>"));
    SelectRow(p, "Mine");
    dialogs.Push([](QDialog& d) {
        auto& f = static_cast<CityEditor&>(d);
        EXPECT_EQ(f.CityName->text(), "Mine");
        // An offset is shown with two decimals, even a whole one.
        EXPECT_EQ(f.OffsetEdit->text(), "2.00");
        EXPECT_FALSE(f.DaylightSavingCheck->isChecked());
        f.CityName->setText("Yours");
        return int(QDialog::Accepted);
    });
    p.EditCity();
    // The reference taken before the edit sees the new name, so the record was changed and not
    // replaced. Items refer to their city by address, and a new record would leave them with the
    // old one.
    EXPECT_EQ(mine.Name, "Yours");
    EXPECT_EQ(Names(p), QStringList{"Yours"});
}

TEST_F(CityPickerTest, DeleteCityDeletesEverySelectedUserCity) {
    MessageBoxScript boxes;
    NewUserCity("One", 1);
    NewUserCity("Two", 2);
    NewUserCity("Three", 3);
    CityPicker p(Cities, List);
    std::vector<std::string> asked;
    // Answers for the users of cities without any items: only "Two" counts as used, every question
    // is noted and agreed to, and there is nothing to close.
    struct TwoIsUsed final : CityUsers {
        std::vector<std::string>& Asked;
        explicit TwoIsUsed(std::vector<std::string>& asked)
            : Asked(asked) {}
        bool IsUsed(const CityDef& c) const override { return c.Name == "Two"; }
        bool ConfirmDeleting(const std::string& q) override {
            Asked.push_back(q);
            return true;
        }
        void CloseItemsUsing(const CityDef&) override {}
    } users(asked);
    p.UseCityUsers(users);
    p.SetMultipleChoice(true);
    p.CountryTree->setCurrentItem(Node(p, "<User Cities>"));
    // Selects One and Two and leaves out Three, which must survive.
    for (int i = 0; i < p.CityList->topLevelItemCount(); ++i)
        p.CityList->topLevelItem(i)->setSelected(p.CityList->topLevelItem(i)->text(0) != "Three");
    p.DeleteCities();
    // One is not in use and goes without a question, so a single question is expected for two
    // deleted cities.
    EXPECT_EQ(asked, std::vector<std::string>{
                         "Two is being used, deleting it will close any Vordas that are using it. Continue?"});
    EXPECT_EQ(Names(p), QStringList{"Three"});
    EXPECT_TRUE(boxes.Notices().isEmpty());
    // The deletion leaves nothing selected, so a second call asks for a city instead of taking
    // Three.
    p.DeleteCities();
    EXPECT_EQ(boxes.Notices(), QStringList{"Please select a city to delete."});
}

// The picker against the program's item list.
class CityPickerWithClocksTest : public ModelFixture {
protected:
    static void SetUpTestSuite() { TestApp(); }
    // This override replaces the base's teardown, which therefore has to be called here, after the
    // user cities are cleared.
    void TearDown() override {
        Cities.ClearUserCities();
        ModelFixture::TearDown();
    }
    // The new item counts in List.Count(), which is how a test sees whether its clock was closed.
    Item* Clock(const CityDef& city) {
        Item* v = List.CreateItem();
        v->SetKind(ItemKind::Small);
        v->SetCity(city);
        return v;
    }
};

TEST_F(CityPickerWithClocksTest, DeletingAUserCityInUseClosesItsClocksAfterOk) {
    auto city = std::make_unique<CityDef>();
    city->Name = "Base";
    CityDef& base = Cities.AddUserCity(std::move(city));
    Clock(base);
    // A clock on a database city stands between the two on Base, so the deletion has to close
    // items on both sides of one that stays.
    Clock(Cities.City(0));
    Clock(base);
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(p.CountryTree->findItems("<User Cities>", Qt::MatchExactly).front());
    // Cancel comes first because it must change nothing; the round with OK then starts from the
    // same three clocks and one user city.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MessageBoxScript boxes;
        boxes.Answer(ok);
        // Selected again in each round, as the row must be chosen when the deletion is called.
        p.CityList->setCurrentItem(p.CityList->topLevelItem(0));
        p.DeleteCities();
        EXPECT_EQ(boxes.Questions(),
                  QStringList{"Base is being used, deleting it will close any Vordas that are using it. Continue?"});
        EXPECT_EQ(List.Count(), ok ? 1 : 3);
        EXPECT_EQ(Cities.UserCityCount(), ok ? 0 : 1);
    }
    EXPECT_EQ(List[0]->City, &Cities.City(0));
}

TEST_F(CityPickerWithClocksTest, EditingAUserCityUpdatesItsClocksAtOnce) {
    // A fixed time, three in the morning UTC, so that the clock's expected local time can be
    // worked out.
    Time.UtcNow = EncodeDate(2011, 1, 15) + EncodeTime(3, 0, 0, 0);
    auto city = std::make_unique<CityDef>();
    city->Name = "Base";
    CityDef& base = Cities.AddUserCity(std::move(city));
    Item* clock = Clock(base);
    CityPicker p(Cities, List);
    p.CountryTree->setCurrentItem(p.CountryTree->findItems("<User Cities>", Qt::MatchExactly).front());
    p.CityList->setCurrentItem(p.CityList->topLevelItem(0));
    ModalDialogScript dialogs;
    dialogs.Push([](QDialog& d) {
        // The ampersand must reach the clock's view as typed.
        Fill(static_cast<CityEditor&>(d), "Camp & Base", "5.5", false);
        return int(QDialog::Accepted);
    });
    p.EditCity();
    EXPECT_EQ(ViewOf(*clock).LastOf("SetCityName"), "Camp & Base");
    // An offset of 5.5 hours is 330 minutes, so the clock shows 8:30. Nothing else updates the
    // clock in between, so EditCity itself must have done it.
    EXPECT_EQ(clock->LocalTime, Time.UtcNow + 330 * kOneMinute);
}

} // namespace

} // namespace vorda
