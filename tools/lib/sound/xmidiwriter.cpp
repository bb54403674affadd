/*
 * Builds an XMIDI file in memory from the inside out, since each chunk's header needs the size of
 * its finished contents. The events go into an EVNT chunk, which is wrapped in a FORM and then a
 * CAT, behind a directory FORM that gives the number of sequences.
 */
#include "tools/lib/sound/xmidiwriter.h"

#include <algorithm>
#include <cstring>

namespace {

void put32be(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putVarLength(std::vector<uint8_t>& out, uint32_t value) {
    // Seven bits a byte, so five bytes hold any 32-bit value. They are collected lowest first and
    // sent highest first, with the top bit set on all but the last: 200 becomes 0x81 0x48.
    uint8_t bytes[5];
    int count = 0;
    do {
        bytes[count++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (count-- > 0)
        out.push_back(bytes[count] | (count ? 0x80 : 0));
}

// A delay is a run of bytes below 0x80 that add up.
void putDelay(std::vector<uint8_t>& out, uint32_t ticks) {
    // 300 ticks become 127, 127 and 46. A delay of 0 writes nothing.
    for (; ticks > 0x7F; ticks -= 0x7F)
        out.push_back(0x7F);
    if (ticks)
        out.push_back(static_cast<uint8_t>(ticks));
}

void putChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& data) {
    out.insert(out.end(), id, id + 4);
    put32be(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The padding byte keeps the next chunk at an even offset and is not counted in the size
    // written above.
    if (data.size() % 2)
        out.push_back(0);
}

std::vector<uint8_t> group(const char* type, const std::vector<uint8_t>& chunks) {
    // Sized at once: GCC 12 at -O3 took an insert behind the four bytes of
    // the type for a write past them (-Warray-bounds).
    std::vector<uint8_t> data(4 + chunks.size());
    std::copy(type, type + 4, data.begin());
    std::copy(chunks.begin(), chunks.end(), data.begin() + 4);
    return data;
}

}  // namespace

std::vector<uint8_t> writeXmidi(const std::vector<XmidiProgram>& programs,
                                const std::vector<XmidiNote>& notes, uint32_t endTick) {
    std::vector<uint8_t> events;
    for (const XmidiProgram& p : programs) {
        // With no delay ahead of them, the program changes take effect at tick 0, before any note.
        events.push_back(static_cast<uint8_t>(0xC0 | (p.channel & 0x0F)));
        events.push_back(p.program & 0x7F);
    }
    std::vector<XmidiNote> sorted = notes;
    // Ascending ticks keep the unsigned difference note.tick - now from wrapping. The stable sort
    // leaves notes of one tick in the caller's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const XmidiNote& a, const XmidiNote& b) { return a.tick < b.tick; });
    uint32_t now = 0;
    for (const XmidiNote& note : sorted) {
        putDelay(events, note.tick - now);
        now = note.tick;
        events.push_back(static_cast<uint8_t>(0x90 | (note.channel & 0x0F)));
        events.push_back(note.key & 0x7F);
        events.push_back(note.velocity & 0x7F);
        // The length travels with the note, so no note-off event is written.
        putVarLength(events, note.length);
        endTick = std::max(endTick, note.tick + note.length);
    }
    putDelay(events, endTick - now);
    const uint8_t endOfTrack[] = {0xFF, 0x2F, 0x00};
    events.insert(events.end(), std::begin(endOfTrack), std::end(endOfTrack));

    std::vector<uint8_t> form;
    putChunk(form, "EVNT", events);
    std::vector<uint8_t> sequences;
    putChunk(sequences, "FORM", group("XMID", form));
    const std::vector<uint8_t> info = {1, 0};  // one sequence
    std::vector<uint8_t> directory;
    putChunk(directory, "INFO", info);

    std::vector<uint8_t> file;
    putChunk(file, "FORM", group("XDIR", directory));
    putChunk(file, "CAT ", group("XMID", sequences));
    return file;
}
