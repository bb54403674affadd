/*
 * Steps the game calendar by one frame at a time, rolling frames into hours, days, weeks and
 * years, and derives daylight, announcements and waits from the result. advanceCalender moves the
 * global calendar unless the pause flag is set and sends announced hours to the status line.
 * DayCountdown stores a time of day and compares it with that calendar later. Saving and loading
 * share one field description, and loaded values replace the live ones only after a range check.
 */
#include "core/time/calender.h"

#include <cstdio>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/geometry.h"
#include "core/services/screens.h"

Calender calender;
uint16_t calenderPaused;

namespace {

constexpr int32_t kFullLight = 3000;
constexpr int32_t kNightLight = 1875;
constexpr int32_t kNoon = kFramesPerDay / 2;
constexpr int32_t kMidYear = 182;
constexpr int32_t kQuarterYear = 91;

struct HourName {
    uint16_t hour;
    const char* name;
};
constexpr HourName kAnnouncedHours[] = {
    {0, "midnight"}, {2, "morning"},        {6, "mid-morning"},
    {12, "noon"},    {18, "mid-afternoon"}, {22, "evening"},
};

constexpr uint32_t kCalenderChunkSize = sizeof(calenderPaused) + sizeof(Calender);
// The seven 2-byte fields pack without padding, so the sizes taken with sizeof equal the bytes
// written field by field.
static_assert(sizeof(Calender) == 14 && kCalenderChunkSize == 16);

// Weeks may hold any value. Years and days are signed and are tested against zero; the unsigned
// fields need only an upper bound.
bool inRange(const Calender& c) {
    return c.years >= 0 && c.days >= 0 && c.dayInYear < kDaysPerYear &&
           c.dayOfWeek < kDaysPerWeek && c.hour < kHoursPerDay && c.frame < kFramesPerHour;
}

}  // namespace

bool Calender::advance() {
    if (++frame < kFramesPerHour)
        return false;
    frame = 0;
    if (++hour >= kHoursPerDay) {
        hour = 0;
        ++days;
        // Weeks are counted apart from years, since 365 is not a multiple of 7 and a week can span
        // the year's end.
        if (++dayOfWeek >= kDaysPerWeek) {
            dayOfWeek = 0;
            ++weeks;
        }
        if (++dayInYear >= kDaysPerYear) {
            dayInYear = 0;
            ++years;
        }
    }
    return true;
}

// Twice the distance from midnight plus a season term, from -750 on day 0 to 750 on day 182, held
// between floor and full light. With Night on, hour 1 of day 182 gives 2 * 750 + 750 = 2250, so
// 100 steps yield 75. With Night off both limits are 3000 and the result is `steps`.
int32_t Calender::lightLevel(int32_t steps) const {
    const int32_t timeTerm = kNoon - std::abs(int32_t(timeOfDay()) - kNoon);
    const int32_t seasonTerm =
        (kQuarterYear - std::abs(int32_t(dayInYear) - kMidYear)) * kFramesPerHour / kQuarterYear;
    const int32_t raw = 2 * timeTerm + seasonTerm;
    const int32_t floor = settings.night ? kNightLight : kFullLight;
    return LimitValue(floor, raw, kFullLight) * steps / kFullLight;
}

// Negative when the other moment is later. Years are not needed, because days does not restart
// with the year.
int32_t Calender::framesSince(const Calender& other) const {
    return (int32_t(days) * kFramesPerDay + timeOfDay()) -
           (int32_t(other.days) * kFramesPerDay + other.timeOfDay());
}

void resetCalender() {
    calender = Calender{};
    calender.hour = 5;
    calenderPaused = 0;
}

void advanceCalender() {
    if (calenderPaused)
        return;
    char text[64];
    if (calender.advance() && calenderAnnouncement(calender, text, sizeof text))
        statusMsg("%s", text);
}

void stopCalender() {
    calenderPaused = 1;
}

void startCalender() {
    calenderPaused = 0;
}

bool calenderAnnouncement(const Calender& moment, char* text, std::size_t size) {
    for (const HourName& entry : kAnnouncedHours) {
        if (entry.hour == moment.hour) {
            std::snprintf(text, size, "It is %s, day %d, week %d.", entry.name,
                          moment.dayOfWeek + 1, moment.weeks + 1);
            return true;
        }
    }
    return false;
}

void DayCountdown::start(uint16_t frames) {
    startFrame = calender.timeOfDay();
    duration = frames;
}

bool DayCountdown::expired() const {
    const int32_t now = calender.timeOfDay();
    // Started at 17000, a wait of 2000 ends at 19000, which is 1000 on the next day. Comparing
    // with startFrame keeps 17500, still before midnight, from passing as later than 1000.
    const int32_t end = int32_t(startFrame) + duration;
    if (end < kFramesPerDay)
        return now >= end;
    // The wait crosses midnight.
    return now < startFrame && now >= end - kFramesPerDay;
}

uint16_t DayCountdown::elapsed() const {
    const int32_t now = calender.timeOfDay();
    // With the same start and duration, a reading at 500 gives 500 + 18000 - 17000 = 1500.
    const bool crossesMidnight = int32_t(startFrame) + duration >= kFramesPerDay;
    if (crossesMidnight && now < startFrame)
        return static_cast<uint16_t>(now + kFramesPerDay - startFrame);
    return static_cast<uint16_t>(now - startFrame);
}

// Serves both directions, so the order of these calls is the saved layout and must stay as it is
// for existing saves to load.
void describeCalender(ChunkIO& io, Calender& moment) {
    io.field(moment.years);
    io.field(moment.weeks);
    io.field(moment.days);
    io.field(moment.dayInYear);
    io.field(moment.dayOfWeek);
    io.field(moment.hour);
    io.field(moment.frame);
}

namespace {

void describeCalenderChunk(ChunkIO& io, uint16_t& paused, Calender& moment) {
    io.field(paused);
    describeCalender(io, moment);
}

}  // namespace

void writeCalenderChunk(SaveGameWriter& writer) {
    uint8_t bytes[kCalenderChunkSize];
    ChunkWriter out({bytes, sizeof bytes});
    describeCalenderChunk(out, calenderPaused, calender);
    writer.putChunk(chunkId("CALE"), bytes, sizeof bytes);
}

void readCalenderChunk(SaveGameReader& saveGame) {
    // The size is checked before the read because the buffer below has a fixed length.
    VERIFY_TEXT(saveGame.getChunkSize() == sizeof(calenderPaused) + sizeof(calender),
                "saveGame.getChunkSize() == sizeof( calenderPaused ) + sizeof( calender )");
    uint8_t bytes[kCalenderChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ChunkReader in({bytes, sizeof bytes}, saveGame.getChunkID());
    uint16_t paused = 0;
    Calender loaded{};
    describeCalenderChunk(in, paused, loaded);
    // A time of day outside the day would throw every calendar wait off.
    VERIFY(inRange(loaded));
    calenderPaused = paused;
    calender = loaded;
}
