// The particles of a spell drawn in the map view of the demo village: a
// flame burst bursting by the brothers, in the fire scheme's colours, and
// nothing of it once its particles are hidden. The picture is written as
// spells.png into the test's folder.
#include "magic/speldraw.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/platform/vgaports.h"
#include "core/services/display.h"
#include "host/pngwrite.h"
#include "objects/neighbours/magic.h"
#include "tests/magic/spellfixture.h"
#include "world/display/vpal.h"
#include "world/view/mapview.h"

namespace {

class SpellDrawTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        allocTileDrawMap();
        centreMapView(0, object(kTamrel)->getWorldCoords());
    }
    void TearDown() override {
        freeTileDrawMap();
        SpellTest::TearDown();
    }

    // The view as the map view draws it: tiles, then objects and particles.
    static std::vector<uint8_t> shoot() {
        drawMapTiles();
        buildDisplayList();
        drawDisplayList();
        std::vector<uint8_t> view(size_t(mapViewRect.width) * mapViewRect.height);
        const int shift = tileScroll.x & 31;
        for (int y = 0; y < mapViewRect.height; y++)
            for (int x = 0; x < mapViewRect.width; x++)
                view[size_t(y) * mapViewRect.width + x] =
                    tileDrawMap->data[y * tileDrawMap->size.x + shift + x];
        return view;
    }
};

TEST_F(SpellDrawTest, ABurstIsDrawnInItsSchemesColoursOverTheVillage) {
    TilePoint place = object(kTamrel)->getWorldCoords();
    place.u = int16_t(place.u + 48);
    ASSERT_TRUE(performSpellAtLocation(kOsgarth, {place, kVillage}, kFlameBurst));
    SpellInstance* spell = activeSpells.get(0);
    while (spell->phase == 0)
        worldStep();
    worldStep();
    worldStep();
    const std::vector<uint8_t> with = shoot();

    const auto* noon = static_cast<const uint8_t*>(*noonPalette);
    std::vector<host::Colour> palette(256);
    for (size_t i = 0; i < palette.size(); i++)
        palette[i] = {widenDacComponent(noon[i * 3]), widenDacComponent(noon[i * 3 + 1]),
                      widenDacComponent(noon[i * 3 + 2])};
    EXPECT_TRUE(host::writeRgbPng("spells.png", mapViewRect.width, mapViewRect.height, with.data(),
                                  palette.data()));

    // The same view with the particles hidden: what differs is the burst,
    // drawn in the shades of the fire and ember schemes only.
    uint8_t fire[256], embers[256];
    EffectParticle* p = spell->particle(0);
    spell->dProto->getColorMap(fire, *p);
    const int16_t phase = spell->phase;
    spell->phase = 0;
    spell->dProto->getColorMap(embers, *p);
    spell->phase = phase;
    std::vector<bool> schemeColour(256, false);
    for (int v = 16; v < 24; v++)
        schemeColour[fire[v]] = schemeColour[embers[v]] = true;
    for (uint16_t i = 0; i < spell->eList.count; i++)
        if (spell->particle(i))
            spell->particle(i)->flags = particleHidden;
    const std::vector<uint8_t> without = shoot();
    int changed = 0, inScheme = 0;
    for (size_t i = 0; i < with.size(); i++)
        if (with[i] != without[i]) {
            changed++;
            inScheme += schemeColour[with[i]];
        }
    EXPECT_GT(changed, 200);
    EXPECT_EQ(inScheme, changed);
}

}  // namespace
