// Random programs of the instructions that the decoded form runs, with the
// runs it fuses, run by slices of the interpreter and by the bytes path alone
// (16 instructions a slice, as the interpreter ran before it decoded): every
// slice leaves the same machine, stack bytes, fault and answer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "script/bytestep.h"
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
    static const int kOffsets[] = {-6, -4, -2, -1, 0, 2, 4, 6, 8, 10, 12, 0x1000, -0x1000, -600};
    const int n = 5 + static_cast<int>(rng() % 40);
    auto pick = [&](auto& table) { return table[rng() % std::size(table)]; };
    auto local = [&] { return "frame[" + std::to_string(pick(kOffsets)) + "]"; };
    auto label = [&] { return "L" + std::to_string(rng() % (n + 1)); };
    auto value = [&] { return std::to_string(static_cast<int>(rng() % 7) - 2); };
    std::string text = "data\n word 0\ncode main\n enter " + std::to_string(rng() % 4 * 2) + "\n";
    for (int i = 0; i < n; ++i) {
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
                text += "enter " + std::to_string(static_cast<int>(rng() % 8) - 2);
                break;
            case 9:
                text += "call " + std::to_string(rng() % 3) + ", " + label();
                break;
            case 10:
                text += rng() % 2 ? "ret" : "retval";
                break;
            case 11:
                text += rng() % 2 ? "popword data[0]" : "pushword data[0]";
                break;
            case 12: {
                const std::string at = local();
                text += (rng() % 2 ? "dec " : "inc ") + at + "\n pushword " + at + "\n " +
                        (rng() % 2 ? "jnz " : "jz ") + label();
                break;
            }
            case 13:
                text += "pushword " + local() + "\n pushconst " + value() + "\n " + pick(kBinary) +
                        "\n popword " + local();
                break;
            case 14:
                text += "pushconst " + value() + "\n " + pick(kBinary) + "\n popword " + local();
                break;
            default:
                text += "pushword " + local() + "\n " + pick(kBinary);
                break;
        }
        text += "\n";
    }
    return text + "L" + std::to_string(n) + ": pushone\n retval\n";
}

// What a run leaves, slice by slice.
struct Trace {
    std::vector<std::string> slices;

    void note(const Thread& thread, const std::array<uint8_t, kThreadStackSize>& stack,
              const std::string& what) {
        std::string line = what + " pc " + std::to_string(thread.pc) + " sp " +
                           std::to_string(thread.sp) + " frame " + std::to_string(thread.frame) +
                           " flags " + std::to_string(thread.flags) + " value " +
                           std::to_string(thread.returnValue) + " stop " +
                           std::to_string(lastScriptStop.offset) + " " +
                           (lastScriptStop.text != nullptr ? lastScriptStop.text : "-");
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
        lastScriptStop = {};
        for (int i = 0; i < 40; ++i) {
            int16_t finished = 0;
            try {
                finished = slice();
            } catch (const EngineError&) {
                trace.note(thread, stack, "fatal");
                break;
            }
            trace.note(thread, stack, finished == 1 ? "finished" : "slice");
            if (finished == 1 || (thread.flags & kThreadAborted) != 0) {
                break;
            }
        }
        return trace;
    }

    // The bytes path alone, by slices of 16.
    int16_t bytesSlice() {
        uint32_t sp = thread.sp;
        uint32_t pc = thread.pc;
        for (int count = 0; count < kSliceLength; ++count) {
            BytesStep step = runBytes(thread, sp, pc, thread.frame);
            sp = step.sp;
            pc = step.pc;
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
    std::mt19937 rng(24);
    for (int program = 0; program < 1500; ++program) {
        const std::string text = randomProgram(rng);
        loadAsm(text);
        start(2, 6);
        const Trace decoded = runAll([&] { return runSlice(thread); });
        unload();
        loadAsm(text);
        start(2, 6);
        currentThread = &thread;
        const Trace bytes = runAll([&] { return bytesSlice(); });
        unload();
        ASSERT_EQ(decoded.slices, bytes.slices) << text;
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
            do {
                finished = bytesSlice();
                ++slices;
            } while (finished == 0 && slices < most &&
                     (thread.flags & (kThreadStopFlags | needed)) == needed);
            bytesSlices.push_back(slices);
            return finished;
        });
        unload();
        ASSERT_EQ(decoded.slices, bytes.slices) << most << " " << needed << "\n" << text;
        ASSERT_EQ(decodedSlices, bytesSlices) << most << " " << needed << "\n" << text;
    }
}

}  // namespace
