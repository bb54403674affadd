// Random programs of the instructions that the decoded form runs, with the
// runs it fuses, run by slices of the interpreter and by the bytes path alone
// (16 instructions a slice, as the interpreter ran before it decoded): every
// slice leaves the same machine, stack bytes, fault and answer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "script/interp/bytestep.h"
#include "tests/script/scriptfixture.h"

namespace {

// A program of n numbered lines; labels L0 to Ln, Ln the end.
std::string randomProgram(std::mt19937& rng) {
    static const char* const kBinary[] = {"add", "sub", "mul",  "div", "mod", "eq",  "ne",
                                          "gt",  "lt",  "ge",   "le",  "shr", "shl", "and",
                                          "or",  "xor", "land", "lor", "lxor"};
    static const char* const kUnary[] = {"neg", "not", "compl"};
    static const char* const kStack[] = {"pushzero", "pushone", "drop", "reserve"};
    static const char* const kJumps[] = {"jmp", "jz", "jnz", "jzkeep", "jnzkeep"};
    // Even offsets near zero reach locals and the words around the frame, -1 makes a word straddle
    // two others, and the large ones lie hundreds or thousands of bytes away, so accesses far
    // outside the frame are compared too.
    static const int kOffsets[] = {-6, -4, -2, -1, 0, 2, 4, 6, 8, 10, 12, 0x1000, -0x1000, -600};
    const int n = 5 + static_cast<int>(rng() % 40);
    auto pick = [&](auto& table) { return table[rng() % std::size(table)]; };
    auto local = [&] { return "frame[" + std::to_string(pick(kOffsets)) + "]"; };
    // The modulus is n + 1, so Ln can be drawn as well: a jump or call may go straight to the
    // closing lines.
    auto label = [&] { return "L" + std::to_string(rng() % (n + 1)); };
    // Gives -2 to 4. The cast comes before the subtraction because rng() is unsigned: a remainder
    // of 0 would otherwise wrap to a huge number instead of -2. Zero is in the range, so div and
    // mod can meet a zero divisor.
    auto value = [&] { return std::to_string(static_cast<int>(rng() % 7) - 2); };
    // A constant as a fused run may start with it: a word or a small push.
    auto constant = [&] {
        return rng() % 3 == 0 ? std::string(rng() % 2 ? "pushzero" : "pushone")
                              : "pushconst " + value();
    };
    std::string text = "data\n word 0\ncode main\n enter " + std::to_string(rng() % 4 * 2) + "\n";
    for (int i = 0; i < n; ++i) {
        // Only the first instruction of a statement gets a label, so no jump lands inside the
        // sequences of cases 12 to 15. A sequence that arises across neighbouring statements, such
        // as case 2 followed by case 6, can be entered in its middle.
        text += "L" + std::to_string(i) + ": ";
        switch (rng() % 16) {
            case 0:
                text += pick(kStack);
                break;
            case 1:
                text += "pushconst " + value();
                break;
            case 2:
                text += "pushword " + local();
                break;
            case 3:
                text += std::string(rng() % 2 ? "popword " : "setword ") + local();
                break;
            case 4:
                text += std::string(rng() % 2 ? "inc " : "dec ") + local();
                break;
            case 5:
                text += pick(kUnary);
                break;
            case 6:
                text += pick(kBinary);
                break;
            case 7:
                text += std::string(pick(kJumps)) + " " + label();
                break;
            case 8:
                // Sizes run from -2 to 5, so odd and negative ones occur, and a second enter can
                // come anywhere in the program.
                text += "enter " + std::to_string(static_cast<int>(rng() % 8) - 2);
                break;
            case 9:
                // The count of 0 to 2 is drawn without pushing matching arguments, and the target
                // may be the call's own line or an earlier one.
                text += "call " + std::to_string(rng() % 3) + ", " + label();
                break;
            case 10:
                text += rng() % 2 ? "ret" : "retval";
                break;
            case 11:
                text += rng() % 2 ? "popword data[0]" : "pushword data[0]";
                break;
            case 12: {
                // Drawn once and kept, because each call of local() picks a new offset; the step,
                // the push and the jump have to concern the same word to form a loop counter's
                // pattern.
                const std::string at = local();
                text += (rng() % 2 ? "dec " : "inc ") + at + "\n pushword " + at + "\n " +
                        (rng() % 2 ? "jnz " : "jz ") + label();
                break;
            }
            case 13:
                text += "pushword " + local() + "\n " + constant() + "\n " + pick(kBinary) +
                        "\n popword " + local();
                break;
            case 14:
                text += constant() + "\n " + pick(kBinary) + "\n popword " + local();
                break;
            default:
                text += "pushword " + local() + "\n " + pick(kBinary);
                break;
        }
        text += "\n";
    }
    // Control that runs off the last statement, or jumps to Ln, finds a return here instead of the
    // end of the code.
    return text + "L" + std::to_string(n) + ": pushone\n retval\n";
}

// A program of method calls on script objects in the data segment, in a
// plain segment and in an array, some out of their blocks, with methods of
// the same code segment and of another, and none; the methods read and
// write `this`, and so does the exported function (whose `this` is the
// data segment's start).
std::string randomMethodProgram(std::mt19937& rng) {
    // Offset 300 and element 9 lie past the few words that the segments at the end of the program
    // hold. The `this` entries let a method call on from its own object.
    static const char* const kObjects[] = {"data[0]",         "data[2]",         "ref[objs, 0]",
                                           "ref[objs, 6]",    "ref[objs, 300]",  "elem[arr, 0, 0]",
                                           "elem[arr, 1, 0]", "elem[arr, 2, 0]", "elem[arr, 9, 0]",
                                           "elem[arr, 0, 2]", "this[0]",         "this[6]"};
    static const char* const kCalls[] = {"mcall", "mcallv"};
    static const char* const kThis[] = {"pushword", "popword", "setword"};
    static const int kFields[] = {0, 2, 4, 6, 8, 300, -2};
    auto pick = [&](auto& table) { return table[rng() % std::size(table)]; };
    // Two of the five cases are calls, so they make up about 40% of the statements. The parameter
    // n bounds the jump targets to L0 up to L(n-1), which are lines of main even when the
    // statement stands in a method.
    auto statement = [&](int n) -> std::string {
        switch (rng() % 5) {
            case 0:
            case 1: {
                std::string pushes;
                // Here the pushes match the count given to the call, unlike the plain calls of
                // randomProgram.
                const unsigned argc = rng() % 3;
                for (unsigned i = 0; i < argc; ++i) {
                    pushes += "pushconst " + std::to_string(rng() % 5) + "\n ";
                }
                // Method numbers 0 to 3 cover each entry of Counter, including `none` for 2; Empty
                // names only method 1, so the other numbers find no entry there.
                return pushes + pick(kCalls) + " " + std::to_string(argc) + ", " +
                       std::to_string(rng() % 4) + ", " + pick(kObjects);
            }
            case 2:
                return std::string(pick(kThis)) + " this[" + std::to_string(pick(kFields)) + "]";
            case 3:
                return "pushword frame[" + std::to_string(8 + 2 * (rng() % 3)) + "]";
            default:
                // The counter starts at 3 in main and 2 in a method. From 3 it jumps at 2 and 1
                // and falls through at 0, but a later pass takes it to -1 and jumps again, so this
                // does not guarantee an end; runAll's limit does.
                return "dec frame[-2]\n pushword frame[-2]\n jnz L" + std::to_string(rng() % n);
        }
    };
    const int n = 3 + static_cast<int>(rng() % 12);
    std::string text = "data\n ref Counter\n word 5, 7\ncode main\n enter 2\n pushconst 3\n";
    text += " popword frame[-2]\n";
    for (int i = 0; i < n; ++i) {
        text += "L" + std::to_string(i) + ": " + statement(n) + "\n";
    }
    text += "L" + std::to_string(n) + ": pushone\n retval\n";
    for (int m = 0; m < 2; ++m) {
        text += "M" + std::to_string(m) + ":\n enter 2\n pushconst 2\n popword frame[-2]\n";
        const int body = 1 + static_cast<int>(rng() % 5);
        for (int i = 0; i < body; ++i) {
            // Numbers go on after main's Ln, eight apart for each method, which leaves room for
            // the at most five statements of a body. With n = 3, M0 uses labels from L4 and M1
            // from L12, so none is defined twice.
            text += "L" + std::to_string(n + 1 + m * 8 + i) + ": " + statement(n) + "\n";
        }
        text += rng() % 2 != 0 ? " ret\n" : " retval\n";
    }
    // The order of these segments matters: objectBytes reads objs as segment 4 and arr as segment
    // 5.
    return text +
           "code other\nFar:\n enter 0\n pushword this[4]\n retval\n"
           "segment objs\n ref Counter\n word 1, 2\n ref Empty\n word 3\n"
           "array arr 6\n ref Counter\n word 10\n ref Counter\n word 20\n ref Empty\n word 0\n"
           "class Counter\n method 0 M0\n method 1 M1\n method 2 none\n method 3 Far\n"
           "class Empty\n method 1 M0\n";
}

// What a run leaves, slice by slice.
struct Trace {
    // One entry for each call of the slice function, so comparing two vectors also catches a run
    // that took more or fewer calls.
    std::vector<std::string> slices;

    void note(const Thread& thread, const std::array<uint8_t, kThreadStackSize>& stack,
              const std::string& what) {
        std::string line = what + " pc " + std::to_string(thread.pc) + " sp " +
                           std::to_string(thread.sp) + " frame " + std::to_string(thread.frame) +
                           " flags " + std::to_string(thread.flags) + " value " +
                           std::to_string(thread.returnValue) + " stop " +
                           std::to_string(lastScriptStop.offset) + " " +
                           (lastScriptStop.text != nullptr ? lastScriptStop.text : "-");
        // The whole stack goes in as raw bytes, zeros included, and not just the part in use: a
        // value left behind in a dead slot counts as a difference.
        line.append(stack.begin(), stack.end());
        slices.push_back(line);
    }
};

class DecodedRandomTest : public ScriptTest {
public:
    // Runs the thread by slices of `slice` until it ends, stops or fails.
    template <typename Slice>
    Trace runAll(Slice slice) {
        Trace trace;
        // This is shared by both runs of a program; without the reset the second run would report
        // the stop of the first.
        lastScriptStop = {};
        // Random programs can loop for ever, so a run is cut after 40 calls, and what it did until
        // then is still compared.
        for (int i = 0; i < 40; ++i) {
            int16_t finished = 0;
            try {
                finished = slice();
            } catch (const EngineError&) {
                // A thrown error is a result like any other: the state it leaves is noted, and the
                // run ends there.
                trace.note(thread, stack, "fatal");
                break;
            }
            trace.note(thread, stack, finished == 1 ? "finished" : "slice");
            // Other flags do not end the run; the next call simply goes on with the thread as it
            // stands.
            if (finished == 1 || (thread.flags & kThreadAborted) != 0) {
                break;
            }
        }
        return trace;
    }

    // The bytes path alone, by slices of 16.
    int16_t bytesSlice() {
        // sp and pc live in locals during the slice and go back to the thread at its end or at an
        // early stop. An error thrown by runBytes skips both stores. The frame is read from the
        // thread anew for each step.
        uint32_t sp = thread.sp;
        uint32_t pc = thread.pc;
        for (int count = 0; count < kSliceLength; ++count) {
            BytesStep step = runBytes(thread, sp, pc, thread.frame);
            sp = step.sp;
            pc = step.pc;
            // Anything but Next ends the slice before its full length; only Finished answers 1, so
            // a fault or a wait answers 0 and shows in the thread's flags or the last stop.
            if (step.step != Step::Next) {
                thread.sp = static_cast<uint16_t>(sp);
                thread.pc = static_cast<uint16_t>(pc);
                return step.step == Step::Finished ? 1 : 0;
            }
        }
        thread.sp = static_cast<uint16_t>(sp);
        thread.pc = static_cast<uint16_t>(pc);
        return 0;
    }
};

TEST_F(DecodedRandomTest, RandomProgramsRunAsTheirBytesDo) {
    // The fixed seed gives the same sequence of random numbers each time, so a failing program
    // comes up again; its text is printed with the failure.
    std::mt19937 rng(24);
    for (int program = 0; program < 1500; ++program) {
        const std::string text = randomProgram(rng);
        loadAsm(text);
        start(2, 6);
        const Trace decoded = runAll([&] { return runSlice(thread); });
        // Unloading and loading the same text again gives the second run fresh segments, untouched
        // by what the first one wrote.
        unload();
        loadAsm(text);
        start(2, 6);
        // bytesSlice calls runBytes directly, without going through runSlice, so the test sets the
        // current thread itself.
        currentThread = &thread;
        const Trace bytes = runAll([&] { return bytesSlice(); });
        unload();
        ASSERT_EQ(decoded.slices, bytes.slices) << text;
    }
}

// The data segment and the objects of a method program after its run.
std::string objectBytes() {
    const ScriptSpan data = dataSpan();
    const ScriptSpan array = segmentSpan(5, "object array segment");
    const ScriptSpan plain = segmentSpan(4, "object segment");
    std::string bytes(data.data, data.data + data.size);
    bytes.append(plain.data, plain.data + plain.size);
    return bytes.append(array.data, array.data + array.size);
}

TEST_F(DecodedRandomTest, MethodCallsAndThisFieldsRunAsTheirBytesDo) {
    std::mt19937 rng(33);
    for (int program = 0; program < 1500; ++program) {
        const std::string text = randomMethodProgram(rng);
        loadAsm(text);
        start(2, 6);
        const Trace decoded = runAll([&] { return runSlice(thread); });
        // Methods write through `this` into segments that the trace does not hold, so their bytes
        // are taken separately, and before unload, while the segments still exist.
        const std::string decodedObjects = objectBytes();
        unload();
        loadAsm(text);
        start(2, 6);
        currentThread = &thread;
        const Trace bytes = runAll([&] { return bytesSlice(); });
        const std::string bytesObjects = objectBytes();
        unload();
        ASSERT_EQ(decoded.slices, bytes.slices) << text;
        ASSERT_EQ(decodedObjects, bytesObjects) << text;
    }
}

// Runs of several slices at once against the bytes path slice by slice, as
// a caller would run them: the same machine after each run, and as many
// slices, also when a fused run is cut by the end of a slice.
TEST_F(DecodedRandomTest, RunsOfSlicesRunAsSliceAfterSliceOfTheBytes) {
    std::mt19937 rng(2024);
    static const int kMost[] = {1, 2, 3, 7, 40};
    for (int program = 0; program < 1500; ++program) {
        const std::string text = randomProgram(rng);
        const int most = kMost[rng() % std::size(kMost)];
        // needed and keepRunning are drawn independently, so all four pairings occur. If the flag
        // is needed but not set, the loop below stops after one slice, however large `most` is.
        const uint16_t needed = rng() % 2 != 0 ? kThreadKeepRunning : 0;
        const bool keepRunning = rng() % 2 != 0;
        auto begin = [&] {
            loadAsm(text);
            start(2, 6);
            thread.flags |= keepRunning ? kThreadKeepRunning : 0;
        };
        std::vector<int> decodedSlices;
        std::vector<int> bytesSlices;
        begin();
        const Trace decoded = runAll([&] {
            // Each call that runAll makes is now a run of up to `most` slices, so its limit of 40
            // counts runs: with `most` at 40 that allows 1600 slices.
            SliceRun run = runSlices(thread, most, needed);
            decodedSlices.push_back(run.slices);
            return run.finished;
        });
        unload();
        begin();
        currentThread = &thread;
        const Trace bytes = runAll([&] {
            int16_t finished = 0;
            int slices = 0;
            // The first slice runs before any condition is checked. Further ones follow only while
            // the thread is unfinished, the count is below `most`, no stop flag is set and the
            // needed flag, if there is one, is present.
            do {
                finished = bytesSlice();
                ++slices;
            } while (finished == 0 && slices < most &&
                     (thread.flags & (kThreadStopFlags | needed)) == needed);
            // An error thrown in a slice skips this line, as it skips the push in the decoded run,
            // so neither list has an entry for a failed run.
            bytesSlices.push_back(slices);
            return finished;
        });
        unload();
        ASSERT_EQ(decoded.slices, bytes.slices) << most << " " << needed << "\n" << text;
        // The traces show the state after each run but not how many slices it took, which a caller
        // counting slices would notice.
        ASSERT_EQ(decodedSlices, bytesSlices) << most << " " << needed << "\n" << text;
    }
}

}  // namespace
