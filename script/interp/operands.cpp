/*
 * Turns the mode byte and the words at the program counter into spans of script memory. Address
 * and object operands share the decoding of indexed operands and of fields of `this`; bit operands
 * scale a bit number to a byte and a mask. An unknown mode throws EngineError, while nesting past
 * the limit is a ScriptFault.
 */
#include "script/interp/operands.h"

#include "core/errors/errors.h"

namespace {

// Mode 6 nests an operand in an operand; code of any length could nest it
// deep enough to exhaust the machine's own stack, so the depth is bounded.
constexpr int kMostNesting = 8;

ScriptSpan threadVarSpan(Machine& machine) {
    return {reinterpret_cast<uint8_t*>(machine.thread.threadVars), sizeof(Thread::threadVars)};
}

// Field off of the receiver `this` (the words at frame + 8 and frame + 10).
ScriptSpan thisField(Machine& machine, uint16_t off) {
    int16_t seg = static_cast<int16_t>(machine.stackWord(machine.thread.frame + 8));
    uint16_t index = machine.stackWord(machine.thread.frame + 10);
    // In segment 0 the receiver's index is itself a byte offset. The sum is taken in 32 bits, so
    // 65535 + 1 gives 65536 and does not wrap to 0.
    if (seg == 0) {
        return dataSpan().from(static_cast<uint32_t>(index) + off);
    }
    if (seg < 0) {
        return resolveBuiltin(seg, index).from(off);
    }
    return resolveArrayElement(seg, index).from(off);
}

ScriptSpan addressOperand(Machine& machine, uint8_t mode, int depth);

// Mode 6: an inner operand holds the index i, then seg and off follow.
struct Indexed {
    // The bytes include off, but the reference holds only seg and the index, so `this` does not
    // move with off.
    ScriptSpan at;
    ScriptRef ref;
};

Indexed indexedOperand(Machine& machine, int depth) {
    // Depth is 0 for the outermost operand, so eight mode 6 operands may nest and the ninth
    // faults.
    if (depth >= kMostNesting) {
        throwScriptFault("Script operand nested too deeply");
    }
    uint16_t index = spanWord(addressOperand(machine, machine.fetchByte(), depth + 1));
    int16_t seg = static_cast<int16_t>(machine.fetchWord());
    uint16_t off = machine.fetchWord();
    // The index is a plain byte count here: index 6 and off 4 reach byte 10 of the segment. With a
    // negative seg it picks the built-in object instead, and off counts within that.
    if (seg >= 0) {
        return {segmentSpan(seg, "object segment").from(static_cast<uint32_t>(index) + off),
                {seg, index}};
    }
    return {resolveBuiltin(seg, index).from(off), {seg, index}};
}

ScriptSpan addressOperand(Machine& machine, uint8_t mode, int depth) {
    switch (mode) {
        case 0:
            return threadVarSpan(machine).from(machine.fetchWord());
        // Needed for operands inside mode 6, since byteAddress decodes an outer mode 1 itself. The
        // word is signed: 0xFFFE is -2, a local below the frame.
        case 1:
            return frameSpan(machine, static_cast<int16_t>(machine.fetchWord()));
        case 2:
            return machine.codeSpan().from(machine.fetchWord());
        case 3:
            return dataSpan().from(machine.fetchWord());
        case 4: {
            // Fetched in a statement of its own: as two arguments of one call, the words could be
            // read in either order.
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            return resolveReference(seg, machine.fetchWord());
        }
        case 5: {
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            uint16_t index = machine.fetchWord();
            return resolveArrayElement(seg, index).from(machine.fetchWord());
        }
        case 6:
            return indexedOperand(machine, depth).at;
        case 7:
            return thisField(machine, machine.fetchWord());
        default:
            throw EngineError("byteAddress: Invalid addressing mode: %d.\n", mode);
    }
}

}  // namespace

ScriptSpan addressOfMode(Machine& machine, uint8_t mode) {
    return addressOperand(machine, mode, 0);
}

BitOperand bitAddress(Machine& machine) {
    uint8_t mode = machine.fetchByte();
    ScriptSpan at;
    uint16_t bit = 0;
    switch (mode) {
        case 0:
            bit = machine.fetchWord();
            at = threadVarSpan(machine).from(bit / 8);
            break;
        case 1:
            // At or above the frame only: the bit number is unsigned.
            bit = machine.fetchWord();
            at = frameSpan(machine, bit / 8);
            break;
        case 2:
            bit = machine.fetchWord();
            at = machine.codeSpan().from(bit / 8);
            break;
        case 3:
            bit = machine.fetchWord();
            at = dataSpan().from(bit / 8);
            break;
        case 4: {
            // With a negative seg, bit 43 means object 5 and mask 8 in its first byte.
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            bit = machine.fetchWord();
            // A built-in object is named by b / 8; its first byte is addressed.
            at = seg >= 0 ? segmentSpan(seg, "object segment").from(bit / 8)
                          : resolveBuiltin(seg, static_cast<uint16_t>(bit / 8));
            break;
        }
        case 5: {
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            uint16_t index = machine.fetchWord();
            bit = machine.fetchWord();
            at = resolveArrayElement(seg, index).from(bit / 8);
            break;
        }
        case 7:
            throw EngineError("Addressing relative to 'this' not supported just yet.\n");
        default:
            throw EngineError("bitAddress: Invalid addressing mode: %d.\n", mode);
    }
    // Bit 19 gives byte 2 and mask 8. spanByte throws on an empty span, so the pointer handed back
    // has a byte behind it.
    return {&spanByte(at), static_cast<uint8_t>(1u << (bit % 8))};
}

ObjectOperand objectOperand(Machine& machine) {
    uint8_t mode = machine.fetchByte();
    switch (mode) {
        case 3: {
            uint16_t off = machine.fetchWord();
            // Segment 0 matches the test in thisField, so off 40 here and field 6 there reach data
            // byte 46.
            return {dataSpan().from(off), {0, off}};
        }
        case 4: {
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            uint16_t off = machine.fetchWord();
            return {resolveReference(seg, off), {seg, off}};
        }
        case 5: {
            int16_t seg = static_cast<int16_t>(machine.fetchWord());
            uint16_t index = machine.fetchWord();
            uint16_t off = machine.fetchWord();
            return {resolveArrayElement(seg, index).from(off), {seg, index}};
        }
        case 6: {
            Indexed indexed = indexedOperand(machine, 0);
            return {indexed.at, indexed.ref};
        }
        case 7: {
            uint16_t off = machine.fetchWord();
            // The receiver's own reference is passed on unchanged; off moves only the bytes.
            ScriptRef self{static_cast<int16_t>(machine.stackWord(machine.thread.frame + 8)),
                           machine.stackWord(machine.thread.frame + 10)};
            return {thisField(machine, off), self};
        }
        default:
            throw EngineError("objectAddress: Invalid addressing mode: %d.\n", mode);
    }
}
