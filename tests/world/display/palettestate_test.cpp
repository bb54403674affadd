/*
 * Writes the palette state to a save file, loads it back from a chunk of chosen bytes, and checks
 * that a running fade survives. The fixture redirects the global save path for the length of a
 * test, and its helpers hand the chunk over as a plain string that a test can cut or pad. Tests
 * set the tick themselves, so the fade colours can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "tests/world/palette_fixture.h"
#include "tools/lib/world/savebuilder.h"

namespace {

constexpr size_t kChunkSize = 2312;

class PaletteStateTest : public PaletteTest {
protected:
    PaletteStateTest() {
        // The path is global, so it is kept before the next line overwrites it, and the destructor
        // puts it back.
        std::memcpy(keptSaves, settings.saves, sizeof keptSaves);
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        loadTestPalettes();
    }
    ~PaletteStateTest() override { std::memcpy(settings.saves, keptSaves, sizeof keptSaves); }

    // The PALE chunk of a save of the palette state as slot n: its data.
    std::string saved(int16_t slot) {
        {
            SaveGameWriter writer(slot, "palette");
            savePaletteState(writer);
            writer.commit();
        }
        // Drops the two characters of the path set in the constructor, as dir.read takes the bare
        // name.
        const std::string file = dir.read(saveFileName(slot).substr(2));
        EXPECT_EQ(file.substr(kSaveHeaderSize, 4), "PALE");
        return file.substr(kSaveHeaderSize + kChunkHeaderSize);
    }
    // Loads a PALE chunk of these bytes.
    void load(const std::string& data) {
        dir.write("PALE.SAV", SaveFileBuilder("palette").chunk(chunkId("PALE"), data).bytes());
        SaveGameReader reader(std::string("PALE.SAV"));
        uint32_t id, size;
        ASSERT_TRUE(reader.seekFirstChunk(id, size));
        loadPaletteState(reader);
    }

    char keptSaves[sizeof settings.saves];
};

}  // namespace

TEST_F(PaletteStateTest, ASavedFadeLoadsAndGoesOnWhereItStood) {
    setTick(10);
    setPalette(flatPalette(5).data());
    startFade(flatPalette(45).data(), 50);
    setTick(20);
    fadeStep();
    const std::string first = saved(1);
    ASSERT_EQ(first.size(), kChunkSize);

    // Wiping the state first means that whatever matches after the load came from the chunk.
    initPaletteState();
    clearPalette();
    EXPECT_FALSE(fadeStep());
    load(first);
    EXPECT_EQ(dacColours(), flatPalette(12));  // 10 of 50 ticks: 5 + 40 * 51 / 256
    EXPECT_EQ(fadeStart, 10);
    EXPECT_EQ(fadeDuration, 50);
    EXPECT_EQ(saved(2), first);

    // 25 of 50 ticks give 5 + 40 * 128 / 256 = 25. At tick 60 all 50 have passed, so the step
    // reports no fade left.
    setTick(35);
    EXPECT_TRUE(fadeStep());
    EXPECT_EQ(dacColours(), flatPalette(25));
    setTick(60);
    EXPECT_FALSE(fadeStep());
    EXPECT_EQ(dacColours(), flatPalette(45));
}

TEST_F(PaletteStateTest, AChunkOfAnotherSizeIsRefusedBeforeAnythingChanges) {
    setPalette(flatPalette(7).data());
    startFade(flatPalette(9).data(), 30);
    const std::string good = saved(1);
    // The bytes that remain are those of a good chunk, so the size alone is the reason for
    // refusal.
    for (size_t size : {size_t(0), kChunkSize - 1, kChunkSize + 1}) {
        std::string data = good;
        data.resize(size, '\x3F');
        markDac();
        EXPECT_THROW(load(data), EngineError) << size;
        EXPECT_TRUE(dacMarked());
        EXPECT_EQ(paletteAt(currentPalette), flatPalette(7));
        EXPECT_EQ(fadeDuration, 30);
    }
}

TEST_F(PaletteStateTest, ANewGameRunsNoFade) {
    startFade(flatPalette(9).data(), 30);
    initPaletteState();
    EXPECT_EQ(fadeStart, 0);
    EXPECT_EQ(fadeDuration, 0);
    EXPECT_FALSE(fadeStep());
}
