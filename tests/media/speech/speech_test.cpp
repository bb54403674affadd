// Speech lines on a new game of the demo world, the map view centred on the
// villager who speaks: the pool, the reading time, the wrap, the image and
// its choices, the interface lock and chunk SPCH.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/bytestream.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/graphics/font.h"
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "core/services/audio.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "media/front/audiofront.h"
#include "media/speech/speech.h"
#include "media/speech/speechimage.h"
#include "media/speech/speechwrap.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

class SpeechTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        allocTileDrawMap();
        centreMapView(0, object(kVillager)->getWorldCoords());
        clearView();
        gameTime = 1000;
    }
    void TearDown() override {
        freeTileDrawMap();
        DemoGameTest::TearDown();
    }

    static void clearView() { std::fill_n(tileDrawMap->data, tileDrawMap->bytes(), uint8_t(0)); }

    static SpeechTask* say(ObjectID who, const std::string& text, uint16_t flags = 0,
                           int32_t sample = 0) {
        SpeechTask* task = speechList.newSpeech(who, flags);
        if (task) {
            task->appendText(text.c_str(), sample);
            task->activate();
        }
        return task;
    }

    // The frame at a tick of the clock.
    static void frameAt(uint32_t tick) {
        gameTime = tick;
        updateSpeech();
    }

    // The places in the view's buffer that hold a colour.
    static std::vector<Point16> pixelsOf(uint8_t colour) {
        std::vector<Point16> found;
        for (int y = 0; y < tileDrawMap->size.y; ++y)
            for (int x = 0; x < tileDrawMap->size.x; ++x)
                if (tileDrawMap->data[y * tileDrawMap->size.x + x] == colour)
                    found.push_back({int16_t(x), int16_t(y)});
        return found;
    }

    // A click at a point of the view's buffer, given to the response area.
    static void clickAt(int x, int y) {
        gEvent event{nullptr, eventHit, {}, 0, nullptr};
        event.mouse = {int16_t(x - (tileScroll.x & 31) + mapViewRect.x),
                       int16_t(y + mapViewRect.y)};
        speechMouseHandler(event);
    }
};

TEST(SpeechSampleTest, SampleNumbersSpellTheirIds) {
    const struct {
        int32_t n;
        const char* id;
    } cases[] = {{1, "A001"}, {2345, "C345"}, {9999, "J999"}, {100, "A100"}};
    for (const auto& c : cases)
        EXPECT_EQ(speechSampleID(c.n), MAKE_ID(c.id[0], c.id[1], c.id[2], c.id[3])) << c.n;
    for (int32_t n : {0, -1, 10000, 32767})
        EXPECT_EQ(speechSampleID(n), 0u) << n;
}

TEST_F(SpeechTest, NewLinesTakeTheSpeakersColourFromAPoolOfTwenty) {
    SpeechTask* centre = speechList.newSpeech(kTamrel, 0xFF);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->penColor, kSpeechCenterColor);
    EXPECT_EQ(centre->outlineColor, kSpeechOutlineColor);
    EXPECT_EQ(centre->speechFlags, kSpeakNoAnimate | kSpeakLock);
    EXPECT_EQ(centre->thread, -1);
    EXPECT_EQ(speechList.findSpeech(kTamrel), centre);

    ObjectID rock = 0;
    while (rock < objectCount && object(rock)->world() != currentWorld)
        ++rock;
    ASSERT_LT(rock, objectCount);
    SpeechTask* plain = speechList.newSpeech(rock, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->penColor, kSpeechPlainColor);

    centre->activate();
    EXPECT_EQ(speechList.findSpeech(kTamrel), nullptr);
    EXPECT_EQ(speechList.activeCount(), 1);
    for (int i = 2; i < kSpeechTaskCount; ++i)
        EXPECT_NE(speechList.newSpeech(kVillager, 0), nullptr);
    EXPECT_EQ(speechList.newSpeech(kVillager, 0), nullptr);

    initSpeechTasks();
    GameWorld* world = currentWorld;
    currentWorld = nullptr;
    EXPECT_EQ(speechList.newSpeech(kVillager, 0), nullptr);
    currentWorld = world;
}

TEST_F(SpeechTest, TextAndSamplesKeepToTheirLimits) {
    SpeechTask* task = speechList.newSpeech(kVillager, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->appendText(std::string(500, 'a').c_str(), 0));
    EXPECT_TRUE(task->appendText(std::string(11, 'b').c_str(), 10000));
    EXPECT_EQ(task->charCount, 511);
    EXPECT_FALSE(task->appendText("c", 1));
    EXPECT_EQ(task->sampleCount, 0);
    EXPECT_EQ(std::strlen(task->text), 511u);

    SpeechTask* voiced = speechList.newSpeech(kTamrel, 0);
    for (int i = 1; i <= kSpeechSampleCount; ++i)
        EXPECT_TRUE(voiced->appendText("", i));
    EXPECT_FALSE(voiced->appendText("more", 51));
    EXPECT_EQ(voiced->sampleCount, kSpeechSampleCount);
    EXPECT_EQ(voiced->sampleID[49], speechSampleID(50));
    EXPECT_EQ(voiced->charCount, 0);
}

// 100 characters: 72 + 200 ticks, expired on the tick after.
TEST_F(SpeechTest, AnUnvoicedLineStaysForItsReadingTime) {
    say(kVillager, std::string(100, 'a'));
    frameAt(1000);
    EXPECT_GT(speechTextLines(), 0);
    frameAt(1272);
    EXPECT_EQ(speechList.activeCount(), 1);
    frameAt(1273);
    EXPECT_EQ(speechList.activeCount(), 0);
    EXPECT_EQ(speechTextLines(), 0);

    // A skip cuts it short. The tile mode passes no space key on while
    // speech text shows.
    say(kVillager, "Hello there.");
    frameAt(2000);
    tileModeKey(' ', 0);
    frameAt(2001);
    EXPECT_EQ(speechList.activeCount(), 1);
    skipSpeech();
    frameAt(2002);
    EXPECT_EQ(speechList.activeCount(), 0);
}

// The demo's voice file holds A001: the line stays up while it is queued,
// however long ago its reading time ran out, and ends once it is stopped.
TEST_F(SpeechTest, AVoicedLineEndsWithItsVoice) {
    SpeechTask* task = say(kVillager, "Hi.", 0, 1);
    frameAt(1000);
    ASSERT_TRUE(task->speechFlags & kSpeakVoiced);
    EXPECT_EQ(task->sampleID[1], 0u);
    frameAt(9000);
    EXPECT_EQ(speechList.current(), task);
    skipSpeech();
    EXPECT_FALSE(isVoiceQueued(speechSampleID(1)));
    frameAt(9000);
    EXPECT_EQ(speechList.activeCount(), 0);
}

// With the speech text off, a voiced line shows only its choices.
TEST_F(SpeechTest, WithoutSpeechTextAVoicedLineShowsOnlyItsChoices) {
    settings.speechText = 0;
    centreMapView(0, object(kTamrel)->getWorldCoords());
    say(kTamrel, "Well met.@Who are you?@Farewell.", 0, 1);
    frameAt(1000);
    EXPECT_EQ(speechTextLines(), 1);
    EXPECT_TRUE(pixelsOf(uint8_t(kSpeechCenterColor)).empty());
    EXPECT_FALSE(pixelsOf(uint8_t(kSpeechChoiceColor)).empty());
    settings.speechText = 1;
}

TEST_F(SpeechTest, LinesQueueBehindOneAnother) {
    SpeechTask* first = say(kVillager, "First.");
    say(kTamrel, "Second.");
    frameAt(1000);
    EXPECT_EQ(speechList.current(), first);
    frameAt(1000 + 2 * 6 + 73);
    EXPECT_EQ(speechList.activeCount(), 1);
    EXPECT_EQ(speechList.current()->speaker, kTamrel);
}

// More than 3 lines at 380 pixels: the text is wrapped again at 420.
TEST_F(SpeechTest, ALongLineIsWrappedAgainWider) {
    std::string text;
    SpeechLayout layout;
    while (wrapSpeech(speechFont, text.c_str(), int16_t(text.size()), 380, false, layout) <= 3)
        text += "Wolves howl. ";
    text.pop_back();
    const int16_t lines =
        wrapSpeech(speechFont, text.c_str(), int16_t(text.size()), 420, false, layout);
    SpeechTask* task = say(kVillager, text);
    frameAt(1000);
    EXPECT_EQ(speechTextLines(), lines);
    EXPECT_EQ(task->width, speechImageWidth(layout.widest()));
    EXPECT_GT(task->width, 380);
    EXPECT_EQ(task->height, speechImageHeight(lines));
}

// The greeting in the speaker's colour, the choices behind bullets in
// colour 10; a click on the second picks 2, one on the greeting or beside
// the image picks nothing and the line stays up.
TEST_F(SpeechTest, AGreetingWithTwoChoicesWaitsForAClick) {
    SpeechTask* task = say(kTamrel, "Well met.@Who are you?@Farewell.");
    centreMapView(0, object(kTamrel)->getWorldCoords());
    frameAt(1000);
    EXPECT_EQ(task->penColor, kSpeechCenterColor);
    EXPECT_FALSE(pixelsOf(uint8_t(kSpeechCenterColor)).empty());
    EXPECT_FALSE(pixelsOf(uint8_t(kSpeechChoiceColor)).empty());
    EXPECT_FALSE(pixelsOf(uint8_t(kSpeechOutlineColor)).empty());
    // The bullets' darkest shade: the top one of each is at (2, 4) of the
    // bullet, 4 left of its middle.
    std::vector<Point16> bullets;
    const std::vector<Point16> shade = pixelsOf(0x50);
    for (Point16 p : shade)
        if (std::none_of(shade.begin(), shade.end(),
                         [&](Point16 q) { return q.y < p.y && std::abs(q.x - p.x) < 9; }))
            bullets.push_back(p);
    ASSERT_EQ(bullets.size(), 2u);
    const Point16 first = bullets[0], second = bullets[1];

    clickAt(first.x - 20, first.y);
    clickAt(first.x + 20, first.y - 200);
    frameAt(5000);
    EXPECT_EQ(speechList.current(), task);
    EXPECT_EQ(task->response, 0);

    clickAt(second.x + 20, second.y);
    EXPECT_EQ(task->response, 2);
    clickAt(first.x + 20, first.y);
    EXPECT_EQ(task->response, 1);
    frameAt(5001);
    EXPECT_EQ(speechList.activeCount(), 0);
}

// A line that locks the interface holds the lock while it is up; it is
// given back once no line is left.
TEST_F(SpeechTest, ALockingLineHoldsTheInterfaceUntilItEnds) {
    const int32_t nest = lockUINest;
    say(kVillager, "Stand still.", kSpeakLock);
    frameAt(1000);
    EXPECT_EQ(lockUINest, nest + 1);
    EXPECT_TRUE(speechList.lockHeld);
    frameAt(2000);
    EXPECT_EQ(speechList.activeCount(), 0);
    EXPECT_EQ(lockUINest, nest + 1);
    frameAt(2001);
    EXPECT_EQ(lockUINest, nest);

    // A load gives back the lock of the line it drops.
    say(kVillager, "Stand still.", kSpeakLock);
    frameAt(3000);
    cleanupSpeechTasks();
    EXPECT_EQ(lockUINest, nest);
}

// A line out of view when it comes up ends at once with response 0.
TEST_F(SpeechTest, ALineOutOfViewEndsAtOnce) {
    TilePoint far = object(kVillager)->getWorldCoords();
    far.u = int16_t(far.u + 2000);
    centreMapView(0, far);
    say(kVillager, "Anyone?");
    frameAt(1000);
    EXPECT_EQ(speechList.activeCount(), 0);
}

class SpeechChunkTest : public SpeechTest {
protected:
    ChunkFixture io;
};

TEST_F(SpeechChunkTest, SavedLinesStartAnewWhenLoaded) {
    SpeechTask* shown = say(kVillager, "Fair day.");
    shown->sampleID[shown->sampleCount++] = speechSampleID(3);
    SpeechTask* pending = speechList.newSpeech(kTamrel, kSpeakLock);
    pending->appendText("Not yet", 2);
    frameAt(1000);
    ASSERT_TRUE(shown->speechFlags & kSpeakStarted);

    const std::string bytes = io.written(saveSpeechTasks);
    ASSERT_EQ(bytes.size(), 2u + (22 + 4 + 9) + (22 + 4 + 7));
    EXPECT_EQ(bytes.substr(0, 2), std::string("\2\0", 2));
    EXPECT_EQ(bytes.substr(2 + 22 + 4, 9), "Fair day.");

    initSpeechTasks();
    io.read(chunkId("SPCH"), bytes, loadSpeechTasks);
    ASSERT_EQ(speechList.activeCount(), 1);
    SpeechTask* loaded = speechList.current();
    EXPECT_STREQ(loaded->text, "Fair day.");
    EXPECT_EQ(loaded->speechFlags, kSpeakActive | (shown->speechFlags & kSpeakVoiced));
    EXPECT_EQ(loaded->sampleID[0], speechSampleID(3));
    SpeechTask* kept = speechList.findSpeech(kTamrel);
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->text, "Not yet");
    EXPECT_EQ(kept->speechFlags, kSpeakLock);
    EXPECT_EQ(io.written(saveSpeechTasks), bytes);

    // Shown again from its start: a new reading time.
    frameAt(9000);
    EXPECT_TRUE(loaded->speechFlags & kSpeakStarted);
    EXPECT_GT(speechTextLines(), 0);
    frameAt(9000 + 2 * 9 + 72);
    EXPECT_EQ(speechList.activeCount(), 1);

    // An empty chunk leaves every record free.
    io.read(chunkId("SPCH"), "", loadSpeechTasks);
    EXPECT_EQ(speechList.activeCount(), 0);
    EXPECT_EQ(speechList.freeList.count(), kSpeechTaskCount);
}

// A record as saved: header fields, sample ids and text.
std::string record(int16_t samples, int16_t chars, uint16_t speaker, int16_t thread,
                   std::string tail) {
    std::string bytes(22, '\0');
    ByteWriter out(bytes.data(), bytes.size());
    out.u16(uint16_t(samples));
    out.u16(uint16_t(chars));
    out.u32(0);
    for (int i = 0; i < 4; ++i)
        out.u16(0);
    out.u16(speaker);
    out.u16(uint16_t(thread));
    out.u16(kSpeakActive);
    return bytes + tail;
}

std::string chunk(uint16_t count, const std::string& records) {
    return std::string{char(count & 0xFF), char(count >> 8)} + records;
}

TEST_F(SpeechChunkTest, DamagedChunksAreReadErrors) {
    const std::string good = record(0, 2, kVillager, -1, "Hi");
    std::string many;
    for (int i = 0; i < kSpeechTaskCount + 1; ++i)
        many += good;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a count byte", std::string(1, '\1')},
        {"more records than the pool", chunk(21, many)},
        {"more records than the chunk", chunk(2, good)},
        {"51 samples", chunk(1, record(51, 0, kVillager, -1, std::string(204, 'A')))},
        {"a negative sample count", chunk(1, record(-1, 0, kVillager, -1, ""))},
        {"512 characters", chunk(1, record(0, 512, kVillager, -1, std::string(512, 'a')))},
        {"text past the chunk", chunk(1, record(0, 9, kVillager, -1, "Hi"))},
        {"no such speaker", chunk(1, record(0, 2, 0x7FFF, -1, "Hi"))},
        {"a world as speaker", chunk(1, record(0, 2, kVillage, -1, "Hi"))},
        {"no such thread", chunk(1, record(0, 2, kVillager, 32, "Hi"))},
        {"bytes after the records", chunk(1, good + "x")},
    };
    EXPECT_NO_THROW(io.read(chunkId("SPCH"), chunk(1, good), loadSpeechTasks));
    EXPECT_EQ(speechList.activeCount(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(io.read(chunkId("SPCH"), c.bytes, loadSpeechTasks), SaveGameReadError);
    }
}

}  // namespace
