#include "media/front/xmidi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kEndOfTrack = 0x2F;

// A bounded reader of the bytes of one chunk.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t length) : data_(data), length_(length) {}
    bool atEnd() const { return at_ >= length_; }
    size_t left() const { return length_ - at_; }
    bool byte(uint8_t& value) {
        if (atEnd())
            return false;
        value = data_[at_++];
        return true;
    }
    // A MIDI variable-length number: seven bits a byte, high bit set on all
    // but the last; at most four bytes.
    bool varLength(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b))
                return false;
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool skip(uint32_t count) {
        if (count > left())
            return false;
        at_ += count;
        return true;
    }
    const uint8_t* here() const { return data_ + at_; }

private:
    const uint8_t* data_;
    size_t length_;
    size_t at_ = 0;
};

// An IFF chunk: four letters, a big-endian size, the data (padded to even).
struct Chunk {
    const uint8_t* id;
    const uint8_t* data;
    uint32_t size;
};

bool nextChunk(Bytes& bytes, Chunk& chunk) {
    if (bytes.left() < 8)
        return false;
    chunk.id = bytes.here();
    const uint8_t* s = chunk.id + 4;
    chunk.size = uint32_t(s[0]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 8 | s[3];
    bytes.skip(8);
    chunk.data = bytes.here();
    if (chunk.size > bytes.left())
        return false;
    bytes.skip(chunk.size);
    if (chunk.size % 2)
        bytes.skip(1);
    return true;
}

bool isId(const uint8_t* id, const char* name) {
    return std::memcmp(id, name, 4) == 0;
}

// A FORM or CAT whose type is `type`: its inner chunks.
bool isGroup(const Chunk& chunk, const char* kind, const char* type) {
    return isId(chunk.id, kind) && chunk.size >= 4 && isId(chunk.data, type);
}

bool convertEvents(Bytes events, MidiSequence& sequence, std::string& error) {
    uint32_t tick = 0;
    uint32_t lastNoteEnd = 0;
    bool ended = false;
    while (!events.atEnd() && !ended) {
        uint8_t status;
        events.byte(status);
        if (status < 0x80) {  // a delay: the bytes add up
            tick += status;
            continue;
        }
        uint8_t a = 0, b = 0;
        bool ok = true;
        switch (status & 0xF0) {
            case 0x90: {
                uint32_t duration;
                ok = events.byte(a) && events.byte(b) && events.varLength(duration);
                if (ok) {
                    sequence.events.push_back({tick, status, uint8_t(a & 0x7F), uint8_t(b & 0x7F)});
                    const uint32_t end = tick + duration;
                    sequence.events.push_back(
                        {end, uint8_t(0x80 | (status & 0x0F)), uint8_t(a & 0x7F), 0});
                    lastNoteEnd = std::max(lastNoteEnd, end);
                }
                break;
            }
            case 0x80:
            case 0xA0:
            case 0xB0:
            case 0xE0:
                ok = events.byte(a) && events.byte(b);
                if (ok)
                    sequence.events.push_back({tick, status, uint8_t(a & 0x7F), uint8_t(b & 0x7F)});
                break;
            case 0xC0:
            case 0xD0:
                ok = events.byte(a);
                if (ok)
                    sequence.events.push_back({tick, status, uint8_t(a & 0x7F), 0});
                break;
            default: {  // system messages: meta events and system exclusive
                uint8_t type = 0;
                uint32_t size;
                if (status == kMetaEvent)
                    ok = events.byte(type);
                ok = ok && events.varLength(size) && events.skip(size);
                ended = status == kMetaEvent && type == kEndOfTrack;
                break;
            }
        }
        if (!ok) {
            error = "The sequence's events run past its end";
            return false;
        }
    }
    // Notes end by themselves: their ends go in time order among the rest,
    // after whatever came first at the same tick.
    std::stable_sort(sequence.events.begin(), sequence.events.end(),
                     [](const MidiEvent& x, const MidiEvent& y) { return x.tick < y.tick; });
    sequence.endTick = std::max(tick, lastNoteEnd);
    return true;
}

// The sequence in a FORM XMID: its EVNT chunk.
bool convertForm(const Chunk& form, MidiSequence& sequence, std::string& error) {
    Bytes inner(form.data + 4, form.size - 4);
    Chunk chunk;
    while (nextChunk(inner, chunk)) {
        if (isId(chunk.id, "EVNT"))
            return convertEvents(Bytes(chunk.data, chunk.size), sequence, error);
    }
    error = "The sequence has no events";
    return false;
}

}  // namespace

bool convertXmidi(const uint8_t* data, size_t length, int number, MidiSequence& sequence,
                  std::string& error) {
    sequence = MidiSequence();
    Bytes file(data, length);
    Chunk chunk;
    int found = 0;
    // A directory FORM XDIR may come first; the sequences are FORM XMID,
    // alone or inside a CAT XMID.
    while (nextChunk(file, chunk)) {
        if (isGroup(chunk, "FORM", "XMID")) {
            if (found++ == number)
                return convertForm(chunk, sequence, error);
        } else if (isGroup(chunk, "CAT ", "XMID")) {
            Bytes inner(chunk.data + 4, chunk.size - 4);
            Chunk form;
            while (nextChunk(inner, form)) {
                if (isGroup(form, "FORM", "XMID") && found++ == number)
                    return convertForm(form, sequence, error);
            }
        }
    }
    error = found > 0 ? "The file has no such sequence" : "The data is not an XMIDI sequence";
    return false;
}
