// The weapon effect lists as read from a data file's group ITEM, whole or
// damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "magic/magicstate.h"
#include "magic/weapons.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes small data files with chosen effect records, loads them as the start-up does, and checks
// the resulting lists or the error text. This builds a record with its first three words set and
// the rest zero; the fixture numbers the records by their position and makes the new file the
// current data file. The lists, their count and the data file pointer are global, so they are
// cleared after each test, and the lists also between damaged files.
Bytes effRecord(uint16_t owner, uint16_t type, uint16_t sub = 1) {
    Bytes bytes(EffectRecord::kSize, 0);
    const uint16_t words[] = {owner, type, sub};
    std::memcpy(bytes.data(), words, sizeof words);  // little-endian, as the file
    return bytes;
}

class WeaponLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Room for the error texts that the tests compare; TearDown sets 128 and no buffering
        // again.
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    void TearDown() override {
        cleanupWeaponEffects();
        weaponEffectCount = 0;
        // The global pointer is cleared before the file it points to is destroyed.
        dataResFile = nullptr;
        file.reset();
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
    }
    // A data file whose group ITEM holds the records EFF+0, EFF+1, ...
    void writeData(const std::vector<Bytes>& records) {
        // Can be called several times in a test. The number is cut to eight bits, so up to 256
        // records keep distinct names.
        HresWriter writer;
        writer.addGroup(MAKE_ID('I', 'T', 'E', 'M'));
        for (size_t n = 0; n < records.size(); n++)
            writer.addResource(numberedId(MAKE_ID('E', 'F', 'F', 0), uint8_t(n)), records[n]);
        // A new name for each call, D0.HRS, D1.HRS and so on, because the file of the call before
        // is still open while this one is written.
        const std::string name = "D" + std::to_string(files++) + ".HRS";
        writer.write(name);
        file = std::make_unique<ResourceFile>(name.c_str(), ".\\", "test");
        // The assignment above has destroyed the file that the pointer named before.
        dataResFile = file.get();
    }

    ScopedTempDir dir;
    // 8 MiB.
    ToolHeap heap{8u << 20};
    std::unique_ptr<ResourceFile> file;
    int files = 0;
};

TEST_F(WeaponLoadTest, RecordsOfOneWeaponApplyInRecordOrder) {
    writeData({effRecord(0, 0), effRecord(3, effectStrike), effRecord(3, effectDamage),
               effRecord(3, effectNone), effRecord(5, effectDrainage)});
    initWeaponEffects();
    // Counts the records read, including the skipped record 0 and the one of kind 0.
    EXPECT_EQ(weaponEffectCount, 5);
    const WeaponEffectList& list = weaponEffectList(3);
    EXPECT_EQ(list.master, 3);
    const WeaponEffect* first = list.effects.get();
    // A strike is an effect class of its own, while damage comes wrapped in a WeaponProtoEffect
    // that owns the ProtoDamage.
    ASSERT_NE(dynamic_cast<const WeaponStrikeEffect*>(first), nullptr);
    const auto* second = dynamic_cast<const WeaponProtoEffect*>(first->next.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(dynamic_cast<const ProtoDamage*>(second->protoEffect.get()), nullptr);
    // A record of kind 0 still takes its place, doing nothing.
    const auto* third = dynamic_cast<const WeaponProtoEffect*>(second->next.get());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->protoEffect, nullptr);
    EXPECT_EQ(third->next, nullptr);
    // List 0 stays empty: a record of owner 0 is skipped.
    EXPECT_EQ(weaponEffectList(0).master, 0);
    EXPECT_EQ(weaponEffectList(0).effects, nullptr);
    // The pointers taken above are not used past this point, as the effects they name are gone.
    // The list keeps its master.
    cleanupWeaponEffects();
    EXPECT_EQ(weaponEffectList(3).effects, nullptr);
    EXPECT_EQ(weaponEffectList(3).master, 3);
}

TEST_F(WeaponLoadTest, DamagedRecordsStopTheStartUpWithTheirErrors) {
    // Apart from the first case, the files begin with a sound record 0, so loading gets past the
    // check for more than one record and stops at the second. The owner 256 and the skill 32 are
    // each the first value out of range.
    const struct {
        const char* name;
        std::vector<Bytes> records;
        std::string text;
    } cases[] = {
        {"one record", {effRecord(0, 0)}, "VERIFY failed in weapons, line N: (i>1)\n"},
        {"short", {effRecord(0, 0), Bytes(21, 1)}, "Unable to load weapon effect 1"},
        {"owner past the lists",
         {effRecord(0, 0), effRecord(256, effectStrike)},
         "VERIFY failed in weapons, line N: (rie)\n"},
        {"kind 7", {effRecord(0, 0), effRecord(1, 7)}, "failed to alloc protoEffect"},
        {"kind 14", {effRecord(0, 0), effRecord(1, 14)}, "failed to alloc protoEffect"},
        {"word out of range",
         {effRecord(0, 0), effRecord(1, effectSkill, 32)},
         "VERIFY failed in effects, line N: (damtyp<32)\n"},
    };
    for (const auto& c : cases) {
        writeData(c.records);
        EXPECT_EQ(failedCheckText(initWeaponEffects), c.text) << c.name;
        // Drops whatever the stopped load had already put in the lists, so the next case starts
        // empty.
        cleanupWeaponEffects();
    }
}

}  // namespace
