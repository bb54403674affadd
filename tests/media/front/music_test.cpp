// The music selection: themes from the situation, pieces from themes.
#include "core/random.h"
#include "media/audio/audio.h"
#include "tests/media/audiofront_fixture.h"

namespace {

// The number fills the top byte, so piece(8) is the XMI id with 0x08000000 set. The cast comes
// before the shift because a plain int would overflow from 128 up.
constexpr RES_ID piece(uint8_t n) {
    return MAKE_ID('X', 'M', 'I', 0) | RES_ID(n) << 24;
}

TEST(MusicNumberTest, ThemesGiveTheirPieces) {
    const int32_t pieces[] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 8, 8, 8, 7, 7, 6, 6, 6};
    for (int32_t theme = 0; theme < 17; ++theme)
        EXPECT_EQ(musicNumberOfTheme(theme), pieces[theme]) << theme;
    EXPECT_EQ(musicNumberOfTheme(-1), 0);
    EXPECT_EQ(musicNumberOfTheme(69), 6);
}

using MusicTest = AudioFrontTest;

TEST_F(MusicTest, AHostileFactionOutranksAggressionAndTiesGoToTheLowerFaction) {
    start();
    const struct {
        int counts[2][2];  // faction, count
        RES_ID played;
    } cases[] = {
        {{{4, 2}, {0, 0}}, piece(8)},  // theme 10
        {{{3, 2}, {7, 2}}, piece(8)},  // faction 3, theme 9
        {{{7, 3}, {3, 2}}, piece(7)},  // faction 7, theme 13
        {{{1, 1}, {0, 0}}, piece(6)},  // theme 7
        {{{0, 0}, {0, 0}}, piece(5)},  // no hostile: aggressive
    };
    // Set once and left on for every case, so the first four show a faction winning over it and
    // the last, with no counts, falls back to it.
    setMusicAggressive(1);
    for (const auto& c : cases) {
        clearMusicRegionCounts();
        // A {0, 0} row is padding and adds nothing. Counts add up, hence the clearing before each
        // case.
        for (const auto& [faction, count] : c.counts)
            music.factionCounts[faction] += count;
        chooseMusicTheme();
        EXPECT_EQ(audio->currentMusicId, c.played) << c.counts[0][0];
    }
}

TEST_F(MusicTest, ACalmThemeIsDrawnOnceAndStaysUntilSomethingElseWins) {
    start();
    qzv2::srand(7);
    setMusicAggressive(0);
    const RES_ID calm = audio->currentMusicId;
    EXPECT_TRUE(calm == piece(1) || calm == piece(2) || calm == piece(4)) << calm;
    // Were the theme drawn again on each call, nineteen different seeds would almost surely turn
    // up another piece.
    for (unsigned seed = 1; seed < 20; ++seed) {
        qzv2::srand(seed);
        setMusicAggressive(0);
        EXPECT_EQ(audio->currentMusicId, calm);
    }
    setMusicMapFlag(1);
    EXPECT_EQ(audio->currentMusicId, piece(3));
    setMusicMapFlag(0);
    // Any calm piece may follow the map's, so only piece 3 is ruled out.
    EXPECT_NE(audio->currentMusicId, piece(3));
}

TEST_F(MusicTest, SuppressionStopsTheMusicAndLiftingItPlaysThePieceAgain) {
    start();
    setMusicMapFlag(1);
    setMusicSuppressed(1);
    EXPECT_EQ(music.currentMusic, 0);
    EXPECT_EQ(audio->currentMusicId, 0u);
    // The map flag is still set from before, so its piece returns without being chosen anew.
    setMusicSuppressed(0);
    EXPECT_EQ(audio->currentMusicId, piece(3));
}

}  // namespace
