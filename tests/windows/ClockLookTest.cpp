// The clocks look the same, pixel for pixel, whatever paints them: every size in every
// colour scheme, and the marks and colourings that change a face, against pictures kept
// in tests/windows/looks/. Run with VORDA_WRITE_LOOKS=1 to write the pictures anew
// (only when a change of the look is meant); VORDA_DUMP_LOOKS=1 keeps what was shown in the
// build folder.
#include "model/ColourScheme.h"
#include "model/Prefs.h"
#include "windows/ClockWindow.h"
#include "windows/ItemWindowMaker.h"
#include "windows/LayoutBatch.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScreen>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace vorda {

namespace {

struct Face {
    const char* Name;
    int Scheme;
    const char* Time;
    const char* Weekday;
    const char* ShortDate;
    const char* Offset;
    bool DaylightSaving;
    bool Converting;
};

QString LooksFolder() {
    return QStringLiteral(VORDA_SOURCE_DIR "/tests/windows/looks");
}

// The clock's face; made in a batch of windows, it is grabbed once the batch has ended.
QImage Render(ItemWindowMaker& maker, ItemKind kind, const Face& f, bool inBatch = false) {
    std::optional<LayoutBatch> batch;
    if (inBatch)
        batch.emplace();
    auto w = std::unique_ptr<ClockWindow>(static_cast<ClockWindow*>(maker.CreateWindow(kind).release()));
    w->SetColours(ColourSchemes[f.Scheme]);
    w->SetCityName("Kyoto, Japan");
    w->SetLongDate("Saturday, December 23");
    w->SetShortDate(f.ShortDate);
    w->SetWeekday(f.Weekday);
    w->SetTimeText(f.Time);
    w->SetOffsetText(f.Offset);
    w->SetAlarmText("No Alarm Set");
    w->SetDaylightSaving(f.DaylightSaving);
    w->SetConvertMode(f.Converting);
    batch.reset();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels whose colour differs by more than antialiasing noise (any channel by more than 40).
int Differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                std::abs(qBlue(p) - qBlue(q)) > 40)
                ++count;
        }
    return count;
}

// Each test's own settings and window maker.
class ClockLookTest : public ::testing::Test {
protected:
    Prefs Settings;
    ItemWindowMaker Maker{Settings};
};

TEST_F(ClockLookTest, EverySizeSchemeAndMarkLooksAsItDid) {
    TestApp();
    ItemWindow::OverrideTransparencyAvailable(true);
    std::vector<Face> faces;
    static const std::string schemeNames[kColourSchemeCount] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int s = 0; s < kColourSchemeCount; ++s)
        faces.push_back({schemeNames[s].c_str(), s, "23:57:09", "Sat", "Sat, Dec 23", "GMT+9", false, false});
    faces.push_back({"dst-converting-12h", 0, "12:00 am", "Wed", "Wed, Sep 27", "GMT-3:30", true, true});
    faces.push_back({"short", 3, "09:05", "Thu", "Thu, Jan 1", "GMT", true, false});
    const bool write = std::getenv("VORDA_WRITE_LOOKS") != nullptr;
    if (write)
        QDir().mkpath(LooksFolder());
    for (const ItemKind kind : KindsOf(ItemCategory::Clock))
        for (const Face& f : faces) {
            const QString file =
                LooksFolder() + QStringLiteral("/kind%1-%2.png").arg(static_cast<int>(kind)).arg(QLatin1String(f.Name));
            SCOPED_TRACE(file.toStdString());
            const QImage shown = Render(Maker, kind, f);
            if (write) {
                ASSERT_TRUE(shown.save(file));
                continue;
            }
            const QImage kept(file);
            ASSERT_FALSE(kept.isNull());
            ASSERT_EQ(shown.size(), kept.size());
            const int off = Differing(shown, kept.convertToFormat(QImage::Format_RGB32));
            if (std::getenv("VORDA_DUMP_LOOKS"))
                shown.save(QStringLiteral(VORDA_BINARY_DIR "/") + QFileInfo(file).fileName());
            EXPECT_LE(off, 0) << off << " pixels differ";
        }
    ItemWindow::OverrideTransparencyAvailable(std::nullopt);
}

// Start-up makes its windows in a batch that fits their texts only at its end: every size
// looks as a clock made alone, its caption and offset fitted as they would have been.
TEST_F(ClockLookTest, AClockMadeInABatchLooksAsOneMadeAlone) {
    TestApp();
    const Face faces[] = {{"long offset", 2, "23:57:09", "Sat", "Sat, Dec 23", "GMT+10.5", false, false},
                          {"12 hours", 0, "12:00 am", "Wed", "Wed, Sep 27", "GMT-3:30", true, true}};
    for (const ItemKind kind : KindsOf(ItemCategory::Clock))
        for (const Face& f : faces) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " " + f.Name);
            EXPECT_EQ(Render(Maker, kind, f, true), Render(Maker, kind, f));
        }
}

// A new text repaints only a part of the face, but every pixel that looks different lies in
// it, and painting just that part gives the face a full paint gives.
TEST_F(ClockLookTest, AChangeRepaintsAtLeastEveryPixelThatDiffers) {
    TestApp();
    const std::pair<const char*, const char*> changes[] = {
        {"23:57:08", "23:57:09"}, {"23:59:59", "00:00:00"}, {"09:05", "09:06"},       {"11:59 am", "12:00 pm"},
        {"09:05", "09:05:00"},    {"19:05:01", "9:05:01"},  {"09:59:59", "10:00:00"}, {"12:00 am", "1:00 am"},
    };
    for (const ItemKind kind : KindsOf(ItemCategory::Clock)) {
        auto w = std::unique_ptr<ClockWindow>(static_cast<ClockWindow*>(Maker.CreateWindow(kind).release()));
        ClockText* time = w->TimeLabel;
        for (const auto& [before, after] : changes) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " " + before + " -> " + after);
            time->setText(QString::fromLatin1(before));
            const QImage was = time->grab().toImage().convertToFormat(QImage::Format_RGB32);
            time->setText(QString::fromLatin1(after));
            const QImage is = time->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect repainted = time->LastChange();
            const std::string a = before, b = after;
            if (a.size() == b.size() && a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1)) {
                EXPECT_LT(repainted.width(), time->width() / 2); // one digit: not the whole face
            }
            // Painting only that part over the old face gives the new face.
            QImage patched = was;
            time->render(&patched, repainted.topLeft(), QRegion(repainted));
            EXPECT_EQ(patched, is);
            for (int y = 0; y < is.height(); ++y)
                for (int x = 0; x < is.width(); ++x)
                    if (was.pixel(x, y) != is.pixel(x, y)) {
                        ASSERT_TRUE(repainted.contains(x, y))
                            << x << "," << y << " changed outside " << repainted.x() << "+" << repainted.width();
                    }
        }
    }
}

// On the screen, where a face may be copied from one another clock painted, each clock
// shows what painting it alone shows: clocks of two schemes tick through the same texts.
TEST_F(ClockLookTest, ClocksOnTheScreenShowWhatTheirOwnPaintShows) {
    TestApp();
    for (const ItemKind kind : KindsOf(ItemCategory::Clock)) {
        std::unique_ptr<ClockWindow> clocks[2];
        for (int i = 0; i < 2; ++i) {
            clocks[i].reset(static_cast<ClockWindow*>(Maker.CreateWindow(kind).release()));
            clocks[i]->SetColours(ColourSchemes[i == 0 ? 0 : 7]);
            clocks[i]->move(10 + 200 * i, 10);
            clocks[i]->show();
        }
        for (const char* time : {"23:57:08", "23:57:09", "23:58:00", "9:05 am"}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " " + time);
            for (auto& clock : clocks)
                clock->SetTimeText(time);
            QApplication::processEvents();
            for (auto& clock : clocks) {
                const QImage onScreen =
                    clock->screen()->grabWindow(clock->winId()).toImage().convertToFormat(QImage::Format_RGB32);
                const QImage painted = clock->grab().toImage().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(onScreen.size(), painted.size());
                EXPECT_EQ(Differing(onScreen, painted), 0);
                EXPECT_EQ(onScreen, painted);
            }
        }
    }
}

TEST_F(ClockLookTest, ScreenReadersReadTheTimeAsALabel) {
    TestApp();
    auto w = std::unique_ptr<ClockWindow>(static_cast<ClockWindow*>(Maker.CreateWindow(ItemKind::Large).release()));
    w->SetTimeText("09:05:07");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w->TimeLabel);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("09:05:07"));
    w->SetTimeText("09:05:08");
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("09:05:08"));
}

} // namespace

} // namespace vorda
