// The interpreter's reference path: one instruction read from its bytes.
#include "script/interp/bytestep.h"

#include "core/errors/messager.h"
#include "core/random.h"
#include "core/time/gamerate.h"
#include "script/interp/arith.h"
#include "script/interp/decoded.h"
#include "script/interp/interp.h"
#include "script/interp/opcodes.h"
#include "script/interp/operands.h"

// Executes a single script instruction by reading its opcode and operands through a checked
// machine. runBytes builds that machine from the scalars it is given and hands it to stepBytes,
// whose switch does simple work in place and passes branches, bits and calls to helpers. A script
// fault thrown in any of them comes back to runBytes, which records the place here and marks the
// thread aborted, while an engine error is recorded and thrown on. The stores report their
// address, so that decoded copies of overwritten code are dropped.
ScriptStop lastScriptStop;

namespace {

using namespace op;

void statusLine0(const char* text) {
    if (statusLines[0] != nullptr) {
        statusLines[0]->print("%s", text);
    }
}

// The walk of a weighted branch: subtract each pair's weight from r and
// jump to the first pair where r falls below 0. Weights that add up to less
// than the total would walk past the last pair: that ends the thread.
void weightedJump(Machine& machine, uint16_t count, int16_t r) {
    // With weights 3 and 5, r = 4 becomes 1 after the first pair and -4 after the second, which is
    // taken. So r from 0 to 2 picks the first pair and 3 to 7 the second.
    for (uint32_t i = 0; i < count; ++i) {
        r = static_cast<int16_t>(r - machine.fetchWord());
        // The offset is read even when the pair is not taken, because the next weight lies behind
        // it.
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
    uint16_t total = machine.fetchWord();
    // This must come before the remainder below, which is undefined for a total of 0.
    if (total == 0) {
        throwScriptFault("Script branch has no weight");
    }
    weightedJump(machine, count, static_cast<int16_t>(qzv2::rand() % total));
}

void seededBranch(Machine& machine) {
    auto modulus = static_cast<int16_t>(machine.fetchWord());
    uint16_t count = machine.fetchWord();
    uint16_t total = machine.fetchWord();
    // The seed comes from the stack, the other three values from the code.
    auto seed = static_cast<int16_t>(machine.pop());
    if (modulus == 0 || total == 0) {
        throwScriptFault("Script branch has no weight");
    }
    // The seed picks a block of modulus neighbouring values and the random part a place in it.
    // With modulus 1 the random part is 0, so the same seed takes the same branch each time.
    uint32_t x = static_cast<uint32_t>(seed * modulus + qzv2::rand() % modulus) & 0xFFFFu;
    // Scrambles x by an unsigned product that wraps at 32 bits, and keeps the upper word. For x =
    // 5 this gives y = 54849, and with a total of 8 the walk starts at r = 1.
    uint32_t y = ((x << 16) * 31415821u + 1u) >> 16;
    weightedJump(machine, count, static_cast<int16_t>(y % total));
}

void switchJump(Machine& machine) {
    uint16_t n = machine.fetchWord();
    uint16_t value = machine.pop();
    bool found = false;
    uint16_t target = 0;
    // The loop runs through all the pairs even after a match, since the fallback offset follows
    // the last one.
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t caseValue = machine.fetchWord();
        uint16_t off = machine.fetchWord();
        // When a case value occurs twice, the first one wins.
        if (!found && caseValue == value) {
            found = true;
            target = off;
        }
    }
    uint16_t fallback = machine.fetchWord();
    machine.jump(found ? target : fallback);
}

void storeBit(const BitOperand& bit, uint16_t value) {
    // Only the address counts for dropping decoded code, so it makes no difference that this comes
    // before the write.
    noteScriptStore(bit.byte);
    if (value != 0) {
        *bit.byte |= bit.mask;
    } else {
        *bit.byte &= static_cast<uint8_t>(~bit.mask);
    }
}

// A binary operator: pops b (the top) and a (the deeper word) and pushes
// the result on them as signed words.
template <Opcode Op>
void binary(Machine& machine) {
    // The top word is the right operand, so b must be popped first: pushing 7 and then 2 before
    // SUB gives 5.
    auto b = static_cast<int16_t>(machine.pop());
    auto a = static_cast<int16_t>(machine.pop());
    if (dividesBy(Op) && b == 0) {
        throwScriptFault("Script division by zero");
    }
    // The operator works in 32 bits and the cast wraps the result: 32767 + 1 is pushed as 0x8000,
    // which reads back as -32768.
    machine.push(static_cast<uint16_t>(applyBinary<Op>(a, b)));
}

// Notes the instruction at offset `at` of the thread's code segment as the
// place of a stop.
[[gnu::cold]] void noteStop(const Thread& thread, uint16_t at, const char* text) {
    const auto* code = static_cast<const uint8_t*>(*thread.codeHandle);
    // An offset at or past the end of the segment has no byte to read and is noted as -1.
    int16_t opcode = at < RMemPtrSize(*thread.codeHandle) ? code[at] : -1;
    // A null text is what marks the stop as fatal.
    lastScriptStop = {true, text == nullptr, text, thread.codeSeg, at, opcode};
}

// Ends the thread as aborted on the instruction at offset `at`.
Step abortThread(Thread& thread, uint16_t at, const char* text) {
    noteStop(thread, at, text);
    statusLine0(text);
    thread.flags |= kThreadAborted;
    // EndSlice and not Finished, since the thread did not return from its outermost function.
    return Step::EndSlice;
}

// Forced in line, like everything that is handed the machine rather than a
// copy (see machine.h).
[[gnu::always_inline]] inline Step stepBytes(Machine& machine) {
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
            // The SET forms leave the value on the stack for further use, while the POP forms take
            // it off.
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
            noteScriptStore(at.data);
            break;
        }
        case POPBYTE: {
            ScriptSpan at = byteAddress(machine);
            spanByte(at) = static_cast<uint8_t>(machine.pop());
            noteScriptStore(at.data);
            break;
        }
        case SETWORD: {
            ScriptSpan at = byteAddress(machine);
            setSpanWord(at, machine.top());
            noteScriptStore(at.data);
            break;
        }
        case POPWORD: {
            ScriptSpan at = byteAddress(machine);
            setSpanWord(at, machine.pop());
            noteScriptStore(at.data);
            break;
        }
        case CALL:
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
            // The caller's frame is pushed first, so that the new frame points at the saved word.
            // returnFromFunction sets the stack pointer back to the frame and pops that word.
            machine.push(machine.thread.frame);
            machine.thread.frame = machine.sp;
            // Rounds an odd size towards 0 to whole words, 5 to 4, as decodeOne does for the same
            // instruction.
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
            // The offset is fetched before the test, so that a branch not taken goes on behind its
            // operand.
            uint16_t off = machine.fetchWord();
            // One comparison serves both opcodes: JNZ jumps when the word is not 0, JZ when it is.
            if ((machine.pop() != 0) == (op == JNZ)) {
                machine.jump(off);
            }
            break;
        }
        case JNZKEEP:
        case JZKEEP: {
            uint16_t off = machine.fetchWord();
            // The tested word stays on the stack whether or not the jump is taken.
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
            // Negation wraps: 1 becomes 0xFFFF, and 0x8000 stays as it is.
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
            ScriptSpan at = byteAddress(machine);
            // The sum is cut to 16 bits, so that DEC turns 0 into 0xFFFF.
            setSpanWord(at, static_cast<uint16_t>(spanWord(at) + (op == INC ? 1 : -1)));
            noteScriptStore(at.data);
            break;
        }
        case POSTINC:
        case POSTDEC: {
            ScriptSpan at = byteAddress(machine);
            uint16_t value = spanWord(at);
            // The old value is pushed before the store, so a push that faults leaves the word
            // unchanged.
            machine.push(value);
            setSpanWord(at, static_cast<uint16_t>(value + (op == POSTINC ? 1 : -1)));
            noteScriptStore(at.data);
            break;
        }
        // The operator is a template argument and must be known at compile time, hence one case
        // for each.
        case ADD:
            binary<ADD>(machine);
            break;
        case SUB:
            binary<SUB>(machine);
            break;
        case MUL:
            binary<MUL>(machine);
            break;
        case DIV:
            binary<DIV>(machine);
            break;
        case MOD:
            binary<MOD>(machine);
            break;
        case EQ:
            binary<EQ>(machine);
            break;
        case NE:
            binary<NE>(machine);
            break;
        case GT:
            binary<GT>(machine);
            break;
        case LT:
            binary<LT>(machine);
            break;
        case GE:
            binary<GE>(machine);
            break;
        case LE:
            binary<LE>(machine);
            break;
        case SHR:
            binary<SHR>(machine);
            break;
        case SHL:
            binary<SHL>(machine);
            break;
        case AND:
            binary<AND>(machine);
            break;
        case OR:
            binary<OR>(machine);
            break;
        case XOR:
            binary<XOR>(machine);
            break;
        // Both operands are already on the stack, so nothing is skipped here; skipping the right
        // side takes a jump such as JZKEEP.
        case LAND:
            binary<LAND>(machine);
            break;
        case LOR:
            binary<LOR>(machine);
            break;
        case LXOR:
            binary<LXOR>(machine);
            break;
        default: {
            // The program counter has passed the opcode byte and no operand yet, so one less is
            // the instruction's own offset.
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

BytesStep runBytes(Thread& thread, uint32_t sp, uint32_t pc, uint32_t frame) {
    Machine machine(thread, static_cast<uint16_t>(sp), pc);
    // Stored before the step, because ENTER and the returns read the frame from the thread.
    thread.frame = static_cast<uint16_t>(frame);
    // Kept from before the fetches, as a fault may come after operands have moved the program
    // counter.
    const auto at = static_cast<uint16_t>(pc);
    // This value stands when a fault is caught, and so ends the slice.
    Step step = Step::EndSlice;
    try {
        step = stepBytes(machine);
    } catch (const ScriptFault& fault) {
        abortThread(thread, at, fault.text);
    } catch (const EngineError&) {
        noteStop(thread, at, nullptr);
        // The thread is not marked aborted here; the error goes on to the caller, and no BytesStep
        // is returned.
        throw;
    }
    return {machine.pcValue(), machine.sp, step};
}
