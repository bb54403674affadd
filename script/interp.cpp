/*
 * Runs a script thread for one slice, instruction by instruction, from its bytecode. runSlice sets
 * currentThread, builds a Machine over the thread and calls execute until the slice is used up or
 * a Step other than Next comes back. execute does simple stack work itself and hands branches,
 * calls and bit addresses to helpers through outOfLine. Helpers report script errors by throwing;
 * runSlice turns a ScriptFault into an aborted thread, but passes an EngineError on to its caller.
 * Both leave their place in lastScriptStop.
 */
#include "script/interp.h"

#include "core/gamerate.h"
#include "core/messager.h"
#include "core/random.h"
#include "script/calls.h"
#include "script/opcodes.h"
#include "script/operands.h"

// runSlice sets this and does not clear it, so after a slice it still points to the thread that
// ran last.
Thread* currentThread = nullptr;
// Holds only the latest stop; noteStop overwrites the one before.
ScriptStop lastScriptStop;

namespace {

using namespace op;

void statusLine0(const char* text) {
    if (statusLines[0] != nullptr) {
        // The text goes through "%s" so that a % in it is not read as a conversion.
        statusLines[0]->print("%s", text);
    }
}

// The walk of a weighted branch: subtract each pair's weight from r and
// jump to the first pair where r falls below 0. Weights that add up to less
// than the total would walk past the last pair: that ends the thread.
void weightedJump(Machine& machine, uint16_t count, int16_t r) {
    for (uint32_t i = 0; i < count; ++i) {
        // With weights 3 and 5, r from 0 to 2 takes the first pair and 3 to 7 the second: 4 - 3 =
        // 1 goes on, 1 - 5 = -4 jumps. Both words of a pair are fetched before the test, so the
        // next round starts at the next pair.
        r = static_cast<int16_t>(r - machine.fetchWord());
        uint16_t off = machine.fetchWord();
        if (r < 0) {
            machine.jump(off);
            return;
        }
    }
    throwScriptFault("Script branch walked past its last pair");
}

void randomBranch(Machine& machine) {
    uint16_t count = machine.fetchWord();
    // The total is read from the code, not added up from the weights, which is why the walk can
    // run out of pairs.
    uint16_t total = machine.fetchWord();
    if (total == 0) {
        throwScriptFault("Script branch has no weight");
    }
    weightedJump(machine, count, static_cast<int16_t>(qzv2::rand() % total));
}

void seededBranch(Machine& machine) {
    // Here the modulus comes before the count and total that randomBranch starts with; the seed
    // comes from the stack.
    auto modulus = static_cast<int16_t>(machine.fetchWord());
    uint16_t count = machine.fetchWord();
    uint16_t total = machine.fetchWord();
    auto seed = static_cast<int16_t>(machine.pop());
    // Both are divisors below, so a 0 must stop the thread first.
    if (modulus == 0 || total == 0) {
        throwScriptFault("Script branch has no weight");
    }
    // The seed picks a run of neighbouring values and chance picks one of them: seed 5 with
    // modulus 4 gives 20 to 23. With modulus 1 chance drops out, and a seed takes the same branch
    // each time.
    uint32_t x = static_cast<uint32_t>(seed * modulus + qzv2::rand() % modulus) & 0xFFFFu;
    // Scatters neighbouring values: modulo 65536 this is x * 24077, so 1 gives 24077, 2 gives
    // 48154 and 3 gives 6695. The factor is odd, so different x give different y. The arithmetic
    // is unsigned because it relies on wrapping.
    uint32_t y = ((x << 16) * 31415821u + 1u) >> 16;
    weightedJump(machine, count, static_cast<int16_t>(y % total));
}

void switchJump(Machine& machine) {
    uint16_t n = machine.fetchWord();
    uint16_t value = machine.pop();
    bool found = false;
    uint16_t target = 0;
    // The loop goes on after a match because the fallback offset lies behind the last pair and is
    // reached only by fetching them all.
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t caseValue = machine.fetchWord();
        uint16_t off = machine.fetchWord();
        // Of two equal cases the first wins.
        if (!found && caseValue == value) {
            found = true;
            target = off;
        }
    }
    uint16_t fallback = machine.fetchWord();
    machine.jump(found ? target : fallback);
}

void storeBit(const BitOperand& bit, uint16_t value) {
    if (value != 0) {
        *bit.byte |= bit.mask;
    } else {
        *bit.byte &= static_cast<uint8_t>(~bit.mask);
    }
}

// A binary operator: pops b (the top) and a (the deeper word) and pushes
// the result of op on them as signed words.
template <typename Op>
[[gnu::always_inline]] inline void binary(Machine& machine, Op op) {
    // The right operand was pushed last and so comes off first: 7, 2, SUB gives 5. Operators work
    // in 32 bits and the push keeps the low 16: 300 * 300 = 90000 is pushed as 24464.
    auto b = static_cast<int16_t>(machine.pop());
    auto a = static_cast<int16_t>(machine.pop());
    machine.push(static_cast<uint16_t>(op(a, b)));
}

// The divisor of DIV and MOD: 0 ends the thread.
int32_t divisor(int16_t b) {
    // The throw leaves execute at once and is caught in runSlice, which aborts the thread.
    if (b == 0) {
        throwScriptFault("Script division by zero");
    }
    return b;
}

// Notes the instruction at offset `at` of the thread's code segment as the
// place of a stop.
[[gnu::cold]] void noteStop(const Thread& thread, uint16_t at, const char* text) {
    const auto* code = static_cast<const uint8_t*>(*thread.codeHandle);
    // An offset past the end of the code block gives -1 instead of a read outside it.
    int16_t opcode = at < RMemPtrSize(*thread.codeHandle) ? code[at] : -1;
    // A null text marks a stop by an engine error, which brings no script message.
    lastScriptStop = {true, text == nullptr, text, thread.codeSeg, at, opcode};
}

// Ends the thread as aborted on the instruction at offset `at`.
Step abortThread(Thread& thread, uint16_t at, const char* text) {
    noteStop(thread, at, text);
    statusLine0(text);
    // The flag is what tells an abort from a slice that merely ran out, since runSlice answers 0
    // for both.
    thread.flags |= kThreadAborted;
    return Step::EndSlice;
}

// Forced in line, like everything that is handed the slice's machine rather
// than a copy (see machine.h).
[[gnu::always_inline]] inline Step execute(Machine& machine) {
    uint8_t op = machine.fetchByte();
    switch (op) {
        case RESERVE:
            machine.reserve(2);
            break;
        case DROP:
            machine.pop();
            break;
        case PUSHZERO:
            machine.push(0);
            break;
        case PUSHONE:
            machine.push(1);
            break;
        case PUSHCONST:
        case PUSHCONST2:
            machine.push(machine.fetchWord());
            break;
        case PUSHBIT: {
            BitOperand bit = outOfLine(machine, bitAddress);
            // Whatever the bit's place in its byte, the script sees 1 or 0.
            machine.push((*bit.byte & bit.mask) != 0 ? 1 : 0);
            break;
        }
        case PUSHBYTE:
            machine.push(spanByte(byteAddress(machine)));
            break;
        case PUSHWORD:
            machine.push(spanWord(byteAddress(machine)));
            break;
        // The stores have a case each: shared cases would make the compiler
        // test bits for these opcodes before it reaches its jump table.
        case SETBIT: {
            BitOperand bit = outOfLine(machine, bitAddress);
            // The SET opcodes leave the value on the stack, so that an assignment can serve as a
            // value; the POP opcodes take it off.
            storeBit(bit, machine.top());
            break;
        }
        case POPBIT: {
            BitOperand bit = outOfLine(machine, bitAddress);
            storeBit(bit, machine.pop());
            break;
        }
        case SETBYTE: {
            ScriptSpan at = byteAddress(machine);
            spanByte(at) = static_cast<uint8_t>(machine.top());
            break;
        }
        case POPBYTE: {
            // Finding the address in its own statement fixes the order: operand first, then pop.
            // In a single assignment the right side would be evaluated first.
            ScriptSpan at = byteAddress(machine);
            spanByte(at) = static_cast<uint8_t>(machine.pop());
            break;
        }
        case SETWORD: {
            ScriptSpan at = byteAddress(machine);
            setSpanWord(at, machine.top());
            break;
        }
        case POPWORD: {
            ScriptSpan at = byteAddress(machine);
            setSpanWord(at, machine.pop());
            break;
        }
        case CALL:
            // Calls and returns pass on the helper's Step. Finished can come only from them, as
            // execute itself answers just Next or EndSlice.
            return outOfLine(machine, callFunction, false);
        case CALLFAR:
            return outOfLine(machine, callFunction, true);
        case CCALL:
            return outOfLine(machine, callBuiltin, true);
        case CCALLV:
            return outOfLine(machine, callBuiltin, false);
        case MCALL:
            return outOfLine(machine, callMethod, true);
        case MCALLV:
            return outOfLine(machine, callMethod, false);
        case ENTER: {
            auto n = static_cast<int16_t>(machine.fetchWord());
            // The caller's frame is saved before it is replaced, and the new frame points at that
            // saved word. The locals are reserved after it.
            machine.push(machine.thread.frame);
            machine.thread.frame = machine.sp;
            // Rounds an odd size towards 0 to keep the stack in whole words: 5 becomes 4.
            machine.reserve(n / 2 * 2);
            break;
        }
        case RETVAL:
            return outOfLine(machine, returnFromFunction, true);
        case RET:
            return outOfLine(machine, returnFromFunction, false);
        case JMP:
            machine.jump(machine.fetchWord());
            break;
        case JNZ:
        case JZ: {
            // Fetched whether or not the jump is taken, since the program counter has to pass the
            // operand.
            uint16_t off = machine.fetchWord();
            // One test serves both opcodes: JNZ jumps when the value is not 0, JZ when it is.
            if ((machine.pop() != 0) == (op == JNZ)) {
                machine.jump(off);
            }
            break;
        }
        case JNZKEEP:
        case JZKEEP: {
            uint16_t off = machine.fetchWord();
            // Looks at the value without popping it, so it stays on the stack on both paths.
            if ((machine.top() != 0) == (op == JNZKEEP)) {
                machine.jump(off);
            }
            break;
        }
        case SWITCH:
            outOfLine(machine, switchJump);
            break;
        case RNDBRANCH:
            outOfLine(machine, randomBranch);
            break;
        case SEEDBRANCH:
            outOfLine(machine, seededBranch);
            break;
        case NEG:
            machine.push(static_cast<uint16_t>(-machine.pop()));
            break;
        case NOT:
            machine.push(machine.pop() == 0 ? 1 : 0);
            break;
        case COMPL:
            machine.push(static_cast<uint16_t>(~machine.pop()));
            break;
        case INC:
        case DEC: {
            // The address is found once for the read and the write; finding it again would fetch
            // the operand bytes twice and run into the next instruction.
            ScriptSpan at = byteAddress(machine);
            setSpanWord(at, static_cast<uint16_t>(spanWord(at) + (op == INC ? 1 : -1)));
            break;
        }
        case POSTINC:
        case POSTDEC: {
            ScriptSpan at = byteAddress(machine);
            // The old value is what the script gets: a word of 7 pushes 7 and becomes 8.
            uint16_t value = spanWord(at);
            machine.push(value);
            setSpanWord(at, static_cast<uint16_t>(value + (op == POSTINC ? 1 : -1)));
            break;
        }
        case ADD:
            binary(machine, [](int16_t a, int16_t b) { return a + b; });
            break;
        case SUB:
            binary(machine, [](int16_t a, int16_t b) { return a - b; });
            break;
        case MUL:
            binary(machine, [](int16_t a, int16_t b) { return a * b; });
            break;
        case DIV:
            // Rounds towards 0: -7 / 2 is -3. In 32 bits -32768 / -1 is 32768 without overflow,
            // and the push turns it back into -32768.
            binary(machine, [](int16_t a, int16_t b) { return a / divisor(b); });
            break;
        case MOD:
            // The remainder takes the sign of the left operand: -7 % 2 is -1.
            binary(machine, [](int16_t a, int16_t b) { return a % divisor(b); });
            break;
        case EQ:
            binary(machine, [](int16_t a, int16_t b) { return a == b; });
            break;
        case NE:
            binary(machine, [](int16_t a, int16_t b) { return a != b; });
            break;
        case GT:
            binary(machine, [](int16_t a, int16_t b) { return a > b; });
            break;
        case LT:
            binary(machine, [](int16_t a, int16_t b) { return a < b; });
            break;
        case GE:
            binary(machine, [](int16_t a, int16_t b) { return a >= b; });
            break;
        case LE:
            binary(machine, [](int16_t a, int16_t b) { return a <= b; });
            break;
        case SHR:
            // Keeps the sign: -8 >> 1 is -4. The mask holds the count in the range that a 32-bit
            // shift allows, so 33 shifts by 1.
            binary(machine, [](int16_t a, int16_t b) { return int32_t{a} >> (b & 31); });
            break;
        case SHL:
            binary(machine, [](int16_t a, int16_t b) {
                // Shifts an unsigned value so that a negative word does not enter a signed shift.
                // Counts from 16 to 31 push 0, as only the low word is kept.
                return static_cast<uint32_t>(static_cast<uint16_t>(a)) << (b & 31);
            });
            break;
        case AND:
            binary(machine, [](int16_t a, int16_t b) { return a & b; });
            break;
        case OR:
            binary(machine, [](int16_t a, int16_t b) { return a | b; });
            break;
        case XOR:
            binary(machine, [](int16_t a, int16_t b) { return a ^ b; });
            break;
        case LAND:
            // Both operands are already popped, so nothing is skipped here; skipping the right
            // side takes JZKEEP or JNZKEEP.
            binary(machine, [](int16_t a, int16_t b) { return a != 0 && b != 0; });
            break;
        case LOR:
            binary(machine, [](int16_t a, int16_t b) { return a != 0 || b != 0; });
            break;
        case LXOR:
            binary(machine, [](int16_t a, int16_t b) { return (a != 0) != (b != 0); });
            break;
        default: {
            // The fetch has moved past the opcode, so the instruction starts one byte back.
            auto at = static_cast<uint16_t>(machine.pcOffset() - 1);
            if (op >= FIRSTRESERVED && op <= LASTRESERVED) {
                return abortThread(machine.thread, at, "Feature not implemented.\n");
            }
            return abortThread(machine.thread, at, "fatal error: undefined opcode");
        }
    }
    return Step::Next;
}

}  // namespace

// Answers 1 only when the thread has finished; 0 covers a used-up slice, an early end and an
// abort.
int16_t runSlice(Thread& thread) {
    currentThread = &thread;
    Machine machine(thread);
    // Where the instruction being run starts, for the report of a fault.
    uint16_t at = machine.pcOffset();
    try {
        // The limit makes a script that loops for ever give way after kSliceLength instructions.
        for (int count = 0; count < kSliceLength; ++count) {
            // Taken before execute moves the program counter, and kept outside the try block so
            // that the handlers can read it.
            at = machine.pcOffset();
            Step step = execute(machine);
            if (step == Step::Finished) {
                machine.store();
                return 1;
            }
            if (step == Step::EndSlice) {
                break;
            }
        }
    } catch (const ScriptFault& fault) {
        // Execution goes on below the handler, so the machine is stored for an aborted thread too.
        abortThread(machine.thread, at, fault.text);
    } catch (const EngineError&) {
        // Only noted: the thread is not marked aborted, and the rethrow skips the store below.
        noteStop(machine.thread, at, nullptr);
        throw;
    }
    machine.store();
    return 0;
}
