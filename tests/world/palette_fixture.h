// The palettes over a tile group of their own: a resource file whose group
// TILE holds a noon palette, opened as the start-up opens it, the palettes
// loaded from it, and a host whose clock the test moves. The DAC's colours
// are read back from the emulated card.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/platform/vgaports.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "core/time/gameclock.h"
#include "tests/support/core/core_state.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/fake_host.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"
#include "world/display/vpal.h"

using PaletteBytes = std::vector<uint8_t>;

// A palette whose every component is `value`.
inline PaletteBytes flatPalette(uint8_t value) {
    return PaletteBytes(kPaletteBytes, value);
}

// The noon palette of the fixture: all its components differ from entry to
// entry, so a copy of the wrong entry shows.
inline PaletteBytes testNoonPalette() {
    PaletteBytes noon(kPaletteBytes);
    for (int i = 0; i < 256; ++i) {
        noon[i * 3] = static_cast<uint8_t>(i % 64);
        noon[i * 3 + 1] = static_cast<uint8_t>((i * 3 + 7) % 64);
        noon[i * 3 + 2] = static_cast<uint8_t>((i * 5 + 11) % 64);
    }
    return noon;
}

inline PaletteBytes paletteAt(const uint8_t* palette) {
    return PaletteBytes(palette, palette + kPaletteBytes);
}

inline PaletteBytes dacColours() {
    const DacColours& dac = DacColourTable();
    return PaletteBytes(dac.begin(), dac.end());
}

// Puts a marker in the DAC, so that a test can tell whether anything was
// written since.
inline void markDac() {
    DacColours marked;
    marked.fill(33);
    DacSetColourTable(marked);
}

inline bool dacMarked() {
    return dacColours() == flatPalette(33);
}

class PaletteTest : public ::testing::Test {
protected:
    PaletteTest() { resetCoreState(); }
    ~PaletteTest() override {
        cleanupPalettes();
        closeTileGroup();
        resetCoreState();
    }

    // The tile group with PAL 0 of these bytes, opened as tileRes. Without
    // them the group holds PAL 1 alone.
    void openTileGroup(const PaletteBytes* noon) {
        HresWriter writer;
        writer.addGroup(MAKE_ID('T', 'I', 'L', 'E'));
        writer.addResource(numberedId(MAKE_ID('P', 'A', 'L', 0), noon ? 0 : 1),
                           noon ? *noon : testNoonPalette());
        writer.write("T.HRS");
        file = std::make_unique<ResourceFile>("T.HRS", ".\\", "imagery");
        tileRes = file->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tile resources");
    }
    void closeTileGroup() {
        if (file)
            file->closeGroup(tileRes);
        tileRes = nullptr;
        file.reset();
    }
    void loadTestPalettes() {
        const PaletteBytes noon = testNoonPalette();
        openTileGroup(&noon);
        loadPalettes();
    }

    // Moves the host clock to the first moment of a game tick.
    void setTick(uint32_t tick) { host.micros = (uint64_t(tick) * 1000000 + 71) / 72; }

    ScopedTempDir dir;
    ToolHeap heap{1u << 20};
    FakeHost host;
    std::unique_ptr<ResourceFile> file;
};
