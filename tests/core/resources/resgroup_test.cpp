// A resource group held open for a scope.
#include "core/resources/resgroup.h"

#include <stdexcept>

#include "tests/core/resfixture.h"

namespace {

constexpr RES_ID kFirstGroup = MAKE_ID('G', 'R', 'P', 'A');
constexpr RES_ID kSecondGroup = MAKE_ID('G', 'R', 'P', 'B');
constexpr RES_ID kData = MAKE_ID('D', 'A', 'T', 'A');

class ResourceGroupTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        HresWriter writer;
        writer.addGroup(kFirstGroup);
        writer.addResource(kData, bytesOf("first"));
        writer.addGroup(kSecondGroup);
        writer.addResource(kData, bytesOf("second"));
        file = open(writer);
    }
    void TearDown() override {
        file.reset();
        ResourceTest::TearDown();
    }

    std::unique_ptr<ResourceFile> file;
};

}  // namespace

// What the group loaded goes with it when a failure ends the scope; the
// sanitizer build sees anything left open.
TEST_F(ResourceGroupTest, AFailureInItsScopeClosesIt) {
    EXPECT_THROW(
        {
            const ResourceGroup group(*file, kFirstGroup, "test group");
            ASSERT_NE(group->load(kData, "test"), nullptr);
            throw std::runtime_error("failed while open");
        },
        std::runtime_error);
}

TEST_F(ResourceGroupTest, OpeningAnotherGroupClosesTheOneHeld) {
    ResourceGroup group;
    EXPECT_EQ(group.get(), nullptr);
    group.open(*file, kFirstGroup, "test group");
    EXPECT_EQ(group->groupId(), kFirstGroup);
    group.open(*file, kSecondGroup, "test group");
    EXPECT_EQ(group->groupId(), kSecondGroup);
    EXPECT_EQ(group->size(kData), 6);
    // A group the file lacks leaves none open.
    EXPECT_THROW(group.open(*file, MAKE_ID('N', 'O', 'N', 'E'), "test group"), EngineError);
    EXPECT_EQ(group.get(), nullptr);
}
