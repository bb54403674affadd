/*
 * Steps the game calendar frame by frame and checks its date, announcements, light and countdowns,
 * then its chunk in a save file. The tests work on the global calender, which SetUp resets to day
 * 0, 5:00. An hour is 750 frames and a day 18000, and the expected numbers build on that. The
 * chunk tests write the calendar through SaveGameWriter and read it back through SaveGameReader,
 * or feed the reader bad data that it must refuse.
 */
#include "core/time/calender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/scripted_console.h"
#include "tools/lib/world/savebuilder.h"

namespace {

class CalenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCalender();
        settings.night = 1;
    }

    static void steps(int n) {
        for (int i = 0; i < n; ++i)
            advanceCalender();
    }
    // The announcement the calendar's hour gives, or "" for none.
    static std::string announcement() {
        char text[64];
        return calenderAnnouncement(calender, text, sizeof text) ? text : "";
    }
    static void setTime(uint16_t hour, uint16_t frame) {
        calender.hour = hour;
        calender.frame = frame;
    }
};

TEST_F(CalenderTest, FirstDayAndMidnightWithTheirAnnouncements) {
    // From 5:00, 750 frames reach 6:00, 12750 are 17 hours more to 23:00, and 749 stop one frame
    // short of midnight.
    steps(750);
    EXPECT_EQ(calender.hour, 6);
    EXPECT_EQ(calender.frame, 0);
    EXPECT_EQ(announcement(), "It is mid-morning, day 1, week 1.");
    steps(12750);
    EXPECT_EQ(calender.hour, 23);
    EXPECT_EQ(announcement(), "");
    steps(749);
    EXPECT_EQ(calender.frame, 749);
    EXPECT_EQ(calender.days, 0);
    steps(1);
    EXPECT_EQ(calender.hour, 0);
    EXPECT_EQ(calender.frame, 0);
    EXPECT_EQ(calender.days, 1);
    EXPECT_EQ(calender.dayOfWeek, 1);
    EXPECT_EQ(calender.dayInYear, 1);
    EXPECT_EQ(announcement(), "It is midnight, day 2, week 1.");
}

TEST_F(CalenderTest, SeventhMidnightStartsTheSecondWeekAndTheYearTurns) {
    // 19 hours lead from 5:00 to the first midnight, and six whole days from there to the seventh.
    steps(19 * 750 + 6 * 18000);
    EXPECT_EQ(calender.hour, 0);
    EXPECT_EQ(calender.days, 7);
    EXPECT_EQ(calender.weeks, 1);
    EXPECT_EQ(calender.dayOfWeek, 0);
    EXPECT_EQ(announcement(), "It is midnight, day 1, week 2.");

    // Only the day of the year is set, to the last of its values 0 to 364; the next midnight turns
    // it to 0 and adds a year.
    calender.dayInYear = 364;
    setTime(23, 749);
    steps(1);
    EXPECT_EQ(calender.dayInYear, 0);
    EXPECT_EQ(calender.years, 1);
}

TEST_F(CalenderTest, StoppedCalenderStandsStill) {
    stopCalender();
    steps(5000);
    EXPECT_EQ(calender.hour, 5);
    EXPECT_EQ(calender.frame, 0);
    startCalender();
    steps(3);
    EXPECT_EQ(calender.frame, 3);
}

TEST_F(CalenderTest, LightLevelFollowsTimeOfDayAndSeason) {
    // The level is a share of the steps, rounded down: 62.5 per cent of 12 is 7.5 and gives 7,
    // while at 2:00 three quarters give 9 of 12 and 2250 of 3000.
    const struct Case {
        int16_t night;
        uint16_t dayInYear, hour, frame;
        int32_t steps, level;
    } cases[] = {
        {1, 0, 0, 0, 12, 7},  // mid-winter midnight keeps 62.5 per cent
        {1, 182, 12, 0, 12, 12}, {1, 0, 2, 0, 12, 9},  {1, 0, 2, 0, 3000, 2250},
        {1, 182, 0, 0, 12, 7},  // mid-summer midnight: the floor still holds
        {1, 0, 1, 700, 12, 8},   {0, 0, 0, 0, 12, 12},  // without night it is always full light
    };
    for (const Case& c : cases) {
        settings.night = c.night;
        calender.dayInYear = c.dayInYear;
        setTime(c.hour, c.frame);
        EXPECT_EQ(calender.lightLevel(c.steps), c.level)
            << "night " << c.night << " day " << c.dayInYear << " " << c.hour << ":" << c.frame;
    }
    // With the night floor, daylight never ends.
    settings.night = 1;
    calender.dayInYear = 0;
    for (uint16_t hour = 0; hour < 24; ++hour) {
        setTime(hour, 0);
        EXPECT_TRUE(calender.isDaylight()) << hour;
    }
}

// Times are frames of the day: 2950 is 3:00 plus 700 frames. setTime leaves calender.days alone,
// so a countdown has to tell from the time of day that midnight has passed: from 17950 to 0 counts
// as 0 - 17950 + 18000 = 50.
TEST_F(CalenderTest, DayCountdownExpiresOnceItsFramesHavePassed) {
    const struct Case {
        uint16_t start, duration, now;
        bool expired;
        uint16_t elapsed;
    } cases[] = {
        {2950, 5, 2954, false, 4},
        {2950, 5, 2955, true, 5},
        {2950, 0, 2950, true, 0},
        // 100 frames from 17950 cross midnight and end at frame 50.
        {17950, 100, 17999, false, 49},
        {17950, 100, 0, false, 50},
        {17950, 100, 49, false, 99},
        {17950, 100, 50, true, 100},
        // 50 frames from 17950 end exactly at midnight.
        {17950, 50, 17999, false, 49},
        {17950, 50, 0, true, 50},
    };
    for (const Case& c : cases) {
        setTime(c.start / 750, c.start % 750);
        DayCountdown countdown;
        countdown.start(c.duration);
        setTime(c.now / 750, c.now % 750);
        EXPECT_EQ(countdown.expired(), c.expired)
            << c.start << "+" << c.duration << " at " << c.now;
        EXPECT_EQ(countdown.elapsed(), c.elapsed);
    }
}

TEST_F(CalenderTest, FramesSinceCountsWholeDays) {
    const Calender earlier = calender;  // day 0, 5:00
    calender.days = 2;
    setTime(4, 10);
    // Two days on but an hour earlier, with 10 frames more: 36000 - 750 + 10 = 35260. Turned
    // round, the result is negative.
    EXPECT_EQ(calender.framesSince(earlier), 2 * 18000 - 750 + 10);
    EXPECT_EQ(earlier.framesSince(calender), -(2 * 18000 - 750 + 10));
}

class CalenderChunkTest : public CalenderTest {
protected:
    void SetUp() override {
        CalenderTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    }
    // Reads the first chunk of slot 0 with the calendar's reader.
    static void load() {
        SaveGameReader reader(0);
        uint32_t id, size;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        readCalenderChunk(reader);
    }

    ScopedTempDir dir;
    ScriptedConsole console;
};

TEST_F(CalenderChunkTest, SavedAndLoadedFieldByField) {
    // In order: years, weeks, days, day of the year, day of the week, hour, frame. The values all
    // differ, so swapped fields show, and 145 days agree with 20 weeks and 5 days.
    calender = {3, 20, 145, 100, 5, 17, 321};
    stopCalender();
    {
        SaveGameWriter writer(0, "");
        writeCalenderChunk(writer);
        writer.commit();
    }
    // The chunk follows 128 bytes of header: its id, the length 16, then the pause flag and the
    // seven fields as 16-bit values.
    EXPECT_EQ(dir.read("000.SAV").substr(128), "CALE" + le32(16) + le16(1) + le16(3) + le16(20) +
                                                   le16(145) + le16(100) + le16(5) + le16(17) +
                                                   le16(321));
    resetCalender();
    load();
    EXPECT_EQ(calenderPaused, 1);
    EXPECT_EQ(calender.framesSince(Calender{}), 145 * 18000 + 17 * 750 + 321);
    EXPECT_EQ(calender.years, 3);
    EXPECT_EQ(calender.weeks, 20);
    EXPECT_EQ(calender.dayInYear, 100);
    EXPECT_EQ(calender.dayOfWeek, 5);
}

TEST_F(CalenderChunkTest, WrongSizeOrTimeOutsideTheDayFailsTheLoad) {
    // Six of the eight 16-bit values. The last three cases have the right length of 16 bytes but
    // one value just past its range: frame 750, hour 24, day of the year 365.
    const std::string fields = le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0);
    const std::string cases[] = {
        le16(0) + fields,                      // 14 bytes
        le16(0) + fields + le16(0) + le16(0),  // 18 bytes
        le16(0) + fields + le16(750),          // frame past the hour
        le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(0) + le16(24) + le16(0),  // hour
        le16(0) + le16(0) + le16(0) + le16(0) + le16(365) + le16(0) + le16(0) + le16(0),
    };
    for (const std::string& data : cases) {
        dir.write("000.SAV", SaveFileBuilder().chunk(chunkId("CALE"), data).bytes());
        // The reset puts the hour at 5 while the data holds 0 or 24, so a 5 after the failure
        // shows that the bad chunk's hour was not stored.
        resetCalender();
        EXPECT_THROW(load(), EngineError) << data.size();
        EXPECT_EQ(calender.hour, 5) << "the calendar is left as it was";
    }
}

}  // namespace
