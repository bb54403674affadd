/*
 * Drives the background resource server against a resource file built for each test. The fixture
 * makes that file the one the server reads, through resFile, and stops the server before the file
 * goes away. Tests queue a load into a memory handle, move it on with RServerPoll, RServerFlush or
 * RServerLockLoaded, and compare the handle's bytes with a known pattern. Finished requests report
 * through recordCompletion into the shared completions list, so their order and number can be
 * checked too.
 */
#include "core/resources/rserver.h"

#include "core/resources/resources.h"
#include "tests/core/resfixture.h"

namespace {

constexpr RES_ID kGroup = MAKE_ID('G', 'R', 'P', 'A');
constexpr RES_ID kBig = MAKE_ID('B', 'I', 'G', ' ');
constexpr RES_ID kSmall = MAKE_ID('S', 'M', 'A', 'L');
constexpr uint32_t kBigSize = 40000;

// Bytes run from 1 to 251 and are never 0, so cleared memory cannot pass for loaded data. The
// period does not divide the 16384-byte step: byte 16384 is 70, not 1, so a piece stored one step
// off shows up as well.
std::vector<uint8_t> pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i % 251 + 1);
    return bytes;
}

// Global because the callback is a plain function that gets only the request; SetUp empties it so
// that no test sees another's entries.
std::vector<int32_t> completions;
void recordCompletion(RServerRequest* request) {
    EXPECT_EQ(request->done, 1);
    completions.push_back(request->userValue);
}

class ResourceServerTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        completions.clear();
        HresWriter writer;
        writer.addGroup(kGroup);
        writer.addResource(kSmall, bytesOf("small"));
        // Added second, so it has index 1, which offsetOf(1) and slot(1) rely on.
        writer.addResource(kBig, pattern(kBigSize));
        imagery = open(writer);
        resFile = imagery.get();
        group = openGroup(*imagery, kGroup);
        EXPECT_EQ(RServerStartup(), 32);
    }
    void TearDown() override {
        // The group goes while the server still runs, and the file goes only after resFile has
        // stopped pointing to it.
        group.reset();
        RServerShutdown();
        resFile = nullptr;
        imagery.reset();
        ResourceTest::TearDown();
    }
    uint32_t offsetOf(int16_t index) const { return group->entry(index).offset; }
    // Bytes of the handle's data that hold the pattern, counted from the start.
    static size_t arrived(RMemHandle handle, size_t size) {
        const std::vector<uint8_t> expected = pattern(size);
        const auto* data = static_cast<const uint8_t*>(*handle);
        size_t n = 0;
        while (n < size && data[n] == expected[n])
            ++n;
        return n;
    }

    std::unique_ptr<ResourceFile> imagery;
    Group group;
};

}  // namespace

TEST_F(ResourceServerTest, ALoadArrivesSixteenKilobytesAStepAndCompletesAStepLater) {
    RMemHandle handle = RMemAllocHandleClear(kBigSize, nullptr, "test");
    RServerQueueLoad(handle, offsetOf(1), kBigSize, recordCompletion, 7);
    EXPECT_TRUE(RMemHandleLoading(handle));
    // 40000 is two full steps of 16384 and a rest of 7232. The fourth step brings no bytes; it
    // only ends the request, so the handle counts as loading through the third.
    const size_t expected[] = {16384, 32768, 40000, 40000};
    char small[5];
    for (size_t step = 0; step < 4; ++step) {
        RServerPoll();
        EXPECT_EQ(arrived(handle, kBigSize), expected[step]) << step;
        EXPECT_EQ(RMemHandleLoading(handle), step < 3) << step;
        // A read of the same file between two steps does not disturb the load.
        EXPECT_TRUE(group->readResource(kSmall, small, -1));
    }
    EXPECT_TRUE(RMemHandleReady(handle));
    EXPECT_EQ(completions, std::vector<int32_t>{7});
    RMemFreeHandle(handle);
}

TEST_F(ResourceServerTest, EmptyAndPurgedLoadsCompleteAtOnce) {
    RMemHandle empty = RMemAllocHandleClear(16, nullptr, "test");
    RServerQueueLoad(empty, offsetOf(1), 0, recordCompletion, 1);
    RServerPoll();
    EXPECT_FALSE(RMemHandleLoading(empty));
    EXPECT_EQ(arrived(empty, 16), 0u);

    RMemHandle purged = RMemAllocHandleClear(kBigSize, nullptr, "test");
    RMemMarkPurgeable(purged);
    RServerQueueLoad(purged, offsetOf(1), kBigSize, recordCompletion, 2);
    RServerPoll();
    // The poll before has begun the load, and the demand for 4 MiB now drives out the purgeable
    // data partway. The next poll must end the request with no place left to write to.
    RMemMakeRoom(heap.heap(), 4u << 20);
    ASSERT_EQ(*purged, nullptr);
    RServerPoll();
    EXPECT_EQ(completions, (std::vector<int32_t>{1, 2}));
    RMemFreeHandle(empty);
    // A handle without data is freed only once it has data again.
    RMemReallocHandle(purged, 1, "test");
    RMemFreeHandle(purged);
}

TEST_F(ResourceServerTest, AFullQueueIsServedUntilARecordComesFree) {
    std::vector<RMemHandle> handles;
    // One request more than the 32 that RServerStartup reported, so the last call has to wait for
    // a record.
    for (int i = 0; i < 33; ++i) {
        handles.push_back(RMemAllocHandleClear(1, nullptr, "test"));
        RServerQueueLoad(handles.back(), offsetOf(1), 1, recordCompletion, i);
    }
    // The 33rd waited for the first: one read, one completion.
    EXPECT_EQ(completions, std::vector<int32_t>{0});
    EXPECT_TRUE(RMemHandleReady(handles[0]));
    EXPECT_TRUE(RMemHandleLoading(handles[1]));
    RServerFlush();
    // The last request may still be current when the queue has run dry.
    EXPECT_GE(completions.size(), 32u);
    // Waiting for the last handle ends its request, which brings the count to 33 whether or not
    // the flush got that far.
    EXPECT_NE(RServerLockLoaded(handles[32]), nullptr);
    EXPECT_EQ(completions.size(), 33u);
    for (RMemHandle handle : handles)
        RMemFreeHandle(handle);
}

TEST_F(ResourceServerTest, LockLoadedWaitsForTheBytes) {
    RMemHandle handle = RMemAllocHandleClear(kBigSize, nullptr, "test");
    EXPECT_EQ(RServerLockLoaded(handle), *handle);  // not loading: only locked
    RServerUnlock(handle);
    RServerQueueLoad(handle, offsetOf(1), kBigSize, nullptr, 0);
    ASSERT_NE(RServerLockLoaded(handle), nullptr);
    EXPECT_EQ(arrived(handle, kBigSize), kBigSize);
    RServerUnlock(handle);
    RMemFreeHandle(handle);
    EXPECT_EQ(RServerLockLoaded(nullptr), nullptr);
}

TEST_F(ResourceServerTest, ContextsLoadInTheBackgroundOnlyFromTheImageryFile) {
    RMemHandle handle = group->load(kBig, "test", true);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(RMemHandleLoading(handle));
    ASSERT_NE(RServerLockLoaded(handle), nullptr);
    EXPECT_EQ(arrived(handle, kBigSize), kBigSize);
    RServerUnlock(handle);
    group->release(handle);

    // Released while its bytes are still arriving: the load ends first.
    handle = group->load(kBig, "test", true);
    group->release(handle);
    EXPECT_EQ(group->slot(1), nullptr);

    // The server reads the imagery file only; another file loads at once.
    HresWriter writer;
    writer.addGroup(kGroup);
    writer.addResource(kBig, pattern(100));
    auto other = open(writer, "OTHER.HRS");
    Group otherGroup = openGroup(*other, kGroup);
    handle = otherGroup->load(kBig, "test", true);
    EXPECT_TRUE(RMemHandleReady(handle));
    EXPECT_EQ(arrived(handle, 100), 100u);
}
