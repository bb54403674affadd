/*
 * Checks that the view flag and the individual view's brother survive a save and load through the
 * UIST chunk, and that a refused chunk changes neither.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/files/savefile.h"
#include "screens/panel/controlpanel.h"
#include "screens/screenstate.h"
#include "tests/screens/panel/panelgame.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class UIStateTest : public PanelGameTest {
protected:
    ChunkFixture chunks;
};

TEST_F(UIStateTest, AGameSavedInAnIndividualViewLoadsInIt) {
    setCenterBrother(2);
    toggleIndividualView();
    const std::string saved = chunks.written(saveUIState);
    // Two 16-bit values, low byte first: flag 1, then brother 2. The explicit length keeps the
    // zero bytes in the string.
    EXPECT_EQ(saved, std::string("\1\0\2\0", 4));

    // Leaves the individual view first, so that the load itself has to bring it back.
    toggleIndividualView();
    initUIState();
    chunks.read(chunkId("UIST"), saved, loadUIState);
    EXPECT_TRUE(isIndividualView());
    EXPECT_EQ(indivBrother, 2);
    EXPECT_TRUE(indivControls->isEnabled());
    EXPECT_FALSE(trioControls->isEnabled());
}

// A view flag other than 0 or 1, a brother beyond 2 or a chunk of another
// size is a damaged game; the state is left as it was.
TEST_F(UIStateTest, ValuesOutOfRangeAreRefused) {
    const std::string bad[] = {
        std::string("\2\0\0\0", 4), std::string("\xff\xff\0\0", 4),
        std::string("\1\0\3\0", 4), std::string("\0\0\xff\xff", 4),
        std::string("\1\0\2", 3),   std::string("\1\0\2\0\0", 5),
    };
    for (const std::string& data : bad) {
        SCOPED_TRACE(testing::PrintToString(data));
        EXPECT_THROW(chunks.read(chunkId("UIST"), data, loadUIState), SaveGameReadError);
        // Nothing resets the state between cases, so a value let through would show here.
        EXPECT_EQ(indivViewActive, 0);
        EXPECT_EQ(indivBrother, 0);
    }
    // The brother is restored even when the flag selects the trio view.
    chunks.read(chunkId("UIST"), std::string("\0\0\2\0", 4), loadUIState);
    EXPECT_EQ(indivBrother, 2);
    EXPECT_FALSE(isIndividualView());
}

}  // namespace
