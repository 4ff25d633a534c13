/*
 * Tests the station board against fakes: each station in the table gets its own fake LED, START
 * button and timer, all driven by one virtual clock, and the Board is built with a factory that
 * hands station number n the controls stored at index n-1. Each test clicks START buttons, moves
 * the clock forward and then checks captions, LED colours, the settings' sale counters, the sound
 * queue's slots and the fake message box. Settings are changed between clicks to give stations
 * different booked times.
 */
#include "station/board.h"

#include "support/fakes.h"
#include "support/faketimer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kirvano;
using namespace kirvano::test;

namespace {

// One minute in milliseconds, the unit VirtualClock::advance takes here.
constexpr qint64 Minute = 60000;

class BoardTest : public ::testing::Test
{
protected:
    BoardTest()
    {
        for (int i = 0; i < StationCount; ++i) {
            leds.push_back(std::make_unique<FakeShape>());
            buttons.push_back(std::make_unique<FakeButton>("START"));
            timers.push_back(std::make_unique<FakeTimer>(clock));
        }
        // The vectors are filled first, so the factory can index them whenever the Board calls it;
        // station numbers start at 1, hence p.number - 1.
        board = std::make_unique<Board>(context, [this](const StationParams &p) {
            const int i = p.number - 1;
            return StationControls{*leds[i], *buttons[i], *timers[i]};
        });
    }

    Colour colour(int n) const { return leds[n - 1]->fillColor(); }
    FakeButton &start(int n) { return *buttons[n - 1]; }

    // Members are built in declaration order, and context refers to settings, queue, messages and
    // clock, so all four must stay declared above it.
    VirtualClock clock;
    Settings settings = Settings::defaults();
    SoundQueue queue;
    FakeMessageBox messages;
    // With "/k" as the base folder, the table's backslash sound name for station n turns up in the
    // queue as "/k/suoni_timer/n.wav".
    StationContext context{settings, queue, messages, clock, "/k", QLocale::c(), {}};
    std::vector<std::unique_ptr<FakeShape>> leds;
    std::vector<std::unique_ptr<FakeButton>> buttons;
    std::vector<std::unique_ptr<FakeTimer>> timers;
    std::unique_ptr<Board> board;
};

} // namespace

TEST_F(BoardTest, TableGivesEveryStationItsOwnTexts)
{
    const auto &t = stationTable();
    // Index 24 is station 25 and index 19 is station 20, since the table is in station order from
    // 1.
    ASSERT_EQ(t.size(), 32u);
    EXPECT_EQ(t[24].stopQuestion, "Stop Timer25?");
    EXPECT_EQ(t[19].soundFileName, "\\suoni_timer\\20.wav");
    for (const StationParams &p : t) {
        EXPECT_EQ(p.group, p.number <= 16 ? Group::A : Group::B);
        EXPECT_EQ(p.soundSlot(), p.number - 1);
    }
}

// Stations 1, 9, 10, 16, 17 and 32 behave alike with their own texts and group.
class BoardStationTest : public BoardTest, public ::testing::WithParamInterface<int>
{
};

// Two clicks at 2 minutes per unit for group A give "4/0", and at 3 minutes for group B give
// "6/0". Five seconds later both units count in the group's counter. A declined stop question
// leaves the station running until its booked time runs out.
TEST_P(BoardStationTest, SellsRunsAndExpiresWithItsOwnGroupAndSlot)
{
    const int n = GetParam();
    const bool groupA = n <= 16;
    settings.minutesA = "2";
    settings.minutesB = "3";
    start(n).click();
    start(n).click();
    EXPECT_EQ(start(n).caption(), groupA ? "4/0" : "6/0");
    clock.advance(5000);
    EXPECT_EQ(settings.counterA, groupA ? "2" : "0");
    EXPECT_EQ(settings.counterB, groupA ? "0" : "2");

    messages.answerNext(MessageAnswer::No);
    start(n).click();
    EXPECT_EQ(messages.shown.back().prompt, QStringLiteral("Stop Timer%1?").arg(n));

    clock.advance((groupA ? 4 : 6) * Minute);
    EXPECT_EQ(colour(n), led::Red);
    // All 33 queue slots are checked: only the expired station's slot, n - 1, holds a sound.
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(queue[i].isEmpty(), i != n - 1) << i;
    EXPECT_EQ(queue[n - 1], QStringLiteral("/k/suoni_timer/%1.wav").arg(n));
    for (int other = 1; other <= 32; ++other) {
        if (other != n) {
            EXPECT_EQ(colour(other), led::Green);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, BoardStationTest, ::testing::Values(1, 9, 10, 16, 17, 32));

TEST_F(BoardTest, ClearCallWithNoRedStationChangesNothing)
{
    start(1).click(); // arming
    start(2).click();
    clock.advance(5000); // station 2 running, station 1 too
    start(3).click();    // arming
    // Stations 1 and 3 are captured while still arming; clearCalls must leave their captions,
    // colours and 5000 ms timers as they were.
    const auto before = std::make_tuple(start(1).caption(), start(3).caption(), colour(1), colour(3));
    board->clearCalls();
    EXPECT_EQ(before, std::make_tuple(start(1).caption(), start(3).caption(), colour(1), colour(3)));
    EXPECT_TRUE(timers[0]->isEnabled());
    EXPECT_TRUE(timers[2]->isEnabled());
    EXPECT_EQ(timers[2]->interval(), 5000);
}

TEST_F(BoardTest, ClearCallResetsOnlyRedStations)
{
    // At 0 minutes, stations 3 and 20 turn red as soon as their arming ends.
    settings.minutesA = "0";
    settings.minutesB = "0";
    start(3).click();
    start(20).click();
    clock.advance(5000);
    ASSERT_EQ(colour(3), led::Red);
    ASSERT_EQ(colour(20), led::Red);
    // Station 5 is sold after the change, so it books 2 minutes and is still yellow one minute
    // after arming.
    settings.minutesA = "2";
    start(5).click();
    clock.advance(5000 + Minute);
    ASSERT_EQ(colour(5), led::Yellow);

    board->clearCalls();
    EXPECT_EQ(colour(3), led::Green);
    EXPECT_EQ(colour(20), led::Green);
    EXPECT_TRUE(queue[2].isEmpty());
    EXPECT_TRUE(queue[19].isEmpty());
    EXPECT_EQ(colour(5), led::Yellow);
    EXPECT_EQ(start(5).caption(), "2/1");
    clock.advance(Minute);
    EXPECT_EQ(colour(5), led::Red); // expires later as planned
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(BoardTest, StopAllResetsEverythingAndKeepsTheCounters)
{
    settings.minutesA = "0";
    start(1).click(); // will expire
    start(2).click(); // will run
    start(2).click();
    start(17).click(); // will run
    clock.advance(5000);
    start(4).click(); // arming, not counted yet
    start(4).click();
    settings.minutesA = "5";
    ASSERT_EQ(colour(1), led::Red);
    // Station 1 (one click) and station 2 (two clicks) make 3 units in group A; station 17 makes 1
    // in group B.
    ASSERT_EQ(settings.counterA, "3");
    ASSERT_EQ(settings.counterB, "1");

    board->stopAll();
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(colour(n), led::Green) << n;
        EXPECT_EQ(start(n).caption(), "START") << n;
        EXPECT_FALSE(timers[n - 1]->isEnabled()) << n;
        EXPECT_EQ(board->station(n).units(), 0) << n;
    }
    for (const QString &slot : queue)
        EXPECT_TRUE(slot.isEmpty());
    // Ten minutes later the counters are unchanged, so station 4, which was stopped while arming,
    // was never counted.
    clock.advance(10 * Minute);
    EXPECT_EQ(settings.counterA, "3");
    EXPECT_EQ(settings.counterB, "1");
    EXPECT_EQ(messages.count(), 0);

    start(4).click();
    EXPECT_EQ(start(4).caption(), "5/0"); // books one unit from 0
}

TEST_F(BoardTest, BusyWhileAnyStationIsNotReady)
{
    // One click leaves station 7 arming, which is enough for the board to report busy.
    start(7).click();
    EXPECT_TRUE(board->isBusy());
    board->stopAll();
    EXPECT_FALSE(board->isBusy());
}
