// The world's time of day: the calendar moves one frame a world step, 750
// frames to the hour, 24 hours to the day, 365 days to the year. It drives
// day and night, announces the time of day on the status line and measures
// the object timers and the scripts' calendar waits.
#pragma once

#include <cstddef>
#include <cstdint>

class ChunkIO;
class SaveGameReader;
class SaveGameWriter;

constexpr uint16_t kFramesPerHour = 750;
constexpr uint16_t kHoursPerDay = 24;
constexpr uint16_t kFramesPerDay = kFramesPerHour * kHoursPerDay;
constexpr uint16_t kDaysPerWeek = 7;
constexpr uint16_t kDaysPerYear = 365;

struct Calender {
    int16_t years;
    uint16_t weeks;
    int16_t days;
    uint16_t dayInYear;  // 0..364
    uint16_t dayOfWeek;  // 0..6
    uint16_t hour;       // 0..23
    uint16_t frame;      // 0..749

    // One frame on, whether or not the calendar is paused; true when the
    // hour changed.
    bool advance();
    // The daylight as a number from 0 to `steps`: full by day and, with the
    // [Options] Night setting, down to 62.5 per cent at the darkest night.
    int32_t lightLevel(int32_t steps) const;
    bool isDaylight() const { return lightLevel(12) >= 6; }
    // Frames from the other calendar's moment to this one's.
    int32_t framesSince(const Calender& other) const;
    // The time of day in frames, 0..17999.
    uint16_t timeOfDay() const { return static_cast<uint16_t>(hour * kFramesPerHour + frame); }
};

extern Calender calender;
// Set while the world waits for the player in combat; not nested.
extern uint16_t calenderPaused;

// The new-game calendar: day 0, hour 5, running.
void resetCalender();
// One frame on unless paused, with the announcement when the hour changed to
// one of the announced hours. Once a world step.
void advanceCalender();
void stopCalender();
void startCalender();

// The status-line text of the calendar's hour, "It is %s, day %d, week %d.";
// false when the hour is not one that is announced.
bool calenderAnnouncement(const Calender& moment, char* text, std::size_t size);

// A wait in frames of the day, measured against the calendar; shorter than a
// day. Unlike Countdown it is expired as soon as the duration has passed.
struct DayCountdown {
    uint16_t startFrame = 0;
    uint16_t duration = 0;

    void start(uint16_t frames);
    bool expired() const;
    uint16_t elapsed() const;
};

// A calendar as it is saved: its seven fields, 2 bytes each.
constexpr uint32_t kCalenderBytes = 14;
void describeCalender(ChunkIO& io, Calender& moment);

// Chunk CALE: calenderPaused and the seven fields of the calendar, 2 bytes
// each.
void writeCalenderChunk(SaveGameWriter& writer);
void readCalenderChunk(SaveGameReader& saveGame);
