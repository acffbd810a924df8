/*
 * Tests the rate tile, the currency pair chooser and the rate store together, from stored or
 * fetched rates to the text and pixels on the tile. The fixture links them as the tile needs:
 * Window reads rates from Store and opens Chooser, and all share Settings, whose clock is fixed.
 * The later tests build their own objects, because they need an empty store, a moving clock or a
 * local HTTP server. Dialogs are answered by scripted functions, so no test waits for a user.
 */
#include "rates/RateWindow.h"
#include "model/ColourScheme.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "rates/CurrencyPairDialog.h"
#include "rates/RateStore.h"
#include "settings/ProfileList.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsText.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtTestApp.h"
#include "windows/GradientPanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace vorda {

namespace {

// In seconds, as the test that adds 60 for a minute shows. It serves as both the clock and the
// last fetch time, so the rates have an age of zero.
constexpr int64_t Now = 1'800'000'000;
// The chooser's polling step while it waits for currencies, short here.
constexpr std::chrono::milliseconds kWaitStep{50};

QStringList Entries(const QComboBox* list) {
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        out << list->itemText(k);
    return out;
}

// Sends only the double-click event, with no press or release before it. sendEvent delivers it
// before returning and does not take ownership, so the event can live on the stack.
void DoubleClick(QWidget* control) {
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// The order of the members matters: Store is built on Settings, Chooser on Store, and Window on
// all three. They are destroyed in the reverse order.
class RateWindowTest : public testing::Test {
protected:
    Prefs Settings;
    RateStore Store{Settings};
    CurrencyPairDialog Chooser{Store};
    RateWindow Window{Settings, Store, [this] { return &Chooser; }};
    MessageBoxScript Boxes;

    // The fixture holds widgets as members, and these are constructed before SetUp runs. The
    // application must therefore exist earlier, for the whole suite.
    static void SetUpTestSuite() {
        TestApp();
        // A German desktop writes "1,3": the tiles still read and show "." numbers.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void SetUp() override {
        Settings.LastFXFetch = Now; // fresh rates: no fetch
        Settings.Clock = [] { return Now; };
        // All rates are stored against EUR, and JPY is dated one day later than the others, so a
        // pair that mixes two dates shows which one the tile picks.
        Store.List().StoreRate("EUR", "EUR", 1.0f, DateTime(46084));
        Store.List().StoreRate("EUR", "USD", 1.3f, DateTime(46084)); // 3 Mar 2026
        Store.List().StoreRate("EUR", "JPY", 110.0f, DateTime(46085));
    }

    // The setters come first, then UpdateRate brings the labels in line with the new pair and
    // strike price.
    void Show(const std::string& first, const std::string& second, float strike) {
        Window.SetCcy1(first);
        Window.SetCcy2(second);
        Window.SetStrikePrice(strike);
        Window.UpdateRate();
    }
};

} // namespace

// Other pairs are crossed through EUR: USD/JPY is 110 / 1.3 = 84.6154, and JPY/USD is 1.3 / 110 =
// 0.0118. The date is the older of the two rates' dates, so USD/JPY shows 3 Mar while JPY/JPY
// shows 4 Mar. The change is rate minus strike price, and a strike of 0 leaves it blank. With
// 84.6154 the difference is about -0.000015, which prints as "-0.0000" and still counts as a fall.
// The lower-case "usd" finds no rate, since codes must match in case.
TEST_F(RateWindowTest, ShowsThePairsRateDateAndChangeAgainstTheStrikePrice) {
    const QColor blue(0, 0, 0xFF), red(0xFF, 0, 0);
    const struct {
        const char* First;
        const char* Second;
        float Strike;
        const char* Rate;
        const char* Date;
        const char* Change;
        QColor Colour;
    } cases[] = {
        {"USD", "JPY", 0, "84.6154", "3 Mar", "", {}},
        {"JPY", "USD", 0, "0.0118", "3 Mar", "", {}},
        {"USD", "JPY", 85, "84.6154", "3 Mar", "-0.3846", red},
        {"USD", "JPY", 84, "84.6154", "3 Mar", "0.6154", blue},
        {"USD", "JPY", 84.6154f, "84.6154", "3 Mar", "-0.0000", red},
        {"JPY", "EUR", 0, "0.0091", "3 Mar", "", {}},
        {"JPY", "JPY", 0, "1.0000", "4 Mar", "", {}},
        {"USD", "XXX", 85, "N/A", "", "", {}},
        {"usd", "JPY", 85, "N/A", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.First) + "/" + c.Second + " strike " + std::to_string(c.Strike));
        Show(c.First, c.Second, c.Strike);
        EXPECT_EQ(Window.PairStrip->Text(), std::string(c.First) + "/" + c.Second);
        EXPECT_EQ(Window.RateLabel->text().toStdString(), c.Rate);
        EXPECT_EQ(Window.DateLabel->text().toStdString(), c.Date);
        EXPECT_EQ(Window.ChangeLabel->text().toStdString(), c.Change);
        // Rows without a change have a default QColor, which is invalid, so their label colour is
        // not compared.
        if (c.Colour.isValid()) {
            EXPECT_EQ(Window.ChangeLabel->palette().color(QPalette::WindowText), c.Colour);
        }
    }
    Window.SetColours(ColourSchemes[6]);
    EXPECT_EQ(Window.PairStrip->StartColour(), ColourSchemes[6].PanelStart);
    EXPECT_EQ(Window.Submenu("RateColour")->actions().size(), kColourSchemeCount) << "built when first opened";
    EXPECT_EQ(Window.width(), RateWindow::StripWidth);
    EXPECT_EQ(Window.height(), RateWindow::InsideHeight);
}

// Columns [first, last] of the line's rows where a pixel's colour is near `ink`; first > last when none.
std::pair<int, int> InkColumns(const QImage& image, const QRect& rows, const std::function<bool(QColor)>& ink) {
    // These starting values lie outside the image on opposite sides, so the first matching pixel
    // replaces both.
    int first = image.width(), last = -1;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixelColor(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(RateWindowTest, TheChangeIsDrawnWholeBesideTheDate) {
    // The tests use ranges because text edges are blended with the background. A half-blended red
    // on white, about (255, 128, 128), does not count as ink.
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    const auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; };
    const auto dark = [](QColor c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; };
    // The last strike is held as 999999995904, where neighbouring floats are 65536 apart, so
    // subtracting it from 84.6154 loses the rate entirely. The result is too long to share the
    // line, and the date gives way to it.
    const struct {
        const char* First;
        float Strike;
        const char* Change;
        bool Rising;
        bool DateShown;
    } cases[] = {
        {"USD", 85, "-0.3846", false, true},
        {"USD", 96.2132f, "-11.5978", false, true},
        {"USD", 936.2132f, "-851.5978", false, true},
        {"EUR", 10.762f, "99.2380", true, true},
        {"USD", 1.0e12f, "-999999995904.0000", false, false},
    };
    // A child widget reports itself visible only when its window is shown, so the date check in
    // the loop depends on this.
    Window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        Show(c.First, "JPY", c.Strike);
        ASSERT_EQ(Window.ChangeLabel->text().toStdString(), c.Change);
        EXPECT_EQ(Window.DateLabel->isVisible(), c.DateShown);
        const QImage tile = Window.grab().toImage();
        const QRect line = Window.ChangeLabel->geometry();
        // Only the rows of the label's rectangle are used. The scan covers the full width of the
        // tile, so ink outside the label is found too.
        const auto [first, last] = InkColumns(tile, line, c.Rising ? blue : red);

        // The same text drawn alone in the label's font: the width its ink must have on the tile.
        QImage alone(200, line.height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(Window.ChangeLabel->font());
            painter.setPen(c.Rising ? QColor(0, 0, 0xFF) : QColor(0xFF, 0, 0));
            // The text starts 4 pixels in. Only the distance between its first and last ink
            // columns is compared, so the offset does not affect the result.
            painter.drawText(alone.rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             Window.ChangeLabel->text());
        }
        const auto [aloneFirst, aloneLast] = InkColumns(alone, alone.rect(), c.Rising ? blue : red);
        // Without any ink the width would be negative, and the next check would pass without
        // proving anything.
        ASSERT_LE(aloneFirst, aloneLast);
        // One column of slack allows for an edge that blends differently on the tile's background
        // than on white.
        EXPECT_GE(last - first, aloneLast - aloneFirst - 1) << "the whole number is drawn";
        EXPECT_LT(last, RateWindow::StripWidth);
        if (c.DateShown) {
            const auto [dateFirst, dateLast] = InkColumns(tile, line, dark);
            EXPECT_LE(dateFirst, 4) << "the date starts at the left";
            // Both ranges come from the same rows, so this compares the date's rightmost dark
            // column with the change's leftmost coloured one.
            EXPECT_LT(dateLast, first) << "the change is drawn right of the date, not over it";
        }
    }
}

TEST_F(RateWindowTest, EveryControlOpensTheChooserWithThePairAndTakesItsChoice) {
    ModalDialogScript dialogs;
    Show("GBP", "USD", 85);
    // GBP gets its rate only after the tile was set to it, so the chooser must list currencies as
    // they stand when it opens, or it could not select GBP.
    Store.List().StoreRate("EUR", "GBP", 0.8f, DateTime(46084));
    int shown = 0;
    for (QWidget* control : std::initializer_list<QWidget*>{Window.PairStrip, Window.Picture, Window.DateLabel,
                                                            Window.RateLabel, Window.ChangeLabel}) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The pushed function answers the next modal dialog. Its checks run at the moment a user
        // would see the chooser, and its return value stands for the button pressed.
        dialogs.Push([&](QDialog&) {
            EXPECT_EQ(Chooser.BaseList->currentText(), "GBP - UK Pound Sterling");
            EXPECT_EQ(Chooser.CounterList->currentText(), "USD - US Dollar");
            EXPECT_EQ(Chooser.StrikeEdit->text(), "85.0000");
            return QDialog::Rejected;
        });
        DoubleClick(control);
        // The count must rise by exactly one, so a control that opens no dialog, or two, is caught
        // at once.
        EXPECT_EQ(dialogs.Shown(), ++shown);
    }
    EXPECT_EQ(Window.GetCcy1(), "GBP");
    EXPECT_FALSE(Settings.Changed) << "Cancel changes nothing";

    dialogs.Push([&](QDialog&) {
        Chooser.BaseList->setCurrentText("USD - US Dollar");
        Chooser.CounterList->setCurrentText("JPY - Japanese Yen");
        Chooser.StrikeEdit->setText("84");
        return QDialog::Accepted;
    });
    // The menu action leads to the same chooser as the double-clicks. After OK the tile must
    // already show the new pair, with a change of 84.6154 - 84 = 0.6154.
    Window.Action("RateCurrencies")->trigger();
    EXPECT_EQ(Window.GetCcy1(), "USD");
    EXPECT_EQ(Window.GetCcy2(), "JPY");
    EXPECT_EQ(Window.GetStrikePrice(), 84.0);
    EXPECT_EQ(Window.RateLabel->text(), "84.6154");
    EXPECT_EQ(Window.ChangeLabel->text(), "0.6154");
    EXPECT_TRUE(Settings.Changed);
}

TEST_F(RateWindowTest, ChooserListsStoredCurrenciesOnceSortedAndUnknownOnesBare) {
    // QQQ has no known name and is listed by its code alone. USD and JPY appear in several stored
    // rates, yet each may be listed only once.
    Store.List().StoreRate("EUR", "QQQ", 2.0f, DateTime(46084));
    Store.List().StoreRate("USD", "JPY", 150.0f, DateTime(46084)); // another base: listed all the same
    Store.List().StoreRate("EUR", "AUD", 1.6f, DateTime(46084));
    Chooser.FillCurrencyLists();
    const QStringList expected = {"AUD - Australian Dollar", "EUR - Euro", "JPY - Japanese Yen", "QQQ",
                                  "USD - US Dollar"};
    EXPECT_EQ(Entries(Chooser.BaseList), expected);
    EXPECT_EQ(Entries(Chooser.CounterList), expected);
    EXPECT_EQ(Chooser.BaseList->currentText(), "USD - US Dollar");
    EXPECT_EQ(Chooser.CounterList->currentText(), "JPY - Japanese Yen");

    Chooser.Preset("QQQ", "AUD", 1.5f);
    const CurrencyPair pair = Chooser.Choice();
    EXPECT_EQ(pair.Ccy1, "QQQ");
    EXPECT_EQ(pair.Ccy2, "AUD");
    EXPECT_EQ(pair.Strike, 1.5f);
    // Neither code has a stored rate, so the choice from the previous preset must survive.
    Chooser.Preset("CHF", "XXX", 0);
    EXPECT_EQ(Chooser.Choice().Ccy1, "QQQ") << "a pair that is not listed leaves the selection";
}

// Numbers are read with a point even under the German locale, so "84,5" is refused. An exponent is
// allowed when complete: "1e3" gives 1000, while "1e" is refused.
TEST_F(RateWindowTest, StrikeBoxIsReadWhenOkIsPressedNotAtEveryKey) {
    const struct {
        const char* Typed;
        bool Accepted;
        float Strike;
    } cases[] = {{"84.5", true, 84.5f}, {"", true, 0},      {".5", true, 0.5f}, {"-2", true, -2}, {"1e3", true, 1000},
                 {" 2", true, 2},       {"84,5", false, 0}, {"abc", false, 0},  {"-", false, 0},  {"1e", false, 0}};
    Chooser.FillCurrencyLists();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Typed + "\"");
        Boxes.Clear();
        // The chooser is reused for each case. Without this reset, a refused number would still
        // show the Accepted of the case before it.
        Chooser.setResult(QDialog::Rejected);
        Chooser.show();
        const QString typed = QString::fromLatin1(c.Typed);
        // For "84.5" this sets "", "8", "84", "84." and "84.5" in turn. Unfinished numbers pass
        // through the box and must neither raise a notice nor be altered.
        for (int keys = 0; keys <= typed.size(); ++keys)
            Chooser.StrikeEdit->setText(typed.left(keys)); // each key press on the way
        EXPECT_EQ(Chooser.StrikeEdit->text(), typed) << "nothing is reset while typing";
        EXPECT_EQ(Boxes.Notices(), QStringList{});
        Chooser.OkButton->click();
        EXPECT_EQ(Chooser.result() == QDialog::Accepted, c.Accepted);
        EXPECT_EQ(Chooser.isVisible(), !c.Accepted) << "a refused number keeps the chooser open";
        EXPECT_EQ(Boxes.Notices(), c.Accepted ? QStringList{} : QStringList{"Please enter a valid number"});
        EXPECT_EQ(Chooser.StrikeEdit->text(), typed) << "the text stays to be corrected";
        if (c.Accepted) {
            EXPECT_EQ(Chooser.Choice().Strike, c.Strike);
        }
        // A refused number leaves the chooser open, so it is closed by hand before the next case.
        Chooser.hide();
    }
}

TEST(RateStoreSettings, FxLinesComeBackInListOrderWithTheFetchTime) {
    TestApp();
    Prefs prefs;
    SharedTimeValues time;
    ItemList items(prefs, time);
    ProfileList profiles;
    prefs.Rates = {{"EUR", "CHF", 0.94, DateTime(46000)}}; // read before the store existed
    RateStore store(prefs);
    // Rates read into the settings early are handed over to the store, which leaves the list in
    // the settings empty.
    store.TakeRates(prefs.Rates);
    EXPECT_TRUE(prefs.Rates.empty());
    SettingsModel model{prefs, time, items, profiles, &store};
    // EUR/USD occurs twice, and the later line must win with 1.09. The value 1e300 is beyond the
    // range of a float, so that line is dropped and the others are still taken.
    ApplySettings(
        ReadSettings("LastFXFetch 1700000001\nFXCCY \"EUR\" \"USD\" 1.081200 46000.000000\n"
                     "FXCCY \"EUR\" \"JPY\" 162.500000 46001.000000\nFXCCY \"EUR\" \"USD\" 1.090000 46002.000000\n"
                     "FXCCY \"EUR\" \"GBP\" 1e300 46002.000000\n"),
        model);
    EXPECT_EQ(prefs.LastFXFetch, 1700000001);
    ASSERT_NE(store.List().FindRate("EUR", "USD"), nullptr);
    EXPECT_EQ(store.List().FindRate("EUR", "USD")->Rate, 1.09f);
    EXPECT_EQ(store.List().FindRate("EUR", "GBP"), nullptr) << "no 32-bit rate";
    SettingsDocument rates;
    // Only the rates are copied into an otherwise default document, so the text compared below
    // holds nothing but FXCCY lines.
    rates.Rates = MakeSettingsDocument(model).Rates;
    // Pairs added later come first, so CHF, stored before the others, is last. The second USD line
    // changes the rate but does not move the pair ahead of JPY.
    EXPECT_EQ(WriteSettings(rates), "FXCCY \"EUR\" \"JPY\" 162.500000 46001.000000\n"
                                    "FXCCY \"EUR\" \"USD\" 1.090000 46002.000000\n"
                                    "FXCCY \"EUR\" \"CHF\" 0.940000 46000.000000\n");
}

namespace {

// Reads the sample file in binary mode, so the server replies with its bytes unchanged.
std::string DailyFile() {
    std::ifstream in(VORDA_SOURCE_DIR "/tests/rates/data/eurofxref-daily.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Evaluated once more, so a condition that came true during the last round of events still
    // counts after the time has run out.
    return condition();
}

} // namespace

TEST(CurrencyPairDialogWaiting, WaitsWhileTheStoreIsEmptyAndFillsWhenAFetchCompletes) {
    TestApp();
    // The clock function refers to this variable, so the test can move time forward while the
    // store is in use.
    int64_t now = Now;
    Prefs prefs; // the rates are old
    prefs.Clock = [&now] { return now; };
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackHttpServer::Fixed("HTTP/1.0 200 OK\r\n\r\n" + DailyFile()); });
    ::setenv("VORDA_RATES_HOST", "127.0.0.1:1", 1); // nothing listens: the first attempt fails
    RateStore store(prefs);
    // A temporary chooser with the default step, built only to read its interval. It is gone at
    // the end of the statement.
    EXPECT_EQ(CurrencyPairDialog(store).WaitTimer->interval(), 1000) << "the program polls once a second";
    CurrencyPairDialog chooser(store, kWaitStep);
    int waitTicks = 0;
    QObject::connect(chooser.WaitTimer, &QTimer::timeout, [&] { ++waitTicks; });
    // True only if the notice is shown, all inputs are disabled and the timer runs. isVisibleTo
    // asks whether the notice would show along with its dialog, so the answer does not depend on
    // the dialog being open.
    const auto waiting = [&] {
        return chooser.WaitNotice->isVisibleTo(&chooser) && !chooser.BaseList->isEnabled() &&
               !chooser.CounterList->isEnabled() && !chooser.OkButton->isEnabled() &&
               !chooser.StrikeEdit->isEnabled() && chooser.WaitTimer->isActive();
    };

    ModalDialogScript dialogs;
    dialogs.Push([&](QDialog& dialog) {
        dialog.show(); // activation asks the store
        EXPECT_TRUE(waiting());
        EXPECT_TRUE(WaitFor([&] { return !store.IsFetching(); }, 10000)) << "the refused attempt ends";
        const int ticksBefore = waitTicks;
        // Three more polls show that the chooser keeps asking without giving up. The second
        // condition ends the wait early if it stops waiting, and the next line then reports that.
        EXPECT_TRUE(WaitFor([&] { return waitTicks >= ticksBefore + 3 || !waiting(); }, 10000));
        EXPECT_TRUE(waiting()) << "no rates: still waiting";

        // A minute later a rate tile's tick tries again, and the publisher answers.
        ::setenv("VORDA_RATES_HOST", ("http://" + server.HostPort()).c_str(), 1);
        // The server's address was set after the store was built, and the request still reaches
        // it, so the store looks the address up again for a later fetch.
        now += 60;
        store.CheckRates();
        EXPECT_TRUE(WaitFor([&] { return !waiting(); }, 10000));
        EXPECT_FALSE(chooser.WaitNotice->isVisibleTo(&chooser));
        EXPECT_TRUE(chooser.OkButton->isEnabled());
        EXPECT_FALSE(chooser.WaitTimer->isActive());
        EXPECT_EQ(chooser.BaseList->count(), 31);
        dialog.hide();
        return QDialog::Accepted;
    });
    const std::optional<CurrencyPair> pair = chooser.Ask();
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->Ccy1, "USD");
    EXPECT_EQ(pair->Ccy2, "JPY");
    // The fetch time is the clock's value at the attempt that succeeded, one minute after the
    // start.
    EXPECT_EQ(prefs.LastFXFetch, Now + 60);
    // The first attempt went to a different address, so the server sees one request, and the
    // polling added none.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, server.Requests()[0].find("\r\n")),
              "GET /stats/eurofxref/eurofxref-daily.xml HTTP/1.0");

    // With the lists filled, opening the chooser waits no more.
    dialogs.Push([&](QDialog& dialog) {
        dialog.show();
        EXPECT_FALSE(chooser.WaitNotice->isVisibleTo(&chooser));
        EXPECT_FALSE(chooser.WaitTimer->isActive());
        dialog.hide();
        return QDialog::Rejected;
    });
    // Ask returns a pair only when the dialog is accepted. Cancelling gives an empty result.
    EXPECT_FALSE(chooser.Ask().has_value());
}

// Tries both ways to a fetch, the tile's UpdateRate and the store's CheckRates, with access off,
// then the tile's alone with access on.
TEST(RateStoreOffline, NeitherTheStoreNorATileFetchesWhileInternetAccessIsSwitchedOff) {
    TestApp();
    LoopbackHttpServer server(
        [](const std::string&) { return LoopbackHttpServer::Fixed("HTTP/1.0 200 OK\r\n\r\n" + DailyFile()); });
    ::setenv("VORDA_RATES_HOST", ("http://" + server.HostPort()).c_str(), 1);
    Prefs prefs; // the rates are old
    prefs.Clock = [] { return Now; };
    RateStore store(prefs);
    // This test does not open the chooser, so the tile is given no function for one.
    RateWindow tile(prefs, store, nullptr);
    tile.Action("RateCreate"); // builds the menu
    QMenu* menu = tile.findChild<QMenu*>(QStringLiteral("RateMenu"));
    ASSERT_NE(menu, nullptr);

    prefs.DisableInternet = true;
    tile.UpdateRate();
    store.CheckRates();
    EXPECT_FALSE(store.IsFetching());
    // Emitted by hand in place of opening the menu. The entry is enabled or disabled at this
    // moment, so it has to be repeated after each change of the setting.
    emit menu->aboutToShow();
    EXPECT_FALSE(tile.Action("RateCreate")->isEnabled());

    prefs.DisableInternet = false;
    emit menu->aboutToShow();
    EXPECT_TRUE(tile.Action("RateCreate")->isEnabled());
    tile.UpdateRate();
    EXPECT_TRUE(store.IsFetching()) << "switched on again, the next tick fetches";
    EXPECT_TRUE(WaitFor([&] { return !store.IsFetching(); }, 10000));
    // A single request in total shows that the calls made while access was off sent nothing, even
    // late.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(prefs.LastFXFetch, Now);
}

TEST(CurrencyPairDialogWaiting, ReturnIsOkOnceTheListsAreFilledThoughCancelHadTheFocus) {
    TestApp();
    ::setenv("VORDA_RATES_HOST", "127.0.0.1:1", 1); // the fetch the chooser asks for fails at once
    Prefs prefs;
    prefs.LastFXFetch = Now;
    RateStore store(prefs);
    CurrencyPairDialog chooser(store, kWaitStep);
    chooser.show();
    chooser.activateWindow();
    // Activation is left to the event loop, and the focus checks below make sense only once it has
    // happened.
    ASSERT_TRUE(WaitFor([&] { return chooser.isActiveWindow(); }, 5000));
    ASSERT_FALSE(chooser.OkButton->isEnabled()) << "waiting for currencies";
    ASSERT_EQ(chooser.focusWidget(), chooser.CancelButton) << "the one control left while waiting";

    // The rates go straight into the store without a fetch, so the chooser has to find them
    // through its own polling.
    store.List().StoreRate("EUR", "USD", 1.3f, DateTime(46084));
    store.List().StoreRate("EUR", "JPY", 110.0f, DateTime(46084));
    ASSERT_TRUE(WaitFor([&] { return chooser.OkButton->isEnabled(); }, 5000));
    EXPECT_TRUE(chooser.OkButton->isDefault());
    QWidget* focus = chooser.focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to whichever control has the focus. A focused push button in a dialog takes
    // Return for itself, so if Cancel had kept the focus, the dialog would be rejected.
    QCoreApplication::sendEvent(focus, &press);
    EXPECT_EQ(chooser.result(), QDialog::Accepted) << "Return takes the pair, it does not cancel";
    EXPECT_EQ(chooser.Choice().Ccy1, "USD");
}

} // namespace vorda
