/*
 * Keeps file-wide pointers to the field log, the open load checks and the open save holds, so that
 * chunk readers and writers find them without being handed them. The two scope classes set their
 * pointer on construction and put the previous one back on destruction, so scopes must close in
 * the reverse order of opening. The rest turns held fields into text for a report.
 */
#include "core/files/chunkfields.h"

#include <cstdio>

namespace {

// Not owned: whoever sets a log must clear it with nullptr before the vector goes.
std::vector<ChunkField>* fieldLog = nullptr;
DeferredFieldChecks* openChecks = nullptr;
FieldHolds* openHolds = nullptr;

// A held field's bytes as the wire holds them: a place's signed words, an id
// unsigned.
std::string wireText(const HeldField& field, const uint8_t* bytes) {
    char text[40];
    if (field.kind == FieldKind::Place) {
        std::string words = "(";
        // Each word is two bytes, low first: 6 bytes give u, v and z, 4 give a corner's u and v.
        // The bytes 00 80 make 0x8000, which the int16_t cast turns into -32768.
        for (uint8_t i = 0; i + 1 < field.width; i += 2) {
            std::snprintf(text, sizeof text, "%s%d", i ? ", " : "",
                          int16_t(bytes[i] | bytes[i + 1] << 8));
            words += text;
        }
        return words + ")";
    }
    // Low byte first over the field's width: 34 12 at width 2 gives 0x1234, printed as 4660.
    uint32_t id = 0;
    for (uint8_t i = 0; i < field.width; i++)
        id |= uint32_t(bytes[i]) << (8 * i);
    std::snprintf(text, sizeof text, "%u", id);
    return text;
}

}  // namespace

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Actor:
            return "actor";
        case FieldKind::ActorInPlay:
            return "actor in play";
        case FieldKind::Brother:
            return "brother";
        case FieldKind::Object:
            return "object";
        case FieldKind::Thing:
            return "object or actor";
        case FieldKind::Holder:
            return "holder";
        case FieldKind::Landing:
            return "landing";
        case FieldKind::World:
            return "world";
        case FieldKind::ActiveItem:
            return "active item";
        case FieldKind::AnyItem:
            return "any active item";
        case FieldKind::Thread:
            return "thread";
        case FieldKind::BandSlot:
            return "band slot";
        case FieldKind::TaskStackSlot:
            return "task stack slot";
        case FieldKind::TaskSlot:
            return "task slot";
        case FieldKind::MissionSlot:
            return "mission slot";
        case FieldKind::PlayerSlot:
            return "player slot";
        case FieldKind::ObjectSlot:
            return "object slot";
        case FieldKind::ActorSlot:
            return "actor slot";
        case FieldKind::Place:
            return "place";
        case FieldKind::Plain:
            return "plain";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

void setChunkFieldLog(std::vector<ChunkField>* log) {
    fieldLog = log;
}

void logChunkField(const ChunkField& field) {
    if (fieldLog)
        fieldLog->push_back(field);
}

bool chunkFieldLogSet() {
    return fieldLog != nullptr;
}

DeferredFieldChecks::DeferredFieldChecks() : outer_(openChecks) {
    openChecks = this;
}

DeferredFieldChecks::~DeferredFieldChecks() {
    openChecks = outer_;
}

DeferredFieldChecks* DeferredFieldChecks::open() {
    return openChecks;
}

std::string describeHeldFields(std::span<const HeldField> fields) {
    std::string text;
    for (const HeldField& field : fields) {
        // The id's low byte is its first character; the closing 0 ends the string for %s.
        const char id[5] = {char(field.chunk), char(field.chunk >> 8), char(field.chunk >> 16),
                            char(field.chunk >> 24), 0};
        char head[96];
        if (field.kind == FieldKind::Place)
            std::snprintf(head, sizeof head, "%s at %u: a place of %u ", id, field.offset,
                          field.owner);
        else
            std::snprintf(head, sizeof head, "%s at %u: an id of kind %s ", id, field.offset,
                          fieldKindName(field.kind));
        text += head + wireText(field, field.was) + " written as " +
                wireText(field, field.written) + "\n";
    }
    return text;
}

FieldHolds::FieldHolds() : outer_(openHolds) {
    openHolds = this;
}

FieldHolds::~FieldHolds() {
    openHolds = outer_;
}

FieldHolds* FieldHolds::open() {
    return openHolds;
}

// The id from the last beginChunk() replaces whatever `chunk` the caller left in the field, so
// beginChunk() must come before the chunk's fields are written, or the note names the wrong chunk.
void FieldHolds::note(HeldField field) {
    field.chunk = chunk_;
    held_.push_back(field);
}
