// Loading resources into counted handles through their group contexts.
#include "core/resources/resfile.h"

#include "tests/core/resfixture.h"

namespace {

constexpr RES_ID kGroup = MAKE_ID('G', 'R', 'P', 'A');
constexpr RES_ID kFirst = MAKE_ID('O', 'N', 'E', ' ');
constexpr RES_ID kSecond = MAKE_ID('T', 'W', 'O', ' ');
constexpr RES_ID kNamed = MAKE_ID('N', 'A', 'M', 'E');

class ResourceLoadTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        HresWriter writer;
        writer.addGroup(kGroup);
        writer.addResource(kFirst, bytesOf("first"));
        writer.addResource(kSecond, std::vector<uint8_t>(4096, 'x'));
        writer.addExternal(kNamed, "N.DAT", 5);
        dir.write("N.DAT", "named");
        file = open(writer);
        group = openGroup(*file, kGroup);
    }
    void TearDown() override {
        group.reset();
        file.reset();
        ResourceTest::TearDown();
    }
    uint8_t loads(int16_t index) const { return group->entry(index).loadCount; }

    std::unique_ptr<ResourceFile> file;
    Group group;
};

}  // namespace

TEST_F(ResourceLoadTest, LoadsAreCountedAndTheLastReleaseFrees) {
    RMemHandle handle = group->load(kFirst, "test");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(textOf(*handle, 5), "first");
    EXPECT_EQ(group->load(kFirst, "test"), handle);
    EXPECT_EQ(loads(0), 2);
    EXPECT_EQ(group->slot(0), handle);

    group->release(handle);
    EXPECT_EQ(loads(0), 1);
    EXPECT_EQ(group->slot(0), handle);
    group->release(handle);
    EXPECT_EQ(loads(0), 0);
    EXPECT_EQ(group->slot(0), nullptr);

    // External resources load the same way; absent ones give null.
    RMemHandle named = group->load(kNamed, "test");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(textOf(*named, 5), "named");
    EXPECT_EQ(group->load(MAKE_ID('N', 'O', 'N', 'E'), "test"), nullptr);
    group->release(nullptr);
}

TEST_F(ResourceLoadTest, APurgedHandleIsRefilledInPlace) {
    RMemHandle handle = group->load(kSecond, "test", false, true);
    ASSERT_NE(handle, nullptr);
    RMemUnlockHandle(handle);
    // A request larger than the heap purges what may be purged.
    RMemMakeRoom(heap.heap(), 4u << 20);
    ASSERT_EQ(*handle, nullptr);

    EXPECT_EQ(group->load(kSecond, "test", false, true), handle);
    ASSERT_NE(*handle, nullptr);
    EXPECT_EQ(textOf(*handle, 4096), std::string(4096, 'x'));
    EXPECT_EQ(loads(1), 2);

    // A caller forgets its handle once the data is purged, not before; the
    // context still refills the same handle.
    RMemHandle kept = handle;
    disposePurgedHandle(kept);
    EXPECT_EQ(kept, handle);
    RMemUnlockHandle(handle);
    RMemMakeRoom(heap.heap(), 4u << 20);
    disposePurgedHandle(kept);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(group->load(kSecond, "test", false, true), handle);
    EXPECT_EQ(loads(1), 3);
}

TEST_F(ResourceLoadTest, ACountThatWouldWrapNeverFreesDataInUse) {
    RMemHandle handle = nullptr;
    for (int i = 0; i < 300; ++i) {
        handle = group->load(kFirst, "test");
        RMemUnlockHandle(handle);  // as every user does once it has read the data
    }
    EXPECT_EQ(loads(0), 255);
    for (int i = 0; i < 299; ++i)
        group->release(handle);
    // The one load still out keeps the data: it stays until the group closes.
    EXPECT_EQ(group->slot(0), handle);
    EXPECT_EQ(textOf(*handle, 5), "first");

    // A release without a load changes nothing.
    RMemHandle other = group->load(kNamed, "test");
    group->release(other);
    EXPECT_EQ(loads(2), 0);
    group->release(other);
    EXPECT_EQ(loads(2), 0);
}

TEST_F(ResourceLoadTest, ALoadThatFailsToReadLeavesNothingBehind) {
    dir.write("N.DAT", "nam");  // shorter than its entry says
    try {
        group->load(kNamed, "test");
        ADD_FAILURE();
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 29);
    }
    EXPECT_EQ(group->slot(2), nullptr);
    EXPECT_EQ(loads(2), 0);
}

TEST_F(ResourceLoadTest, LoadingByIndexReadsAtTheOffsetWhateverTheExternalBit) {
    RMemHandle handle = group->loadIndexed(0, "test");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(textOf(*handle, 5), "first");
    EXPECT_EQ(group->loadIndexed(0, "test"), handle);
    EXPECT_EQ(loads(0), 2);

    // Entry 2 is external: its offset names the record, which is what is read.
    RMemHandle record = group->loadIndexed(2, "test");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(textOf(*record, 5), std::string("\5\0N.D", 5));
}
