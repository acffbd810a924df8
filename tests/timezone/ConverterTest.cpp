/*
 * Opens the converter window with a script in place of the user and follows how an entered time
 * reaches two clocks. A change in the form leads to its Tick callback, which the fixture wires to
 * Vorda::UpdateAll; the clocks then show the converted moment while the window is active and the
 * real one otherwise.
 */
#include "model/FakeItemView.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"
#include "timezone/Showtime.h"
#include "timezone/TimeZoneRules.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

std::string Text(TDateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
    return buf;
}

class Converter : public ModelFixture {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override {
        ModelFixture::SetUp();
        Tokyo.Name = "Tokyo";
        Tokyo.UtcOffset = 9;
        London.Name = "London";
        // Summer time runs from the last Sunday of March to the last Sunday of October; Tokyo gets
        // no rule and stays at UTC+9.
        London.StartWeek = 5, London.StartDay = 7, London.StartMonth = 3;
        London.EndWeek = 5, London.EndDay = 7, London.EndMonth = 10;
        // 03:00 UTC is noon in Tokyo and 03:00 in London, as January has no summer time.
        MainValues().UtcNow = EncodeDate(2011, 1, 15) + EncodeTime(3, 0, 0, 0);
        TokyoClock = Clock(Tokyo);
        LondonClock = Clock(London);
        Form.Tick = [this] {
            ++Ticks;
            Vorda::UpdateAll();
        };
        Vorda::UpdateAll();
    }
    Vorda* Clock(const CityDef& city) {
        Vorda* v = Items().CreateItem();
        v->SetKind(1);
        v->SetCity(city);
        return v;
    }

    CityDef Tokyo, London;
    Vorda* TokyoClock = nullptr;
    Vorda* LondonClock = nullptr;
    TForm5 Form;
    int Ticks = 0;
};

TEST_F(Converter, ClocksFollowTheEnteredMomentWhileTheWindowIsActive) {
    ModalDialogScript dialogs;
    // Runs while OpenConverter is inside the modal dialog; the returned value stands for the way
    // the user closed it.
    dialogs.Push([this](QDialog&) {
        // Opened at Tokyo's current time: the clocks still show the real time, in converter mode.
        EXPECT_EQ(Form.Label3->text(), "Tokyo");
        EXPECT_EQ(Form.DateTimePicker1->time(), QTime(12, 0));
        EXPECT_EQ(Form.DateTimePicker2->date(), QDate(2011, 1, 15));
        EXPECT_TRUE(MainValues().Converting);
        EXPECT_EQ(Text(LondonClock->LocalTime), "2011-01-15 03:00");
        EXPECT_EQ(ViewOf(*LondonClock).LastOf("SetConvertMode"), "1");

        Form.DateTimePicker1->setTime(QTime(9, 0));
        EXPECT_EQ(Text(LondonClock->LocalTime), "2011-01-15 00:00");
        EXPECT_EQ(Text(TokyoClock->LocalTime), "2011-01-15 09:00");
        Form.DateTimePicker2->setDate(QDate(2011, 7, 1));
        Vorda::UpdateAll(); // the next ordinary tick settles London's summer time
        Form.FormActivate();
        // 09:00 in Tokyo is 00:00 UTC, and London adds an hour in July.
        EXPECT_EQ(Text(LondonClock->LocalTime), "2011-07-01 01:00");

        // Another window takes the focus: real time; back: the converted moment again.
        MainValues().UtcNow += 5 * kOneMinute;
        Form.FormDeactivate();
        EXPECT_FALSE(MainValues().Converting);
        EXPECT_EQ(ViewOf(*LondonClock).LastOf("SetConvertMode"), "0");
        Vorda::UpdateAll();
        EXPECT_EQ(Text(LondonClock->LocalTime), "2011-01-15 03:05");
        Form.FormActivate();
        // The five minutes that passed do not shift the entered moment. They show after NowClick,
        // where 03:05 UTC plus nine hours gives 12:05.
        EXPECT_EQ(Text(TokyoClock->LocalTime), "2011-07-01 09:00");

        Form.NowClick();
        EXPECT_EQ(Form.DateTimePicker1->time(), QTime(12, 5));
        EXPECT_EQ(Form.DateTimePicker2->date(), QDate(2011, 1, 15));
        return int(QDialog::Accepted);
    });
    Form.OpenConverter(*TokyoClock);
    EXPECT_EQ(dialogs.Shown(), 1);
    EXPECT_FALSE(MainValues().Converting);
    EXPECT_EQ(Text(LondonClock->LocalTime), "2011-01-15 03:05");
    EXPECT_GT(Ticks, 0);
}

TEST_F(Converter, AClockRemovedWhileOpenIsLeftAlone) {
    ModalDialogScript dialogs;
    // The form was given TokyoClock by reference, so it has to notice that the item is gone before
    // using it again.
    dialogs.Push([this](QDialog&) {
        Items().DestroyItem(TokyoClock);
        const int before = Ticks;
        Form.DateTimePicker1->setTime(QTime(1, 0));
        Form.NowClick();
        // An unchanged count means that neither the new time nor NowClick was passed on to the
        // clocks.
        EXPECT_EQ(Ticks, before);
        return int(QDialog::Accepted);
    });
    Form.OpenConverter(*TokyoClock);
    // The mode has to end with the dialog even though the clock it was opened for no longer
    // exists.
    EXPECT_FALSE(MainValues().Converting);
}

} // namespace
