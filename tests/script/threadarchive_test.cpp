/*
 * Saves waiting threads, loads them back and checks that they go on where they stopped; then
 * damages a saved record in one place at a time and expects the load to fail without leaving a
 * thread. saved() returns the body of the chunk, and load() writes such a body to another slot and
 * reads it, so a test can change bytes in between. The records hold segment numbers and code
 * offsets, so the same program has to be loaded on both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "script/scriptstate.h"
#include "tests/script/threadfixture.h"

namespace {

constexpr uint32_t kVask = chunkId("VASK");

// Threads waiting in every way, one of them two calls deep: entry 1 waits 5
// ticks, 2 waits for a result, 3 waits 100 calendar frames, 4 calls
// sub(3, 4), which keeps 3 * 10 in a local, waits to be woken and answers
// local + 4; entry 4 answers that + 100.
class ThreadArchiveTest : public ThreadTest {
public:
    void SetUp() override {
        ThreadTest::SetUp();
        function();
        call(kDelay, {5}).push(1).b(op::RETVAL);
        function();
        // The result stays on the stack for RETVAL, so the value given to deliverThreadResult
        // becomes the return value.
        call(kWakeUp, {}, true).b(op::RETVAL);
        function();
        call(kCalendarDelay, {100}).b(op::RET);
        // Pushed last, 3 is the first argument, at frame offset 8, and 4 lies at 10. The offset of
        // sub isn't known yet, so a hole is left here and patched below.
        function().push(4).push(3).b(op::CALL).b(2);
        size_t sub = code.hole();
        code.push(100).b(op::ADD).b(op::RETVAL);
        code.patch(sub, code.here());
        code.b(op::ENTER).w(2).b(op::PUSHWORD).b(1).w(8).push(10).b(op::MUL);
        // The local at -2 gets its 30 before the wait, so the right answer depends on the stack
        // being saved too.
        code.b(op::POPWORD).b(1).w(static_cast<uint16_t>(-2));
        call(kWakeUp).b(op::PUSHWORD).b(1).w(static_cast<uint16_t>(-2));
        code.b(op::PUSHWORD).b(1).w(10).b(op::ADD).b(op::RETVAL);
        loadProgram();
    }

    void start(uint16_t entry) {
        ScriptArgs args;
        ASSERT_EQ(runScript(entry, args), kScriptWaiting) << entry;
    }
    static std::vector<uint8_t> saved(int16_t slot = 1) {
        {
            SaveGameWriter writer(slot, "threads");
            saveThreads(writer);
            writer.commit();
        }
        SaveGameReader reader(slot);
        uint32_t id = 0, size = 0;
        // EXPECT, since ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(reader.seekFirstChunk(id, size));
        std::vector<uint8_t> bytes(size);
        reader.read(bytes.data(), size);
        return bytes;
    }
    // Hides ScriptTest::load in this class, while loadProgram, a member of ThreadTest, still calls
    // that one.
    static void load(const std::vector<uint8_t>& bytes) {
        {
            SaveGameWriter writer(9, "threads");
            writer.putChunk(kVask, bytes.data(), static_cast<uint32_t>(bytes.size()));
            writer.commit();
        }
        SaveGameReader reader(9);
        uint32_t id = 0, size = 0;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        loadThreads(reader);
    }
};

TEST_F(ThreadArchiveTest, RunningThreadsSaveLoadAndSaveAgainToTheSameBytes) {
    // Without threads the chunk is just the 16-bit count.
    EXPECT_EQ(saved().size(), 2u);
    tick(50);
    for (uint16_t entry : {1, 2, 3, 4}) {
        start(entry);
    }
    std::vector<uint8_t> first = saved();
    // With the old threads gone, the four counted below can only come from the file.
    cleanupThreads();
    load(first);
    ASSERT_EQ(activeCount(), 4);
    EXPECT_EQ(saved(2), first);

    Thread* calendar = threadAddress(2);
    EXPECT_EQ(calendar->waitKind, kWaitCalendar);
    EXPECT_EQ(calendar->calendarDelay.duration, 100);
    deliverThreadResult(1, 9);
    wakeThread(3);
    // One tick more than the delay of entry 1.
    tick(6);
    for (int i = 0; i < 6; ++i) {
        runThreads();
    }
    EXPECT_EQ(activeCount(), 1);  // the calendar delay goes on
    EXPECT_EQ(threadAddress(0)->returnValue, 1);
    EXPECT_EQ(threadAddress(1)->returnValue, 9);
    // 3 * 10 from the saved local, plus 4, then plus 100 in the caller.
    EXPECT_EQ(threadAddress(3)->returnValue, 134);
}

// A field of the saved record of the thread two calls deep.
struct Corruption {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
};

void setWord(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    putLE16(bytes.data() + at, value);
}

// Where stack byte k (an offset from the stack's base) lies in the chunk.
size_t stackAt(const std::vector<uint8_t>& bytes, uint16_t k) {
    // Word 24 tells how many bytes at the top of the 512-byte stack were saved, and they follow
    // from byte 26 on. With 40 bytes used, stack byte 472 lies at 26 and byte 500 at 26 + 500 -
    // 472 = 54. k must not lie below the saved part.
    return 26 + k - (512 - getLE16(bytes.data() + 24));
}

TEST_F(ThreadArchiveTest, BadThreadRecordsAreAReadErrorAndLeaveNoThread) {
    start(4);
    const std::vector<uint8_t> good = saved();
    const auto frame = [&](const std::vector<uint8_t>& b) { return getLE16(b.data() + 12); };
    // The stack cases change the words at the frame: the saved frame, then the return segment at
    // +2, the return offset at +4 and the arguments at +6. "saved frame" makes a frame its own
    // caller, a chain that would never end. "count" promises a second record that isn't there.
    const Corruption cases[] = {
        {"count", [](auto& b) { setWord(b, 0, 2); }},
        {"id", [](auto& b) { setWord(b, 2, 32); }},
        {"segment", [](auto& b) { setWord(b, 4, 3); }},
        {"negative segment", [](auto& b) { setWord(b, 4, 0xFFFF); }},
        {"pc", [](auto& b) { setWord(b, 6, 0x7000); }},
        {"stack size", [](auto& b) { setWord(b, 8, 256); }},
        {"flags", [](auto& b) { b[10] |= 0x40; }},
        {"wait kind", [](auto& b) { b[11] = 5; }},
        // No map is loaded: the lock of item 5 belongs to nothing.
        {"lock of no item",
         [](auto& b) {
             b[11] = 4;
             setWord(b, 16, 5);
         }},
        {"frame below sp", [](auto& b) { setWord(b, 12, 2); }},
        {"odd frame", [&](auto& b) { setWord(b, 12, frame(b) + 1); }},
        {"used stack", [](auto& b) { setWord(b, 24, 514); }},
        {"odd used stack", [](auto& b) { setWord(b, 24, getLE16(b.data() + 24) + 1); }},
        {"saved frame", [&](auto& b) { setWord(b, stackAt(b, frame(b)), frame(b)); }},
        {"return segment", [&](auto& b) { setWord(b, stackAt(b, frame(b)) + 2, 7); }},
        {"return offset", [&](auto& b) { setWord(b, stackAt(b, frame(b)) + 4, 0x7000); }},
        {"arguments", [&](auto& b) { setWord(b, stackAt(b, frame(b)) + 6, 200); }},
        {"cut", [](auto& b) { b.pop_back(); }},
        {"trailing", [](auto& b) { b.push_back(0); }},
        {"twice",
         [](auto& b) {
             // Copied out first, because a vector can't insert a range of itself. The count is
             // raised to 2 to match, which leaves the repeated thread as the reason to refuse.
             std::vector<uint8_t> record(b.begin() + 2, b.end());
             b.insert(b.end(), record.begin(), record.end());
             setWord(b, 0, 2);
         }},
    };
    for (const Corruption& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        EXPECT_THROW(load(bytes), SaveGameReadError) << c.what;
        EXPECT_EQ(activeCount(), 0) << c.what;
    }
    // The unchanged bytes still load, so the failures came from the changes and left nothing
    // behind that blocks a later load.
    load(good);
    EXPECT_EQ(activeCount(), 1);
}

}  // namespace
