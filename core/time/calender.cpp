#include "core/time/calender.h"

#include <cstdio>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/files/bytestream.h"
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
static_assert(sizeof(Calender) == 14 && kCalenderChunkSize == 16);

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

int32_t Calender::lightLevel(int32_t steps) const {
    const int32_t timeTerm = kNoon - std::abs(int32_t(timeOfDay()) - kNoon);
    const int32_t seasonTerm =
        (kQuarterYear - std::abs(int32_t(dayInYear) - kMidYear)) * kFramesPerHour / kQuarterYear;
    const int32_t raw = 2 * timeTerm + seasonTerm;
    const int32_t floor = settings.night ? kNightLight : kFullLight;
    return LimitValue(floor, raw, kFullLight) * steps / kFullLight;
}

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
    const int32_t end = int32_t(startFrame) + duration;
    if (end < kFramesPerDay)
        return now >= end;
    // The wait crosses midnight.
    return now < startFrame && now >= end - kFramesPerDay;
}

uint16_t DayCountdown::elapsed() const {
    const int32_t now = calender.timeOfDay();
    const bool crossesMidnight = int32_t(startFrame) + duration >= kFramesPerDay;
    if (crossesMidnight && now < startFrame)
        return static_cast<uint16_t>(now + kFramesPerDay - startFrame);
    return static_cast<uint16_t>(now - startFrame);
}

void putCalender(ByteWriter& out, const Calender& moment) {
    out.u16(uint16_t(moment.years));
    out.u16(moment.weeks);
    out.u16(uint16_t(moment.days));
    out.u16(moment.dayInYear);
    out.u16(moment.dayOfWeek);
    out.u16(moment.hour);
    out.u16(moment.frame);
}

Calender getCalender(ByteReader& in) {
    Calender moment;
    moment.years = in.s16();
    moment.weeks = in.u16();
    moment.days = in.s16();
    moment.dayInYear = in.u16();
    moment.dayOfWeek = in.u16();
    moment.hour = in.u16();
    moment.frame = in.u16();
    return moment;
}

void writeCalenderChunk(SaveGameWriter& writer) {
    uint8_t bytes[kCalenderChunkSize];
    ByteWriter out(bytes, sizeof bytes);
    out.u16(calenderPaused);
    putCalender(out, calender);
    writer.putChunk(chunkId("CALE"), bytes, sizeof bytes);
}

void readCalenderChunk(SaveGameReader& saveGame) {
    VERIFY_TEXT(saveGame.getChunkSize() == sizeof(calenderPaused) + sizeof(calender),
                "saveGame.getChunkSize() == sizeof( calenderPaused ) + sizeof( calender )");
    uint8_t bytes[kCalenderChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    const uint16_t paused = in.u16();
    const Calender loaded = getCalender(in);
    // A time of day outside the day would throw every calendar wait off.
    VERIFY(inRange(loaded));
    calenderPaused = paused;
    calender = loaded;
}
