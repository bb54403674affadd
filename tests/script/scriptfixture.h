// A script program for the tests: a VASK group written with the tools'
// writer (segment 0 the data segment, 1 the export table, then the others in
// order) or assembled, started as the game starts it, and one thread with a
// stack of its own that runs slices on it.
#pragma once

#include <array>

#include "core/resources/resources.h"
#include "script/interp/interp.h"
#include "script/scriptres.h"
#include "tests/core/resfixture.h"
#include "tests/script/vaskasm.h"
#include "tests/support/script/started_scripts.h"

class ScriptTest : public ResourceTest, protected StartedScripts {
public:
    void TearDown() override {
        unload();
        ResourceTest::TearDown();
    }

    // Ends the thread and the program, so that a test can load another.
    void unload() {
        if (thread.codeHandle != nullptr) {
            RMemUnlockHandle(thread.codeHandle);
        }
        thread = Thread{};
        StartedScripts::unload();
    }

    void load(std::vector<uint8_t> data, std::vector<uint8_t> exports,
              const std::vector<std::vector<uint8_t>>& segments) {
        HresWriter writer;
        writer.addGroup(MAKE_ID('V', 'A', 'S', 'K'));
        writer.addResource(MAKE_ID('_', '_', 'D', 'A'), std::move(data));
        writer.addResource(MAKE_ID('_', 'E', 'X', 'P'), std::move(exports));
        for (size_t i = 0; i < segments.size(); ++i) {
            writer.addResource(MAKE_ID('S', 'E', 'G', static_cast<char>('0' + i)), segments[i]);
        }
        loadGroup(writer);
    }

    // A thread as a new one starts: three zero words at 502, frame 512.
    void start(int16_t seg, uint16_t pc) {
        stack.fill(0);
        thread = Thread{};
        thread.stackBase = stack.data();
        thread.sp = 502;
        thread.frame = 512;
        thread.codeSeg = seg;
        thread.codeHandle = lockCodeSegment(seg);
        thread.pc = pc;
    }

    // Runs slices until the thread finishes or stops; true when it finished.
    bool run(int slices = 50) {
        for (int i = 0; i < slices; ++i) {
            if (runSlice(thread) == 1) {
                return true;
            }
            if ((thread.flags & (kThreadAborted | kThreadWaiting)) != 0) {
                return false;
            }
        }
        return false;
    }

    // A function's start: the code segment header, then ENTER 0 at offset 6.
    static Vasm fn() {
        Vasm code;
        code.b(op::ENTER).w(0);
        return code;
    }

    // Runs the function at offset 6 of segment 2 to its end, then unloads.
    int16_t runBody(const Vasm& code) {
        load(std::vector<uint8_t>(16), words({0}), {code.bytes});
        start(2, 6);
        EXPECT_TRUE(run()) << status->text();
        int16_t result = thread.returnValue;
        unload();
        return result;
    }

    alignas(16) std::array<uint8_t, kThreadStackSize> stack{};
    Thread thread;
};
