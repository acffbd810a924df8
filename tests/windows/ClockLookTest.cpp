// The clocks look the same, pixel for pixel, whatever paints them: every size in every
// colour scheme, and the marks and colourings that change a face, against pictures kept
// in tests/windows/looks/. Run with VORDA_WRITE_LOOKS=1 to write the pictures anew
// (only when a change of the look is meant).
#include "model/ColourScheme.h"
#include "model/ItemHooks.h"
#include "windows/ClockWindow.h"
#include "windows/ItemWindowMaker.h"
#include "windows/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Face {
    const char* name;
    int scheme;
    const char* time;
    const char* weekday;
    const char* shortDate;
    const char* offset;
    bool daylightSaving;
    bool converting;
};

QString LooksFolder() {
    return QStringLiteral(VORDA_SOURCE_DIR "/tests/windows/looks");
}

QImage Render(int kind, const Face& f) {
    auto w = std::unique_ptr<ClockWindow>(static_cast<ClockWindow*>(TheItemWindowMaker().CreateWindow(kind).release()));
    w->SetColours(ColourSchemes[f.scheme]);
    w->SetCityName("Kyoto, Japan");
    w->SetLongDate("Saturday, December 23");
    w->SetShortDate(f.shortDate);
    w->SetWeekday(f.weekday);
    w->SetTimeText(f.time);
    w->SetOffsetText(f.offset);
    w->SetAlarmText("No Alarm Set");
    w->SetDaylightSaving(f.daylightSaving);
    w->SetConvertMode(f.converting);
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

TEST(ClockLookTest, EverySizeSchemeAndMarkLooksAsItDid) {
    TestApp();
    Hooks().Factory = &TheItemWindowMaker();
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
    for (int kind = 1; kind <= 5; ++kind)
        for (const Face& f : faces) {
            const QString file = LooksFolder() + QStringLiteral("/kind%1-%2.png").arg(kind).arg(QLatin1String(f.name));
            SCOPED_TRACE(file.toStdString());
            const QImage shown = Render(kind, f);
            if (write) {
                ASSERT_TRUE(shown.save(file));
                continue;
            }
            const QImage kept(file);
            ASSERT_FALSE(kept.isNull());
            ASSERT_EQ(shown.size(), kept.size());
            const int off = Differing(shown, kept.convertToFormat(QImage::Format_RGB32));
            EXPECT_LE(off, 0) << off << " pixels differ";
        }
    ItemWindow::OverrideTransparencyAvailable(std::nullopt);
    Hooks().Factory = nullptr;
}

} // namespace
