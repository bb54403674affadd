// The compiled script program: the group "VASK" of the script resource file,
// its data segment (the script globals), its export table, and the
// references (segment, offset) through which scripts name segments, exported
// functions and classes, and the engine's own records.
#pragma once

#include <cstdint>

#include "core/memory/rmem.h"
#include "core/resources/resfile.h"

struct Thread;

// A script reference as the program stores it: segment first.
struct ScriptRef {
    int16_t seg;
    uint16_t off;
};

// The EngineError of a reference that passes the end of its block; out of
// line, so that the checks that may fail stay small.
[[noreturn, gnu::cold]] void throwOutOfBounds();

// An address with the bytes that lie behind it in its block, so that every
// access can be checked against the block's end.
struct ScriptSpan {
    uint8_t* data = nullptr;
    uint32_t size = 0;

    // The span from byte n on; throws EngineError when n lies past the end.
    ScriptSpan from(uint32_t n) const {
        if (n > size) [[unlikely]] {
            throwOutOfBounds();
        }
        return {data + n, size - n};
    }
};

// The built-in object segments.
constexpr int16_t kObjectSegment = -1;
constexpr int16_t kActiveItemSegment = -2;
constexpr int16_t kExportSegment = -3;
constexpr int16_t kMissionSegment = -4;

extern ResourceContext* scriptGroup;
extern RMemHandle dataSegment;
extern uint32_t dataSegmentSize;
extern RMemHandle exportSegment;
extern uint32_t exportCount;

// The data segment as a span; empty before start-up.
ScriptSpan dataSpan();

// The export entry's reference; entries whose bytes would pass the end of
// the table are refused like entries above exportCount.
ScriptRef lookupExport(int32_t entry);
// The number of entries that the export table holds whole.
uint32_t exportTableEntries();

// The whole of segment s, loaded when absent or purged and unlocked again:
// valid for the current operation only. `label` names the allocation.
ScriptSpan segmentSpan(int16_t seg, const char* label);
// A locked handle on code segment s ("vask code segment"), for a thread.
RMemHandle lockCodeSegment(int16_t seg);

ScriptSpan resolveReference(int16_t seg, uint16_t off);
ScriptSpan resolveBuiltin(int16_t seg, uint16_t index);
ScriptSpan resolveArrayElement(int16_t seg, uint16_t index);
// The method table of a class; empty for class 0. An entry of segment -1
// and this offset: the class has no such method.
ScriptSpan methodTable(uint16_t classNumber);
constexpr uint16_t kNoMethod = 0xFFFF;
// String strNum of the string table named by the thread's code segment.
const char* getScriptString(const Thread& thread, int16_t strNum);

// The engine record of mission `index` (segment -4); those of the active
// items (-2) are the world's (script/neighbours/world.h).
ScriptSpan missionSpan(uint16_t index);
