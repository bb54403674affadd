/*
 * Turns script references into spans that end where their block ends. A segment number from 0 up
 * leads to a resource segment, loaded on demand, while a negative one selects engine records or
 * the export table, whose entries are followed until they name something else. Class method tables
 * and script strings are found through the same resolution. Spans into segments point at unlocked
 * memory, so they must be used before anything can move or purge it; only lockCodeSegment returns
 * with a lock held.
 */
#include "script/scriptres.h"

#include <cstring>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/resources/resources.h"
#include "objects/store/objects.h"
#include "script/interp/decoded.h"
#include "script/neighbours/world.h"
#include "script/thread.h"

ResourceContext* scriptGroup = nullptr;
RMemHandle dataSegment = nullptr;
uint32_t dataSegmentSize = 0;
RMemHandle exportSegment = nullptr;
uint32_t exportCount = 0;

namespace {

ScriptSpan handleSpan(RMemHandle handle) {
    void* data = *handle;
    return {static_cast<uint8_t*>(data), static_cast<uint32_t>(RMemPtrSize(data))};
}

// A segment number must name an entry of the group: the number comes from
// script data and saved games.
void checkSegment(int16_t seg) {
    if (scriptGroup == nullptr || seg < 0 || seg >= scriptGroup->entryCount()) {
        throw EngineError("Invalid script segment number: %d\n", seg);
    }
}

RMemHandle loadedSegment(int16_t seg, const char* label) {
    checkSegment(seg);
    RMemHandle handle = scriptGroup->slot(seg);
    // A handle can outlive its contents, so both it and the pointer behind it are tested; a purged
    // segment is loaded again.
    if (handle != nullptr && *handle != nullptr) {
        return handle;
    }
    handle = scriptGroup->loadIndexed(seg, label, true);
    if (handle == nullptr) {
        throw EngineError("Unable to load script segment %d\n", seg);
    }
    // Read afresh: code decoded from what the segment held before may differ.
    forgetDecodedSegment(seg);
    RMemUnlockHandle(handle);
    return handle;
}

// An object, actor or world record, as long as its kind's record is.
ScriptSpan objectSpan(ObjectID id) {
    GameObject* object = GameObject::objectAddress(id);
    if (object == nullptr) {
        throw EngineError("Invalid object ID: %u!\n", static_cast<unsigned>(id));
    }
    // The id alone decides the kind, and with it how many bytes a script may reach from the
    // record's start.
    uint32_t size = isActor(id)   ? kActorRecordSize
                    : isWorld(id) ? sizeof(GameWorld)
                                  : sizeof(GameObject);
    return {reinterpret_cast<uint8_t*>(object), size};
}

// An export entry may name another entry, which is followed in turn. A chain
// that passes more entries than the table holds goes round in a circle and
// would never end: it is refused like any segment that names nothing.
ScriptRef followExports(ScriptRef ref) {
    // Counting starts at 1 because the caller has already looked up one entry. With exportCount 4,
    // three more lookups are allowed, and a reference that still names the export table after them
    // is refused.
    for (uint32_t passed = 1; ref.seg == kExportSegment; ++passed) {
        if (passed >= exportCount) {
            throw EngineError("Invalid builtin object segment number: %d\n", ref.seg);
        }
        VERIFY(ref.off > 0, "index > 0");
        ref = lookupExport(ref.off);
    }
    return ref;
}

}  // namespace

void throwOutOfBounds() {
    throw EngineError("Script reference out of bounds\n");
}

ScriptSpan dataSpan() {
    if (dataSegment == nullptr) {
        return {};
    }
    return {static_cast<uint8_t*>(*dataSegment), dataSegmentSize};
}

ScriptRef lookupExport(int32_t entry) {
    VERIFY(entry > 0);
    VERIFY_TEXT(entry <= static_cast<int32_t>(exportCount), "entry <= exportCount");
    ScriptSpan table = handleSpan(exportSegment);
    // exportCount counts one entry more than the table holds whole.
    VERIFY_TEXT(static_cast<uint32_t>(entry) * 4 + 2 <= table.size, "entry <= exportCount");
    // Entries count from 1 and lie behind a leading word: entry 3 takes bytes 10 to 13, so the
    // check above asks for 14.
    const uint8_t* bytes = table.data + 4 * entry - 2;
    return {static_cast<int16_t>(getLE16(bytes)), getLE16(bytes + 2)};
}

uint32_t exportTableEntries() {
    uint32_t size = handleSpan(exportSegment).size;
    // A table of 14 bytes holds (14 - 2) / 4 = 3 entries. The size test keeps the unsigned
    // subtraction from wrapping.
    return size < 2 ? 0 : (size - 2) / 4;
}

ScriptSpan segmentSpan(int16_t seg, const char* label) {
    return handleSpan(loadedSegment(seg, label));
}

RMemHandle lockCodeSegment(int16_t seg) {
    RMemHandle handle = loadedSegment(seg, "vask code segment");
    // This lock belongs to the caller, who must release it, as Machine::enterSegment does when it
    // moves on.
    RMemLockHandle(handle);
    return handle;
}

ScriptSpan resolveReference(int16_t seg, uint16_t off) {
    if (seg >= 0) {
        return segmentSpan(seg, "object segment").from(off);
    }
    return resolveBuiltin(seg, off);
}

ScriptSpan resolveBuiltin(int16_t seg, uint16_t index) {
    switch (seg) {
        case kObjectSegment:
            return objectSpan(index);
        case kActiveItemSegment:
            return activeItemSpan(index);
        case kExportSegment: {
            VERIFY(index > 0);
            ScriptRef ref = followExports(lookupExport(index));
            // The followed reference no longer names the export table, so this call cannot come
            // back to this case.
            return resolveReference(ref.seg, ref.off);
        }
        case kMissionSegment:
            return missionSpan(index);
        default:
            throw EngineError("Invalid builtin object segment number: %d\n", seg);
    }
}

ScriptSpan resolveArrayElement(int16_t seg, uint16_t index) {
    if (seg < 0) {
        return resolveBuiltin(seg, index);
    }
    ScriptSpan array = segmentSpan(seg, "object array segment");
    if (array.size < 2) {
        throwOutOfBounds();
    }
    // The first word is the element size: with size 6, index 2 starts at byte 2 + 12 = 14. Even
    // the largest product plus 2 fits 32 bits. The span runs to the end of the array, not of the
    // element.
    return array.from(2 + static_cast<uint32_t>(index) * getLE16(array.data));
}

ScriptSpan methodTable(uint16_t classNumber) {
    if (classNumber == 0) {
        return {};
    }
    ScriptRef ref = lookupExport(classNumber);
    // If the class's entry names a further export entry, the chain is followed here.
    return resolveReference(ref.seg, ref.off);
}

const char* getScriptString(const Thread& thread, int16_t strNum) {
    VERIFY(strNum >= 0);
    void* codeBase = thread.codeHandle != nullptr ? *thread.codeHandle : nullptr;
    VERIFY(codeBase);
    ScriptSpan code = handleSpan(thread.codeHandle);
    if (code.size < 6) {
        throwOutOfBounds();
    }
    // Bytes 2 to 5 of the code segment hold the string table's reference, segment first, hence the
    // 6 bytes required above.
    ScriptSpan table =
        resolveReference(static_cast<int16_t>(getLE16(code.data + 2)), getLE16(code.data + 4));
    uint8_t* strSeg = table.data;
    VERIFY(strSeg);
    ScriptSpan entry = table.from(2 * static_cast<uint32_t>(strNum));
    if (entry.size < 2) {
        throwOutOfBounds();
    }
    // The table starts with words that give offsets from its own start: string 3 reads the word at
    // byte 6, and a 40 there puts the text at byte 40.
    ScriptSpan text = table.from(getLE16(entry.data));
    // Callers get a bare pointer without a size, so the terminator must lie inside the block.
    if (std::memchr(text.data, 0, text.size) == nullptr) {
        throwOutOfBounds();
    }
    return reinterpret_cast<const char*>(text.data);
}
