/*
 * Drives one Station through a fake LED, button and timer on a virtual clock, and checks the LED
 * colour, the caption and font, the timer, the settings counter and the per-station sound queue.
 * Clicks arm a green station with a five-second wait. The end of the wait counts the units and
 * turns it yellow with one-minute ticks. The tick that reaches the bought minutes turns it red and
 * queues its sound.
 */
#include "station/station.h"

#include "support/fakes.h"
#include "support/faketimer.h"

#include <gtest/gtest.h>

using namespace kirvano;
using namespace kirvano::test;

namespace {

constexpr qint64 Minute = 60000;

class StationTest : public ::testing::Test
{
protected:
    // Station numbers start at 1: station n takes table entry n - 1. The station gets references
    // to fixture members, so it must stay the last member declared.
    explicit StationTest(int number = 1) : station(stationTable().at(number - 1), led, button, timer, context) {}

    // The clock moves only between clicks, so clicks(3, 2000) clicks at 0, 2000 and 4000 ms.
    void clicks(int n, qint64 apart = 0)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                clock.advance(apart);
            button.click();
        }
    }

    QString counter() const { return settings.counterA; }

    VirtualClock clock;
    Settings settings = Settings::defaults();
    SoundQueue queue;
    FakeMessageBox messages;
    int saves = 0;
    // The save callback only counts requests. One test changes the locale after construction and
    // expects the station to follow, so the station must read this context at each use.
    StationContext context{settings, queue, messages, clock, "/opt/kirvano", QLocale::c(), [this] { ++saves; }};
    FakeShape led;
    FakeButton button{"START"};
    // Station 32 still asks "Stop Timer32?" with this timer named "Timer1", so the prompt does not
    // come from the timer's name.
    FakeTimer timer{clock, 3000, false, "Timer1"};
    Station station;
};

} // namespace

// By default the wait ends at 5000 ms and counts the unit. The first minute tick then reaches 1 of
// 1 minutes, and expiry asks for no further save.
TEST_F(StationTest, OneClickArmsThenRunsMinuteByMinuteAndExpires)
{
    button.click();
    EXPECT_EQ(led.fillColor(), led::Green);
    EXPECT_EQ(button.caption(), "1/0");
    EXPECT_EQ(button.fontName(), "Digital-7");
    EXPECT_EQ(button.fontSize(), 15);
    EXPECT_TRUE(timer.isEnabled());
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_EQ(counter(), "0");

    clock.advance(4999);
    EXPECT_EQ(led.fillColor(), led::Green);
    clock.advance(1);
    EXPECT_EQ(led.fillColor(), led::Yellow);
    EXPECT_EQ(timer.interval(), Minute);
    EXPECT_EQ(counter(), "1");
    EXPECT_EQ(saves, 1); // counted units are saved at once
    EXPECT_EQ(button.caption(), "1/0");

    clock.advance(Minute - 1);
    EXPECT_EQ(led.fillColor(), led::Yellow);
    clock.advance(1);
    EXPECT_EQ(led.fillColor(), led::Red);
    EXPECT_EQ(button.caption(), "1/1");
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(queue[0], "/opt/kirvano/suoni_timer/1.wav");
    EXPECT_EQ(station.units(), 1);
    EXPECT_EQ(saves, 1);
}

// With clicks at 0, 2000 and 4000 ms, yellow comes at 9000 ms, five seconds after the last click.
TEST_F(StationTest, EveryClickRestartsTheFiveSecondWait)
{
    clicks(3, 2000);
    EXPECT_EQ(button.caption(), "3/0");
    clock.advance(4999);
    EXPECT_EQ(led.fillColor(), led::Green);
    clock.advance(1);
    EXPECT_EQ(led.fillColor(), led::Yellow);
    EXPECT_EQ(counter(), "3");
}

// A fourth click during the wait drops the sale, so nothing is counted even ten minutes later.
TEST_F(StationTest, FourthClickCancelsTheSale)
{
    clicks(4, 1000);
    EXPECT_EQ(led.fillColor(), led::Green);
    EXPECT_EQ(button.caption(), "START");
    EXPECT_EQ(button.fontName(), "Arial");
    EXPECT_EQ(button.fontSize(), 8);
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(station.units(), 0);
    clock.advance(10 * Minute);
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(led.fillColor(), led::Green);

    // The next sale starts again from one unit.
    button.click();
    EXPECT_EQ(button.caption(), "1/0");
}

// The caption's first number is units times minutes, 3 × 15 = 45, and the count stops there.
TEST_F(StationTest, ThreeUnitsOfFifteenMinutesShow45Over45)
{
    settings.minutesA = "15";
    clicks(3);
    EXPECT_EQ(button.caption(), "45/0");
    clock.advance(5000);
    EXPECT_EQ(led.fillColor(), led::Yellow);
    clock.advance(44 * Minute);
    EXPECT_EQ(button.caption(), "45/44");
    EXPECT_EQ(led.fillColor(), led::Yellow);
    clock.advance(Minute);
    EXPECT_EQ(button.caption(), "45/45");
    EXPECT_EQ(led.fillColor(), led::Red);
    clock.advance(10 * Minute);
    EXPECT_EQ(button.caption(), "45/45");
    EXPECT_EQ(station.elapsed(), 45);
}

// With zero minutes the first tick already reaches the limit, so yellow is skipped.
TEST_F(StationTest, ZeroMinutesTurnsYellowAndRedInTheFirstTickAndStillCounts)
{
    settings.minutesA = "0";
    settings.counterA = "12";
    clicks(2);
    EXPECT_EQ(button.caption(), "0/0");
    clock.advance(5000);
    EXPECT_EQ(led.fillColor(), led::Red);
    EXPECT_EQ(counter(), "14"); // numeric addition, not "122"
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_FALSE(queue[0].isEmpty());
}

// At 1 of 1.5 minutes the station is still short of the limit, and 2 reaches it, so expiry waits
// for a whole-minute tick.
TEST_F(StationTest, FractionalMinutesExpireAtTheNextWholeMinute)
{
    settings.minutesA = "1.5";
    button.click();
    EXPECT_EQ(button.caption(), "1.5/0");
    clock.advance(5000 + Minute);
    EXPECT_EQ(button.caption(), "1.5/1");
    EXPECT_EQ(led.fillColor(), led::Yellow);
    clock.advance(Minute);
    EXPECT_EQ(button.caption(), "1.5/2");
    EXPECT_EQ(led.fillColor(), led::Red);
}

// Parsing and display follow the context's locale: "1,5" × 3 shows as "4,5", and 2 + 3 gives "5".
TEST_F(StationTest, NumbersFollowTheRegionalFormat)
{
    context.locale = QLocale(QLocale::Italian, QLocale::Italy);
    settings.minutesA = "1,5";
    settings.counterA = "2";
    clicks(3);
    EXPECT_EQ(button.caption(), "4,5/0");
    clock.advance(5000);
    EXPECT_EQ(counter(), "5");
}

TEST_F(StationTest, TextThatIsNoNumberCountsAsZero)
{
    settings.minutesA = "abc";
    settings.counterA = "abc";
    clicks(2);
    EXPECT_EQ(button.caption(), "0/0");
    clock.advance(5000);
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(led.fillColor(), led::Red);
}

TEST_F(StationTest, ClickOnARedStationResetsWithoutAQuestion)
{
    settings.minutesA = "0";
    button.click();
    clock.advance(5000);
    ASSERT_EQ(led.fillColor(), led::Red);
    button.click();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(led.fillColor(), led::Green);
    EXPECT_EQ(button.caption(), "START");
    EXPECT_TRUE(queue[0].isEmpty());
    EXPECT_EQ(counter(), "1");
}

TEST_F(StationTest, RunningStationAsksBeforeStopping)
{
    settings.minutesA = "10";
    button.click();
    clock.advance(5000 + 2 * Minute);
    ASSERT_EQ(button.caption(), "10/2");

    messages.answerNext(MessageAnswer::No);
    button.click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.shown[0].prompt, "Stop Timer1?");
    EXPECT_TRUE(messages.shown[0].is(MessageButtons::YesNo, MessageIcon::Question));
    EXPECT_EQ(messages.shown[0].title, "Kirvano");
    EXPECT_EQ(led.fillColor(), led::Yellow);
    clock.advance(Minute);
    EXPECT_EQ(button.caption(), "10/3");

    messages.answerNext(MessageAnswer::Yes);
    button.click();
    EXPECT_EQ(led.fillColor(), led::Green);
    EXPECT_EQ(button.caption(), "START");
    EXPECT_FALSE(timer.isEnabled());
    EXPECT_EQ(counter(), "1"); // a stopped sale stays counted
}

// The click at 35000 ms opens the question. The responder moves the clock to 95000 ms, so the tick
// due at 65000 ms fires inside the open box and expires the station before the answer comes.
TEST_F(StationTest, StationExpiringWhileItsQuestionIsOpen)
{
    button.click();
    clock.advance(5000 + 30000);
    // The operator takes a minute to answer: the station expires meanwhile.
    messages.responder = [this](const FakeMessageBox::Shown &) {
        clock.advance(Minute);
        EXPECT_EQ(led.fillColor(), led::Red);
        EXPECT_FALSE(queue[0].isEmpty());
        return MessageAnswer::Yes;
    };
    button.click();
    EXPECT_EQ(led.fillColor(), led::Green);
    EXPECT_TRUE(queue[0].isEmpty());

    // No leaves an expired station expired.
    button.click();
    // The click before this one hit a green station, so it began a new sale rather than asking.
    clock.advance(5000 + 30000);
    messages.responder = [this](const FakeMessageBox::Shown &) {
        clock.advance(Minute);
        return MessageAnswer::No;
    };
    button.click();
    EXPECT_EQ(led.fillColor(), led::Red);
    EXPECT_FALSE(queue[0].isEmpty());
}

// reset() drops the units but leaves the elapsed minutes readable.
TEST_F(StationTest, ResetKeepsElapsedButTheNextSaleShowsZero)
{
    settings.minutesA = "5";
    button.click();
    clock.advance(5000 + 3 * Minute);
    station.reset();
    EXPECT_EQ(station.elapsed(), 3);
    EXPECT_EQ(station.units(), 0);
    button.click();
    EXPECT_EQ(button.caption(), "5/0");
}

// The caption keeps 10/2 until the next tick re-reads the minutes. Then 1 × 3 = 3 is reached, so
// the station expires.
TEST_F(StationTest, MinutesChangedDuringARunCountFromTheNextTick)
{
    settings.minutesA = "10";
    button.click();
    clock.advance(5000 + 2 * Minute);
    settings.minutesA = "3";
    EXPECT_EQ(button.caption(), "10/2");
    clock.advance(Minute);
    EXPECT_EQ(button.caption(), "3/3");
    EXPECT_EQ(led.fillColor(), led::Red);
}

// Minutes follow boot time. The run starts at 5000 ms, 30 s plus a 190 s suspend make 220 s, which
// is three minutes, and 20 s more make 240 s, which is four.
TEST_F(StationTest, WakeUpShowsTheMinutesThatPassedDuringASuspend)
{
    settings.minutesA = "10";
    button.click();
    clock.advance(5000 + 30000);
    clock.suspend(3 * Minute + 10000);
    station.catchUp();
    EXPECT_EQ(button.caption(), "10/3");
    clock.advance(20000); // the fourth minute ends where it truly does
    EXPECT_EQ(button.caption(), "10/4");
}

TEST_F(StationTest, StationWhoseTimeEndsDuringASuspendCallsAtTheWakeUp)
{
    settings.minutesA = "2";
    button.click();
    clock.advance(5000);
    clock.suspend(10 * Minute);
    station.catchUp();
    EXPECT_EQ(led.fillColor(), led::Red);
    EXPECT_EQ(button.caption(), "2/2");
    EXPECT_EQ(queue[0], "/opt/kirvano/suoni_timer/1.wav");
}

// The wait fires at monotonic 5000 ms but at boot time 85000 ms. Counting from its true end gives
// 80 s, which is one minute, then 120 s, which is two.
TEST_F(StationTest, ArmedStationWhoseWaitEndsDuringASuspendRunsFromThenAndCountsOnce)
{
    clicks(2);
    clock.advance(2000);
    clock.suspend(Minute + 20000);
    clock.advance(3000); // no wake-up call: the arming tick comes late by the suspend
    EXPECT_EQ(button.caption(), "2/1");
    clock.advance(40000);
    EXPECT_EQ(button.caption(), "2/2");
    EXPECT_EQ(counter(), "2");
}

namespace {
class GroupBStationTest : public StationTest
{
protected:
    GroupBStationTest() : StationTest(32) {}
};
} // namespace

// Station 32 reads minutesB, so 2 × 2 = 4. Its sound goes to slot 31, the station number minus
// one.
TEST_F(GroupBStationTest, UsesGroupBSettingsAndItsOwnSlot)
{
    settings.minutesA = "7";
    settings.minutesB = "2";
    clicks(2);
    EXPECT_EQ(button.caption(), "4/0");
    clock.advance(5000);
    EXPECT_EQ(settings.counterB, "2");
    EXPECT_EQ(settings.counterA, "0");
    clock.advance(4 * Minute);
    EXPECT_EQ(queue[31], "/opt/kirvano/suoni_timer/32.wav");
    EXPECT_TRUE(queue[32].isEmpty());

    button.click(); // acknowledges the alarm
    button.click(); // a new sale
    // This is just past the wait, so the station is running and the next click asks.
    clock.advance(5000 + 1);
    messages.answerNext(MessageAnswer::Yes);
    button.click();
    EXPECT_EQ(messages.shown.back().prompt, "Stop Timer32?");
}
