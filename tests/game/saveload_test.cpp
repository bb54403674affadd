#include "game/saveload.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/assignments/patrol.h"
#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "actors/tasks/attendtask.h"
#include "actors/tasks/bandtasks.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/task.h"
#include "actors/tasks/tasktypes.h"
#include "actors/tasks/wandertasks.h"
#include "core/errors/errors.h"
#include "core/files/chunkfields.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/random.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/paths/pathtask.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/magic.h"
#include "objects/store/objectstate.h"
#include "objects/updates/objectupdates.h"
#include "objects/updates/timers.h"
#include "screens/containers/containernode.h"
#include "script/missions.h"
#include "script/scriptres.h"
#include "script/threads.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/demo/demo_ids.h"
#include "tools/lib/world/savebuilder.h"
#include "world/activeitems/activeitem.h"
#include "world/display/display.h"
#include "world/view/combatstate.h"
#include "world/view/tilemode.h"

namespace {

struct Chunk {
    std::string name;
    std::string data;
};

std::string slotFile(int16_t slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%3.3d.SAV", slot);
    return name;
}

uint32_t idOf(const std::string& name) {
    uint32_t id = 0;
    for (int i = 3; i >= 0; --i)
        id = id << 8 | uint8_t(name[size_t(i)]);
    return id;
}

// The chunks of a well-formed file, in file order.
std::vector<Chunk> chunksOf(const std::string& file) {
    std::vector<Chunk> chunks;
    for (size_t at = kSaveHeaderSize; at + kChunkHeaderSize <= file.size();) {
        uint32_t size;
        std::memcpy(&size, file.data() + at + 4, 4);
        chunks.push_back({file.substr(at, 4), file.substr(at + kChunkHeaderSize, size)});
        at += kChunkHeaderSize + size;
    }
    return chunks;
}

std::string fileOf(const std::vector<Chunk>& chunks) {
    SaveFileBuilder builder("test");
    for (const Chunk& chunk : chunks)
        builder.chunk(idOf(chunk.name), chunk.data);
    return builder.bytes();
}

std::vector<Chunk> without(std::vector<Chunk> chunks, const std::string& name) {
    std::erase_if(chunks, [&](const Chunk& c) { return c.name == name; });
    return chunks;
}

// Moves chunk `name` to stand just before `before` (or last when empty).
std::vector<Chunk> moved(std::vector<Chunk> chunks, const std::string& name,
                         const std::string& before = "") {
    auto from = std::find_if(chunks.begin(), chunks.end(), [&](auto& c) { return c.name == name; });
    const Chunk chunk = *from;
    chunks.erase(from);
    auto to = std::find_if(chunks.begin(), chunks.end(), [&](auto& c) { return c.name == before; });
    chunks.insert(to, chunk);
    return chunks;
}

const Chunk& find(const std::vector<Chunk>& chunks, const std::string& name) {
    return *std::find_if(chunks.begin(), chunks.end(), [&](auto& c) { return c.name == name; });
}

class SaveLoadTest : public DemoGameTest {
protected:
    SaveLoadTest() : DemoGameTest({.savesHere = true, .bufferedMessages = true}) {}

    // Saves the running game into a slot; the file's bytes. The game's own
    // save needs no field held to load.
    std::string save(int16_t slot) {
        writeSavedGame(slot, "test");
        EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
        return dir.read(slotFile(slot));
    }
    // The running game saved into a slot as it is: with the fields that its
    // save held put back as the game held them, a damaged game whose load
    // refuses what the save would have held.
    std::string savedAsItIs(int16_t slot) {
        writeSavedGame(slot, "test");
        std::string file = dir.read(slotFile(slot));
        for (const HeldField& field : fieldsHeldInLastSave())
            for (size_t at = kSaveHeaderSize; at + kChunkHeaderSize <= file.size();) {
                uint32_t id, size;
                std::memcpy(&id, file.data() + at, 4);
                std::memcpy(&size, file.data() + at + 4, 4);
                if (id == field.chunk)
                    std::memcpy(file.data() + at + kChunkHeaderSize + field.offset, field.was,
                                field.width);
                at += kChunkHeaderSize + size;
            }
        return file;
    }
    // Loads these bytes as slot 5, then saves the state again; the new
    // file's chunks.
    std::vector<Chunk> loadAndSaveAgain(const std::string& file) {
        dir.write(slotFile(5), file);
        readSavedGame(5);
        return chunksOf(save(6));
    }
    // Loads these bytes as slot 5; the code of the GameError thrown, or -1
    // for a plain EngineError, whose text is then in `failure`.
    int failedLoad(const std::string& file) {
        dir.write(slotFile(5), file);
        return failedRead(5);
    }
    // Loads a slot as it stands; the same, and the player's message of a
    // GameError in `shown`.
    int failedRead(int16_t slot) {
        FlushMessageBuffer();
        try {
            readSavedGame(slot);
        } catch (const GameError& error) {
            failure = MessageBufferText();
            shown = error.text;
            return error.code;
        } catch (const EngineError&) {
            failure = MessageBufferText();
            return -1;
        }
        ADD_FAILURE() << "the load succeeded";
        return 0;
    }
    // The game as `edit` leaves a load of `good`, saved as it is, or as the
    // game saves it.
    std::string edited(const std::string& good, const std::function<void()>& edit,
                       bool asItIs = true) {
        dir.write(slotFile(5), good);
        readSavedGame(5);
        edit();
        if (asItIs)
            return savedAsItIs(2);
        writeSavedGame(2, "test");
        return dir.read(slotFile(2));
    }
    // Each case's edit of `good` is refused as damaged, or the game's save of
    // it holds no field, loads, saves and loads again, plays 8 world steps,
    // and what the game then saves loads again too.
    template <class Cases>
    void expectRefusedOrSavedAgain(const std::string& good, const Cases& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string file = edited(good, c.edit, !c.loads);
            if (!c.loads) {
                EXPECT_EQ(failedLoad(file), 32);
                continue;
            }
            EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "");
            const std::string again = fileOf(loadAndSaveAgain(file));
            for (int step = 0; step < 8; step++)
                EXPECT_NO_THROW(runWorldStep());
            EXPECT_NO_THROW(loadAndSaveAgain(save(3)));
            EXPECT_NO_THROW(loadAndSaveAgain(again));
        }
    }

    std::string failure;
    std::string shown;
};

TEST_F(SaveLoadTest, NewGameWritesEveryChunkInOrderWithBandingOnInTheGlobals) {
    const std::vector<Chunk> chunks = chunksOf(save(1));
    std::string names;
    for (const Chunk& chunk : chunks)
        names += chunk.name + " ";
    // The chunks of the modules still to come that have no layout yet are
    // left out; the required ones keep their place, empty.
    EXPECT_EQ(
        names,
        "GLOB TIME CALE WRLD ACTR OBJS BAND PLYR CNTR TAGS CYCL SDTA VASK MOTN TSTK TASK TACT SPCH "
        "AREG "
        "TIMR SENS ACNT MISS FACT TMST SPEL AMAP UIST PALE CONT ");
    // No container window is open in a new game.
    EXPECT_EQ(find(chunks, "CONT").data, std::string(2, '\0'));
    // No spell is in flight in a new game.
    EXPECT_EQ(find(chunks, "SPEL").data, std::string(2, '\0'));
    EXPECT_EQ(find(chunks, "GLOB").data,
              std::string(8, '\0') + std::string("\1\0", 2) + std::string(14, '\0'));
}

TEST_F(SaveLoadTest, SaveLoadAndSaveAgainGiveTheSameBytes) {
    gameTime = 123456;
    calender.hour = 9;
    calender.frame = 321;
    calenderPaused = 1;
    objectStateIndex = 0;
    partyBanding = 0;
    centreMarkerShown = 1;
    interruptableMotionsPaused = 2;
    actorsPaused = 3;
    actorTasksPaused = 4;
    combatModeOn = 5;
    objectStatesPaused = 6;
    activeObjectsPaused = 7;
    const std::string first = save(1);

    startNewGameState();
    readSavedGame(1);
    EXPECT_EQ(uint32_t(gameTime), 123456u);
    EXPECT_EQ(calender.hour, 9);
    EXPECT_EQ(combatModeOn, 5);
    EXPECT_EQ(centreMarkerShown, 1);
    EXPECT_EQ(partyBanding, 0);
    EXPECT_FALSE(gameTime.paused());
    EXPECT_EQ(save(2), first);
}

TEST_F(SaveLoadTest, ChunksInAnotherOrderAndUnknownChunksLoad) {
    std::vector<Chunk> chunks = chunksOf(save(1));
    chunks = moved(chunks, "TIMR", "UIST");  // after FACT, once after SENS's place
    chunks = moved(chunks, "GLOB");
    chunks.insert(chunks.begin() + 5, Chunk{"XTRA", "skip me"});
    chunks.insert(chunks.begin(), Chunk{"\1\2\3\4", ""});
    EXPECT_EQ(fileOf(loadAndSaveAgain(fileOf(chunks))), fileOf(chunksOf(save(1))));
}

TEST_F(SaveLoadTest, AChunkBeforeOneItNeedsIsRefused) {
    const std::vector<Chunk> chunks = chunksOf(save(1));
    const struct {
        const char* chunk;
        const char* before;
        const char* text;
    } cases[] = {
        {"TIMR", "ACTR", "Timers loaded prematurely"},
        // Timers find their owners among the objects too.
        {"TIMR", "OBJS", "Timers loaded prematurely"},
        {"MOTN", "OBJS", "MotionTasks loaded prematurely"},
        {"UIST", "PLYR", "UI state loaded prematurely"},
        {"PLYR", "BAND", "PlayerActors loaded prematurely"},
        {"BAND", "ACTR", "Bands loaded prematurely"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        const int code = failedLoad(fileOf(moved(chunks, c.chunk, c.before)));
        EXPECT_EQ(code, 32);
        EXPECT_NE(failure.find(c.text), std::string::npos) << failure;
    }
}

TEST_F(SaveLoadTest, AMissingRequiredChunkGivesItsText) {
    const std::vector<Chunk> chunks = chunksOf(save(1));
    const struct {
        const char* chunk;
        const char* text;
        // Chunks that would come too early without it go as well.
        std::vector<std::string> dependants;
    } cases[] = {
        {"GLOB", "Globals not loaded", {}},
        {"TIME", "Timer not loaded", {}},
        {"CALE", "Game calender not loaded", {}},
        // Objects lie in the worlds and the auto map is read after them:
        // they cannot be read without them.
        {"WRLD", "Worlds not loaded", {"OBJS", "MOTN", "TACT", "SPCH", "TIMR", "AMAP", "CONT"}},
        {"OBJS", "Objects not loaded", {"MOTN", "SPCH", "TIMR", "CONT"}},
        {"PLYR", "Player actors not loaded", {"UIST"}},
        {"CNTR", "Center actor not loaded", {}},
        {"TAGS", "Active item states not loaded", {}},
        {"CYCL", "Tile cycling states not loaded", {}},
        {"SDTA", "VASK data segment not loaded", {}},
        {"VASK", "VASK threads not loaded", {}},
        {"AREG", "Active Regions not loaded", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        std::vector<Chunk> file = without(chunks, c.chunk);
        for (const std::string& dependant : c.dependants)
            file = without(file, dependant);
        EXPECT_EQ(failedLoad(fileOf(file)), -1);
        EXPECT_EQ(failure, c.text);
    }
    // Objects that lie in worlds the file lacks are refused, not placed.
    EXPECT_EQ(failedLoad(fileOf(without(chunks, "WRLD"))), 32);
    // So are objects whose chains and spare-actor count name actors the file lacks.
    EXPECT_EQ(failedLoad(fileOf(without(chunks, "ACTR"))), 32);
    EXPECT_EQ(failedLoad(SaveFileBuilder("empty").bytes()), -1);
    EXPECT_EQ(failure, "Globals not loaded");
}

TEST_F(SaveLoadTest, AChunkThatComesTwiceIsRefused) {
    std::vector<Chunk> chunks = chunksOf(save(1));
    chunks.push_back(find(chunks, "FACT"));
    EXPECT_EQ(failedLoad(fileOf(chunks)), 32);
}

// A refused load, whatever refuses it, leaves the clock as it found it:
// running, or paused once by whoever paused it before.
TEST_F(SaveLoadTest, ARefusedLoadLeavesTheClockAsItFoundIt) {
    const std::string file = save(1);
    const struct {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"damaged", file.substr(0, file.size() / 2), 32},
        {"a required chunk missing", fileOf(without(chunksOf(file), "CNTR")), -1},
        {"a chunk before one it needs", fileOf(moved(chunksOf(file), "TIMR", "ACTR")), 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(gameTime.paused());
        EXPECT_EQ(failedLoad(c.file), c.code);
        EXPECT_FALSE(gameTime.paused());
        pauseGameClock();
        EXPECT_EQ(failedLoad(c.file), c.code);
        EXPECT_TRUE(gameTime.paused());
        resumeGameClock();
        EXPECT_FALSE(gameTime.paused());
    }
}

// The store of the game gone goes with the load: the pointer lets go of the
// object it held, so that a press after the load drops or uses nothing of it.
TEST_F(SaveLoadTest, ALoadLetsGoOfTheObjectOnThePointer) {
    save(1);
    mouseInfo.copyObject(GameObject::objectAddress(DemoIds::kPotion), intentHolding, 1);
    readSavedGame(1);
    EXPECT_EQ(mouseInfo.getObject(), nullptr);
    EXPECT_EQ(mouseInfo.getObjectId(), Nothing);
    EXPECT_EQ(mouseInfo.intent, intentPlain);
}

TEST_F(SaveLoadTest, AMissingOptionalChunkLeavesItsModuleAsInANewGame) {
    std::vector<Chunk> chunks = chunksOf(save(1));
    const std::string tallies(384, '\x11');
    const std::string ui("\1\0\2\0", 4);
    for (Chunk& chunk : chunks) {
        if (chunk.name == "FACT")
            chunk.data = tallies;
        if (chunk.name == "UIST")
            chunk.data = ui;
    }
    std::vector<Chunk> again = loadAndSaveAgain(fileOf(chunks));
    EXPECT_EQ(find(again, "FACT").data, tallies);
    EXPECT_EQ(find(again, "UIST").data, ui);

    // The next game's file lacks both: nothing of the previous game stays.
    again = loadAndSaveAgain(fileOf(without(without(chunks, "FACT"), "UIST")));
    EXPECT_EQ(find(again, "FACT").data, std::string(384, '\0'));
    EXPECT_EQ(find(again, "UIST").data, std::string(4, '\0'));
}

TEST_F(SaveLoadTest, AFileCutShortAnywhereIsRefused) {
    // Required chunks close the file, so that a cut between two chunks
    // leaves one of them out. A cut between the chunks of a real save that
    // leaves only optional ones out cannot be told from a shorter save.
    std::vector<Chunk> chunks = moved(moved(chunksOf(save(1)), "AREG"), "GLOB");
    const std::string file = fileOf(chunks);
    std::set<size_t> boundaries;
    for (size_t at = kSaveHeaderSize, i = 0; i < chunks.size(); ++i) {
        boundaries.insert(at);
        at += kChunkHeaderSize + chunks[i].data.size();
    }
    for (size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        const int code = failedLoad(file.substr(0, size));
        EXPECT_EQ(code, boundaries.count(size) ? -1 : 32) << failure;
    }
}

TEST_F(SaveLoadTest, AFailedSaveKeepsThePreviousFile) {
    const std::string first = save(1);
    std::snprintf(settings.saves, sizeof settings.saves, ".\\missing\\");
    try {
        writeSavedGame(1, "test");
        ADD_FAILURE() << "the save succeeded";
    } catch (const GameError& error) {
        EXPECT_EQ(error.code, 33);
        EXPECT_STREQ(error.detail, "Writing saved game");
    }
    EXPECT_EQ(dir.read(slotFile(1)), first);
}

// A file-size limit of the process, with the signal that passing it sends
// ignored, so that a write past it fails as on a full disc; even root is
// held to it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A save in play whose file cannot be written throws nothing: the player's
// message gives the reason, the clock runs again, the engine's buffer keeps
// nothing that would end the run, no temporary file is left and the slot's
// previous save stays whole. A save into another slot then works.
TEST_F(SaveLoadTest, ASaveInPlayThatCannotBeWrittenIsToldAndPlayGoesOn) {
    const std::string first = save(1);
    std::filesystem::create_directory(dir.path() / slotFile(2));
    const struct {
        int16_t slot;
        const char* reason;
        rlim_t limit;
    } cases[] = {{2, "Is a directory", RLIM_INFINITY}, {1, "File too large", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        FlushMessageBuffer();
        std::string failure;
        {
            const FileSizeLimit limit(c.limit);
            failure = writeSavedGameInPlay(c.slot, "test");
        }
        EXPECT_EQ(failure,
                  std::string("A saved game file could not be written\n(") + c.reason + ")");
        EXPECT_FALSE(gameTime.paused());
        EXPECT_STREQ(MessageBufferText(), "");
        char temporary[16];
        std::snprintf(temporary, sizeof temporary, "%3.3d.TMP", c.slot);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / temporary));
    }
    EXPECT_EQ(dir.read(slotFile(1)), first);
    EXPECT_EQ(writeSavedGameInPlay(3, "test"), "");
    EXPECT_EQ(dir.read(slotFile(3)).substr(0, 4), "QZV2");
}

// The tile mode's chunk holds the calendar of the last fight only while a
// fight is noted; a size that disagrees with its flag is refused. Loading
// lets the world step run again.
TEST_F(SaveLoadTest, TheTileModeStateComesBackAsSavedAndADamagedOneIsRefused) {
    std::vector<Chunk> chunks = chunksOf(save(1));
    EXPECT_EQ(find(chunks, "TMST").data, std::string(6, '\0'));
    const std::string fight(
        "\1\0\1\0\1\0"
        "\0\0\2\0\3\0\4\0\4\0\7\0\x2c\1",
        20);
    for (Chunk& chunk : chunks)
        if (chunk.name == "TMST")
            chunk.data = fight;
    worldStepSuspended = 1;
    EXPECT_EQ(find(loadAndSaveAgain(fileOf(chunks)), "TMST").data, fight);
    EXPECT_EQ(worldStepSuspended, 0);
    EXPECT_TRUE(isCombatPaused());
    EXPECT_EQ(lastFightTime.frame, 300);

    for (const std::string& bad :
         {fight.substr(0, 6), fight.substr(0, 19), fight + '\0',
          std::string("\0\0\1\0\1\0", 6) + fight.substr(6), fight.substr(0, 4)}) {
        for (Chunk& chunk : chunks)
            if (chunk.name == "TMST")
                chunk.data = bad;
        EXPECT_EQ(failedLoad(fileOf(chunks)), 32) << bad.size();
    }
}

// What an actor holds in a hand or wears must be an object he holds: a free
// record, a world, an actor or an object lying elsewhere is refused.
TEST_F(SaveLoadTest, AHandOrArmourNamingNoObjectOfTheActorIsRefused) {
    const std::string good = save(1);
    const ObjectID freeRecord = object(ObjectLimbo)->childID;
    ASSERT_NE(freeRecord, Nothing);
    const struct {
        const char* what;
        StoredID Actor::*hand;
        int armour;
        ObjectID held;
    } cases[] = {
        {"the left hand, a free record", &Actor::leftHandObject, -1, freeRecord},
        {"the right hand, a free record", &Actor::rightHandObject, -1, freeRecord},
        {"the right hand, the chest on the ground", &Actor::rightHandObject, -1, kChest},
        {"the left hand, an actor", &Actor::leftHandObject, -1, kOsgarth},
        {"armour, a free record", nullptr, 5, freeRecord},
        {"armour, a world", nullptr, 0, kVillage},
        {"armour, an actor", nullptr, 6, kOsgarth},
    };
    for (const auto& c : cases) {
        dir.write(slotFile(5), good);
        readSavedGame(5);
        if (c.hand)
            actor(kTamrel)->*c.hand = c.held;
        else
            actor(kTamrel)->armorObjects[c.armour] = c.held;
        EXPECT_EQ(failedLoad(savedAsItIs(2)), 32) << c.what;
    }
    // The blade he carries, wielded, and the ring, worn, load.
    dir.write(slotFile(5), good);
    readSavedGame(5);
    actor(kTamrel)->rightHandObject = kBlade;
    actor(kTamrel)->armorObjects[5] = kRing;
    loadAndSaveAgain(save(2));
    // Copies: the actor's record is packed, and the checks bind references.
    const ObjectID wielded = actor(kTamrel)->rightHandObject,
                   worn = actor(kTamrel)->armorObjects[5];
    EXPECT_EQ(wielded, kBlade);
    EXPECT_EQ(worn, kRing);
}

TEST_F(SaveLoadTest, GlobalsOrAPaletteStateOfAnotherSizeAreRefused) {
    const std::vector<Chunk> saved = chunksOf(save(1));
    for (const char* name : {"GLOB", "PALE"}) {
        for (const bool longer : {true, false}) {
            std::vector<Chunk> chunks = saved;
            for (Chunk& chunk : chunks)
                if (chunk.name == name)
                    chunk.data.resize(chunk.data.size() + (longer ? 1 : -1));
            EXPECT_EQ(failedLoad(fileOf(chunks)), 32) << name << (longer ? " longer" : " shorter");
        }
    }
}

// A record held by an actor, lying in a container or placed in a world is in
// play, and the updates, the display and the windows use its prototype: one
// without is refused, an actor as an object. A free record keeps whatever it
// had.
TEST_F(SaveLoadTest, ARecordInPlayWithoutAPrototypeIsRefused) {
    const std::string good = save(1);
    const struct {
        const char* what;
        ObjectID id;
    } cases[] = {{"held by Tamrel", kBlade},
                 {"in the chest", kKey},
                 {"on the ground", kChest},
                 {"a brother, drawn on the panel", kTamrel},
                 {"an actor in the village", kVillager}};
    for (const auto& c : cases) {
        const std::string file = edited(good, [&] { object(c.id)->protoNum = -1; });
        EXPECT_EQ(failedLoad(file), 32) << c.what;
    }
    loadAndSaveAgain(edited(good, [] { object(object(ObjectLimbo)->childID)->protoNum = -1; }));
}

// An object's or actor's own script class answers its script methods, and an
// actor's schedule is run when it has no assignment: each is 0 (none of its
// own) or an entry of the program's export table, the last one included.
// One past the table is refused.
TEST_F(SaveLoadTest, AnExportThatTheProgramLacksIsRefused) {
    const std::string good = save(1);
    const auto last = static_cast<uint16_t>(exportTableEntries());
    const struct {
        const char* what;
        void (*set)(uint16_t);
    } fields[] = {
        {"an object's script class", [](uint16_t n) { object(kBlade)->script = n; }},
        {"an actor's script class", [](uint16_t n) { object(kTamrel)->script = n; }},
        {"an actor's schedule", [](uint16_t n) { actor(kVillager)->schedule = int16_t(n); }},
    };
    for (const auto& field : fields) {
        for (const uint16_t n : {uint16_t(0), last, uint16_t(last + 1)}) {
            SCOPED_TRACE(std::string(field.what) + " " + std::to_string(n));
            const std::string file = edited(good, [&] { field.set(n); });
            if (n > last)
                EXPECT_EQ(failedLoad(file), 32);
            else
                EXPECT_NO_THROW(loadAndSaveAgain(file));
        }
    }
}

// The region update lowers the count of every sector a region leaves, and
// stops on one that no region raised: the regions must cover exactly the
// sectors the counts say, in whichever order the two chunks come.
TEST_F(SaveLoadTest, ActiveRegionsThatDisagreeWithTheSectorCountsAreRefused) {
    updateActiveRegions();
    object(kTamrel)->move({{700, 200, 0}, kVillage});
    updateActiveRegions();
    const std::string good = save(1);
    // The walk took region 0 off the village's last row of sectors.
    ASSERT_EQ(activeRegionList[0].worldID, kVillage);
    ASSERT_LT(activeRegionList[0].regionMax.v, currentWorld->sectorArraySize);
    // The regions' anchors are actors, the objects lie in the worlds: this
    // is the one other order in which the regions come first.
    const auto regionsFirst = [](const std::string& file) {
        return fileOf(moved(moved(chunksOf(file), "ACTR", "WRLD"), "AREG", "WRLD"));
    };
    loadAndSaveAgain(regionsFirst(good));
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"region 0 reaching to v 0x7fff", [] { activeRegionList[0].regionMax.v = 0x7fff; }},
        {"region 0 in no world", [] { activeRegionList[0].worldID = Nothing; }},
        {"a sector counted once too often",
         [] { currentWorld->getSector(0, 0)->activationCount++; }},
    };
    for (const auto& c : cases) {
        const std::string file = edited(good, c.edit);
        EXPECT_EQ(failedLoad(file), 32) << c.what;
        EXPECT_EQ(failedLoad(regionsFirst(file)), 32) << c.what;
    }
}

// The first update of an actor stops on an action counter held for a motion
// it does not make, and on an actor that can act and follows no one; it
// deletes an inactive actor that is dead or temporary, which a brother, whose
// views the panel keeps, must never be.
TEST_F(SaveLoadTest, AnActorTheFirstUpdateWouldStopOnIsRefused) {
    updateActiveRegions();
    const std::string good = save(1);
    ASSERT_TRUE(object(kVillager)->objectFlags & isActivated);
    // A wandering task stack, in the mode `mode`, with an assignment or
    // without.
    const auto wanderIn = [](uint8_t mode, bool assigned) {
        return [=](Actor* a) {
            deleteAssignment(a);
            if (assigned) {
                ASSERT_TRUE(newTetheredWanderAssignment(a, uint16_t(assignmentTimeOfDay() + 200),
                                                        {{400, 200, 0}, {600, 400, 0}}));
            }
            a->mode = mode;
            TaskStack* s = newTaskStack(a, kTaskEvalRate);
            s->setTask(new WanderTask(s));
            setActorTaskStack(a, s);
        };
    };
    const struct {
        const char* what;
        std::function<void(Actor*)> edit;
        bool loads;
        ObjectID who = kVillager;
    } cases[] = {
        {"a counter held, not moving", [](Actor* a) { a->actionCounter = 255; }, false},
        {"a counter held, moving",
         [](Actor* a) {
             a->actionCounter = 255;
             a->objectFlags |= isMoving;
         },
         true},
        {"a counter of 254, not moving", [](Actor* a) { a->actionCounter = 254; }, true},
        {"following no one", [](Actor* a) { a->mode = modeFollowLeader; }, false},
        {"following no one, keeping away", [](Actor* a) { a->mode = modeFollowLeaderAvoidEnemies; },
         false},
        // Unable to act, it re-decides its mode before it acts again.
        {"following no one, inactive",
         [](Actor* a) {
             a->mode = modeFollowLeader;
             a->objectFlags &= ~isActivated;
         },
         true},
        // In the normal mode a task stack is the assignment's.
        {"a task stack in the normal mode, no assignment", wanderIn(modeNormal, false), false},
        {"a task stack in the normal mode, an assignment", wanderIn(modeNormal, true), true},
        {"a task stack keeping away, no assignment", wanderIn(modeAvoidEnemies, false), true},
        {"a brother, inactive and dead",
         [](Actor* a) {
             a->objectFlags &= ~isActivated;
             a->effStats.vitality = 0;
         },
         false, kTamrel},
        {"a brother, inactive and temporary",
         [](Actor* a) {
             a->objectFlags &= ~isActivated;
             a->flags |= actorFlagTemporary;
         },
         false, kTamrel},
        {"a brother, active and dead", [](Actor* a) { a->effStats.vitality = 0; }, true, kTamrel},
        {"a brother, inactive", [](Actor* a) { a->objectFlags &= ~isActivated; }, true, kTamrel},
        {"another actor, inactive and dead",
         [](Actor* a) {
             a->objectFlags &= ~isActivated;
             a->effStats.vitality = 0;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = edited(good, [&] { c.edit(actor(c.who)); });
        if (!c.loads) {
            EXPECT_EQ(failedLoad(file), 32);
            continue;
        }
        loadAndSaveAgain(file);
        EXPECT_NO_THROW(runWorldStep());
    }
}

// The game writes no saved game that it refuses: a game played on under the
// demo's scripts loads again at every stage, and plays on from the load. A
// rock used by Tamrel has started an errand, which laid a rock of the
// script's making; the schedules have given the villagers their
// assignments, and the beast, brought out of the forest, its patrol.
TEST_F(SaveLoadTest, AGamePlayedUnderTheDemosScriptsLoadsAgainAtEveryStage) {
    const int16_t rockProto = object(kRock)->getProtoNum();
    ASSERT_TRUE(GameObject::protoAddress(kRock)->use(kRock, kTamrel));
    object(kBeast)->move({{440, 300, 0}, kVillage});
    qzv2::srand(3);
    for (int stage = 0; stage < 6; ++stage) {
        for (uint32_t tick = 0; tick < 40 * kWorldStepTicks; ++tick) {
            gameTime = gameTime + 1;
            tileModeFrame();
        }
        SCOPED_TRACE(stage);
        ASSERT_NO_THROW(loadAndSaveAgain(save(1)));
    }
    // The rock beside the chest, the far one and the errand's.
    int rocks = 0;
    for (ObjectID id = 0; id < ObjectID(objectCount); ++id)
        rocks += object(id)->IDParent() == kVillage && object(id)->getProtoNum() == rockProto;
    EXPECT_EQ(rocks, 3);
    for (const ObjectID id : {kVillager, kSecondVillager, kBeast})
        EXPECT_NE(actor(id)->getAssignment(), nullptr) << id;
}

// Every id a chunk holds names a record of its field's kind, and every place
// lies on its world's map, checked once the whole file is in: what the game
// would follow into a free or set-aside record, a record of the other kind
// or off the map is refused. The same fields as the game leaves them load,
// play on and load again.
TEST_F(SaveLoadTest, AnIdOfTheWrongKindOrAPlaceOffTheMapIsRefused) {
    updateActiveRegions();
    const std::string good = save(1);
    const ObjectID spare = object(ActorLimbo)->childID;
    ASSERT_TRUE(isActor(spare));
    ASSERT_EQ(object(spare)->getProtoNum(), -1);
    const int16_t size = currentWorld->sizeU;
    const auto moveTo = [](ObjectID id, int16_t u, int16_t v) {
        object(id)->move({{u, v, 0}, kVillage});
    };
    // A move holds a place on the map: a damaged file holds one off it.
    const auto putOffMap = [](ObjectID id, int16_t u, int16_t v) {
        object(id)->location = {u, v, 0};
    };
    const auto throwRock = [] { return MotionTask::throwObject(object(kRock), {0, 0, 8}); };
    const auto walk = [] {
        MotionTask::walkToDirect(actor(kVillager), object(kChest)->getLocation());
        return actorMoveTask(actor(kVillager));
    };
    const auto wander = [] {
        MotionTask::wander(actor(kVillager));
        return actorMoveTask(actor(kVillager));
    };
    // Tamrel lays the blade he carries where `context` says.
    const auto drop = [](ObjectID context) {
        ASSERT_NE(MotionTask::dropObject(actor(kTamrel), object(kBlade),
                                         {object(kTamrel)->getLocation(), context}, 1),
                  nullptr);
    };
    // A mission of Tamrel's, as a script starts it.
    const auto mission = [] { return ActiveMission::newMission(kTamrel, 0); };
    const auto made = [=](ObjectID id) { ASSERT_TRUE(mission()->addObject(id)); };
    const auto knowing = [=](ObjectID id) {
        ActiveMission* m = mission();
        m->pairs[0] = {StoredID(id), 1};
        m->pairCount = 1;
    };
    // A window of the chest, which belongs to a brother or to none.
    const auto chestWindow = [](uint8_t owner) {
        (new ContainerNode(kChest, ContainerNode::physicalType))->owner = owner;
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        bool loads;
    } cases[] = {
        // A brother's disposition is his own player's.
        {"Osgarth neutral", [] { actor(kOsgarth)->disposition = 0; }, false},
        {"Fenwic hostile", [] { actor(kFenwic)->disposition = 1; }, false},
        {"Tamrel with Osgarth's disposition", [] { actor(kTamrel)->disposition = 3; }, false},
        // An opponent is an actor in play: a deleted actor, in limbo, keeps
        // his prototype.
        {"the beast's opponent a free actor", [=] { actor(kBeast)->combatTarget = spare; }, false},
        {"the beast's opponent the villager, deleted",
         [] {
             object(kVillager)->deleteObjectRecursive();
             actor(kBeast)->combatTarget = kVillager;
         },
         false},
        {"the beast's opponent Tamrel", [] { actor(kBeast)->combatTarget = kTamrel; }, true},
        // A follower is a member of the band his leader leads, and a band is
        // named as his own by its leader alone.
        {"the villager following himself", [] { actor(kVillager)->leader = kVillager; }, false},
        {"the villager following the beast", [] { actor(kVillager)->leader = kBeast; }, false},
        {"the villager following Tamrel, outside his band",
         [] { actor(kVillager)->leader = kTamrel; }, false},
        {"the villager naming Tamrel's band as his own",
         [] { actor(kVillager)->followers = actor(kTamrel)->followers; }, false},
        // An id that cannot be none is never 0, which is an object's id.
        {"a timer of owner 0",
         [] {
             object(kChest)->addTimer(1, 10);
             TimerList* list = findTimerList(kChest);
             list->owner = list->first()->owner = Nothing;
         },
         false},
        {"a timer of the chest", [] { object(kChest)->addTimer(1, 10); }, true},
        // An active item is an instance of a map; 0x1FFF is none.
        {"the blade on item 0", [] { object(kBlade)->currentTAG = 0; }, false},
        {"the chest on item 1", [] { object(kChest)->currentTAG = 1; }, false},
        {"the villager on item 2", [] { object(kVillager)->currentTAG = 2; }, false},
        {"Tamrel on item 0x2000", [] { object(kTamrel)->currentTAG = 0x2000; }, false},
        {"Tamrel on the door",
         [] { object(kTamrel)->currentTAG = instanceAt(27, 17, 2)->thisID(); }, true},
        {"Tamrel on no item", [] { object(kTamrel)->currentTAG = NoActiveItem; }, true},
        // A place lies on its world's map, its last row and column included.
        {"the villager at u -32768", [] { object(kVillager)->location.u = -32768; }, false},
        {"the villager at v -1", [=] { putOffMap(kVillager, 300, -1); }, false},
        {"the villager at u = the map's size", [=] { putOffMap(kVillager, size, 300); }, false},
        {"the villager on the map's last column", [=] { moveTo(kVillager, size - 1, 300); }, true},
        {"the villager on the map's first row", [=] { moveTo(kVillager, 300, 0); }, true},
        {"the rock in the village, nowhere",
         [] {
             object(kRock)->location = {-32768, -32768, -32768};
         },
         false},
        {"a walk's next point at u -32768", [=] { walk()->immediateLocation.u = -32768; }, false},
        {"a walk's goal past the map", [=] { walk()->finalTarget.v = size; }, false},
        {"a walk as the game leaves it", [=] { walk(); }, true},
        // A deletion stops the walk: this one goes on in limbo.
        {"a walk of the villager, deleted",
         [=] {
             walk();
             object(kVillager)->unlinkFromParent();
             object(kVillager)->linkIntoParent(ActorLimbo);
             actorLimboCount++;
         },
         false},
        {"a wander's next point on the map's last column",
         [=] {
             wander()->immediateLocation = {int16_t(size - 1), 300, 0};
         },
         true},
        {"a wander's next point at v -32768",
         [=] {
             wander()->immediateLocation = {300, -32768, 0};
         },
         false},
        {"a wander's next point nowhere, as it waits for its path", [=] { wander(); }, true},
        // A motion suits its object, which it flags as moving: a shot moves
        // no actor, a throw anything.
        {"the rock's throw moved onto the villager",
         [=] { throwRock()->object = object(kVillager); }, false},
        {"a shot moved onto the moving villager",
         [=] {
             MotionTask* t = throwRock();
             t->motionType = motionShot;
             t->object = object(kVillager);
             object(kVillager)->objectFlags |= isMoving;
         },
         false},
        {"the rock thrown", [=] { throwRock(); }, true},
        {"the villager thrown",
         [] {
             MotionTask::throwObject(object(kVillager), {0, 0, 8});
         },
         true},
        // A drop lands in a world or in an object or actor in use, never in
        // a limbo record or a free actor.
        {"a drop into the free records' limbo", [=] { drop(ObjectLimbo); }, false},
        {"a drop into the set-aside objects' limbo", [=] { drop(ImportantLimbo); }, false},
        {"a drop into a free actor", [=] { drop(spare); }, false},
        // A mission's end deletes what it made, objects and actors, and takes
        // back what it taught actors; its generator is any record.
        {"a mission that made record 0", [=] { made(Nothing); }, false},
        {"a mission that made the free records' limbo", [=] { made(ObjectLimbo); }, false},
        {"a mission that made the spare actors' limbo", [=] { made(ActorLimbo); }, false},
        {"a mission that made a free actor", [=] { made(spare); }, false},
        {"a mission that taught the chest", [=] { knowing(kChest); }, false},
        {"a mission of a generator past the store",
         [=] { mission()->generator = ObjectID(objectCount); }, false},
        {"a mission that made the rock and taught the villager",
         [=] {
             made(kRock);
             knowing(kVillager);
         },
         true},
        // A container window belongs to one of the three brothers, or to none.
        {"a window of brother 3", [=] { chestWindow(3); }, false},
        {"a window of Fenwic", [=] { chestWindow(2); }, true},
        {"a window of no brother", [=] { chestWindow(ContainerNode::noOwner); }, true},
    };
    expectRefusedOrSavedAgain(good, cases);
}

// A field that names a record of a table by its index carries that kind: the
// first such field of each chunk, set to the first index past its table (a
// brother past the three), is refused as a damaged game with the load's
// error, never followed; the last index of the table loads. A round robin's
// position is read whole, all 32 bits.
TEST_F(SaveLoadTest, AnIndexPastItsTableIsRefused) {
    updateActiveRegions();
    for (int step = 0; step < 8; step++)
        runWorldStep();
    (new ContainerNode(kChest, ContainerNode::physicalType))->owner = 0;
    // A thread of the first export that waits to be woken.
    const ScriptRef entry = lookupExport(1);
    Thread* waiting = newThread();
    constructThread(*waiting, entry.seg, entry.off, ScriptArgs{});
    waitForWakeUp(*waiting);
    const std::string good = save(1);
    std::vector<ChunkField> fields;
    setChunkFieldLog(&fields);
    readSavedGame(1);
    setChunkFieldLog(nullptr);
    const struct {
        const char* chunk;
        FieldKind kind;
        uint32_t value;
        bool loads;
    } cases[] = {
        {"ACTR", FieldKind::BandSlot, numBands, false},
        {"BAND", FieldKind::BandSlot, numBands, false},
        {"TSTK", FieldKind::TaskStackSlot, numTaskStacks, false},
        {"TSTK", FieldKind::TaskSlot, numTasks, false},
        {"TASK", FieldKind::TaskStackSlot, numTaskStacks, false},
        {"VASK", FieldKind::Thread, kThreadCount, false},
        {"CNTR", FieldKind::PlayerSlot, playerActors, false},
        {"UIST", FieldKind::PlayerSlot, playerActors, false},
        {"UIST", FieldKind::PlayerSlot, playerActors - 1, true},
        {"CONT", FieldKind::PlayerSlot, playerActors, false},
        {"MISS", FieldKind::MissionSlot, kMissionCount, false},
        {"GLOB", FieldKind::ObjectSlot, uint32_t(objectCount), false},
        {"GLOB", FieldKind::ObjectSlot, 0x10000, false},
        {"GLOB", FieldKind::ObjectSlot, uint32_t(objectCount - 1), true},
        {"GLOB", FieldKind::ActorSlot, uint32_t(actorCount), false},
        {"GLOB", FieldKind::ActorSlot, uint32_t(actorCount - 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chunk) + " " + fieldKindName(c.kind) + " " +
                     std::to_string(c.value));
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const ChunkField& f) {
            return f.chunk == idOf(c.chunk) && f.kind == c.kind;
        });
        ASSERT_NE(field, fields.end());
        std::vector<Chunk> chunks = chunksOf(good);
        for (Chunk& chunk : chunks)
            if (chunk.name == c.chunk)
                for (uint8_t i = 0; i < field->width; i++)
                    chunk.data[field->offset + i] = char(c.value >> (8 * i));
        if (c.loads)
            EXPECT_NO_THROW(loadAndSaveAgain(fileOf(chunks)));
        else
            EXPECT_EQ(failedLoad(fileOf(chunks)), 32);
    }
}

// A thread that waits for an item's script lock names the item in its wait,
// which may be a tile group as well as an instance: here the house door's
// group, held by another. The game saves and loads the thread as it waits,
// and the scheduler takes the lock for it once it is freed.
TEST_F(SaveLoadTest, AThreadWaitingForAGroupsScriptLockLoadsAndTakesTheLockOnceFreed) {
    const ActiveItemID group = instanceAt(27, 17, 2)->getGroup()->thisID();
    ASSERT_FALSE(isInstanceItem(group));
    const auto lockFlags = [=]() -> uint16_t& {
        return ActiveItem::activeItemAddress(group)->instance.flags;
    };
    lockFlags() |= ActiveItem::kScriptLocked;
    // The villagers' schedule, export entry 3, for the villager.
    const ScriptRef schedule = lookupExport(3);
    ScriptArgs args;
    args.word[3] = int16_t(kVillager);
    Thread* thread = newThread();
    constructThread(*thread, schedule.seg, schedule.off, args);
    lockActiveItem(*thread, group);
    const int16_t id = threadID(thread);

    loadAndSaveAgain(save(1));
    ASSERT_TRUE(isThreadInUse(id));
    EXPECT_EQ(threadAddress(id)->waitKind, kWaitScriptLock);
    EXPECT_EQ(threadAddress(id)->lockItem, group);
    lockFlags() |= ActiveItem::kScriptLocked;
    runThreads();
    EXPECT_NE(threadAddress(id)->flags & kThreadWaiting, 0);
    lockFlags() &= uint16_t(~ActiveItem::kScriptLocked);
    runThreads();
    EXPECT_NE(lockFlags() & ActiveItem::kScriptLocked, 0);
    EXPECT_FALSE(isThreadInUse(id) && (threadAddress(id)->flags & kThreadWaiting) &&
                 threadAddress(id)->waitKind == kWaitScriptLock);
}

// Whatever a load accepts, the game saves and loads again. A rectangle of a
// task, an assignment or a walk lies on its world's map, its maxima left out:
// its first point and its last are places, the first not past the last (a
// go-to-region task walks to its last point, which a maximum of -32768 or -1
// put off the map). Every task is owned once, by a task or at the bottom of
// its stack. A file whose band chunk is empty may still name a leader.
TEST_F(SaveLoadTest, ARectangleOffTheMapATaskNothingOwnsOrAnEmptyBandChunkAreRefused) {
    updateActiveRegions();
    for (int step = 0; step < 8; step++)
        runWorldStep();
    const std::string good = save(1);
    const int16_t size = currentWorld->sizeU;
    const auto bottom = [](ObjectID id) {
        return getTaskAddress(actorTaskStack(actor(id))->stackBottomID);
    };
    const auto tether = [=] { return static_cast<TetheredWanderTask*>(bottom(kVillager)); };
    ASSERT_EQ(tether()->getType(), tetheredWanderTask);
    ASSERT_EQ(bottom(kOsgarth)->getType(), bandTask);
    const auto gotoRegion = [=] {
        TetheredWanderTask* t = tether();
        auto* g = new GotoRegionTask(t->stack, t->minU, t->minV, t->maxU, t->maxV);
        t->gotoTether = getTaskID(g);
        return g;
    };
    const auto assigned = [] {
        return static_cast<TetheredWanderAssignment*>(actor(kVillager)->getAssignment());
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        bool loads;
    } cases[] = {
        {"a tether reaching to u -32768", [=] { tether()->maxU = -32768; }, false},
        {"a tether reaching to v -1", [=] { tether()->maxV = -1; }, false},
        {"a tether with no column", [=] { tether()->maxU = tether()->minU; }, false},
        {"a tether from u = the map's size", [=] { tether()->minU = size; }, false},
        {"a tether to the map's last column", [=] { tether()->maxU = size; }, true},
        {"a tether of the map's first row alone",
         [=] {
             tether()->minV = 0;
             tether()->maxV = 1;
         },
         true},
        {"a way back to the tether reaching to u -1", [=] { gotoRegion()->regionMaxU = -1; },
         false},
        {"a way back to the tether", [=] { gotoRegion(); }, true},
        {"an assigned tether reaching to v -32768", [=] { assigned()->maxV = -32768; }, false},
        {"an assigned tether to the map's last row", [=] { assigned()->maxV = size; }, true},
        {"a tethered walk's tether past the map",
         [=] {
             MotionTask::tetheredWander(actor(kVillager), {{0, 0, 0}, {int16_t(size + 1), 9, 0}});
         },
         false},
        {"a tethered walk",
         [] {
             MotionTask::tetheredWander(actor(kVillager), {{0, 0, 0}, {9, 9, 0}});
         },
         true},
        {"Osgarth's band task at no stack's bottom",
         [=] { actorTaskStack(actor(kOsgarth))->stackBottomID = NoTask; }, false},
        {"an attend task that Osgarth's band task does not keep",
         [=] { newAttendTask(bottom(kOsgarth)->stack, object(kTamrel)); }, false},
        {"an attend task that Osgarth's band task keeps",
         [=] {
             static_cast<BandTask*>(bottom(kOsgarth))->attend =
                 getTaskID(newAttendTask(bottom(kOsgarth)->stack, object(kTamrel)));
         },
         true},
        {"Osgarth's band task keeping a task past the pool",
         [=] { static_cast<BandTask*>(bottom(kOsgarth))->attend = numTasks; }, false},
        {"an attend task of Fenwic's stack that Osgarth's band task keeps",
         [=] {
             static_cast<BandTask*>(bottom(kOsgarth))->attend =
                 getTaskID(newAttendTask(bottom(kFenwic)->stack, object(kTamrel)));
         },
         false},
    };
    expectRefusedOrSavedAgain(good, cases);

    // The brothers follow Tamrel: an empty band chunk, which leaves his band
    // out, is refused; disbanded, they load with it.
    const auto emptyBands = [](const std::string& file) {
        std::vector<Chunk> chunks = chunksOf(file);
        for (Chunk& chunk : chunks)
            if (chunk.name == "BAND")
                chunk.data.clear();
        return fileOf(chunks);
    };
    EXPECT_EQ(failedLoad(emptyBands(good)), 32);
    loadAndSaveAgain(emptyBands(edited(good, [] {
        actor(kOsgarth)->disband();
        actor(kFenwic)->disband();
    })));
    for (int step = 0; step < 8; step++)
        EXPECT_NO_THROW(runWorldStep());
    EXPECT_NO_THROW(loadAndSaveAgain(save(3)));
}

// The places the game derives from an actor's own, a band member's spot
// beside his leader and the walk there, stay on the map while the leader
// stands on its first or last row or column, or below the ground: the game
// loads what it saved of him there.
TEST_F(SaveLoadTest, PlacesDerivedAtTheMapsEdgeLoadAgain) {
    updateActiveRegions();
    const std::string good = save(1);
    const TilePoint at = object(kTamrel)->getLocation();
    const int16_t lastU = int16_t(currentWorld->sizeU - 1);
    const int16_t lastV = int16_t(currentWorld->sizeV - 1);
    const struct {
        const char* what;
        TilePoint place;
    } cases[] = {
        {"the leader on the map's first column", {0, at.v, at.z}},
        {"the leader on the map's last column", {lastU, at.v, at.z}},
        {"the leader on the map's first row", {at.u, 0, at.z}},
        {"the leader on the map's last row", {at.u, lastV, at.z}},
        {"the leader in the map's first corner", {0, 0, at.z}},
        {"the leader below the ground", {at.u, at.v, -16}},
        {"the leader at the lowest height", {at.u, at.v, -32768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(slotFile(5), good);
        readSavedGame(5);
        object(kTamrel)->move({c.place, kVillage});
        for (uint32_t tick = 0; tick < 8 * kWorldStepTicks; ++tick) {
            gameTime = gameTime + 1;
            tileModeFrame();
        }
        EXPECT_NO_THROW(loadAndSaveAgain(save(6)));
    }
}

// Orders aimed past the map's edge, walks started 0 to 4 units from it (each
// walk's start moves a stuck walker onto free ground), a path through the
// tiles past it and a wander's rise out of deep water (its height kept as a
// place) leave every place on the map: what the game saves of them loads,
// plays and loads again.
TEST_F(SaveLoadTest, OrdersPastTheMapsEdgeLoadAgain) {
    updateActiveRegions();
    const std::string good = save(1);
    const int16_t sizeU = currentWorld->sizeU, sizeV = currentWorld->sizeV;
    const auto walkFrom = [](ObjectID id, TilePoint from) {
        return [id, from] {
            object(id)->move({from, kVillage});
            MotionTask::walkTo(actor(id), {300, 300, 0});
        };
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        bool loads;
    } cases[] = {
        {"a walk past the first row",
         [] {
             MotionTask::walkTo(actor(kTamrel), {260, -20, 0});
         },
         true},
        {"a straight walk past the last column",
         [&] {
             MotionTask::walkToDirect(actor(kVillager), {int16_t(sizeU + 40), 300, 0});
         },
         true},
        {"a walk's new target past the last row",
         [&] {
             MotionTask::walkTo(actor(kTamrel), {300, 300, 0});
             actorMoveTask(actor(kTamrel))->changeTarget({300, int16_t(sizeV + 3), 0});
         },
         true},
        {"a rock moved past the first column",
         [] {
             object(kRock)->moveWithinParent({-30, 300, 0});
         },
         true},
        {"Tamrel walking from u 0", walkFrom(kTamrel, {0, 300, 0}), true},
        {"Tamrel walking from u 1", walkFrom(kTamrel, {1, 300, 0}), true},
        {"Tamrel walking from u 2", walkFrom(kTamrel, {2, 300, 0}), true},
        {"Tamrel walking from u 4", walkFrom(kTamrel, {4, 300, 0}), true},
        {"the villager walking from v 0", walkFrom(kVillager, {300, 0, 0}), true},
        {"the villager walking from v 1", walkFrom(kVillager, {300, 1, 0}), true},
        {"the villager walking from v 2", walkFrom(kVillager, {300, 2, 0}), true},
        {"the villager walking from v 4", walkFrom(kVillager, {300, 4, 0}), true},
        {"a path through the row past the first",
         [] {
             MotionTask::walkTo(actor(kTamrel), {300, 300, 0});
             const TilePoint path[] = {{408, -8, 0}, {300, 300, 0}};
             deliverPath(actorMoveTask(actor(kTamrel)), path, 2, true);
         },
         true},
        {"a wanderer rising out of deep water",
         [] {
             MotionTask::wander(actor(kVillager));
             object(kVillager)->move({{300, 300, -16}, kVillage});
             actorMoveTask(actor(kVillager))->flags |= motionSubmerged;
         },
         true},
        // The cells past the edge read as metatile 1 (the house's first row
        // is of another): the search finds places there.
        {"a hunt for metatile 1 from the house's first row",
         [] {
             const auto* house = static_cast<GameWorld*>(object(kVillage + 1));
             Actor* hunter = newActor(0, 0, 0, 0, 0, 0, 0);
             ASSERT_NE(hunter, nullptr);
             hunter->move({{200, 4, 0}, kVillage + 1});
             // A stack without an assignment is a fighter's.
             hunter->setMode(modeAttack);
             TaskStack* stack = newTaskStack(hunter, kTaskEvalRate);
             setActorTaskStack(hunter, stack);
             Task* hunt =
                 newHuntToBeNearLocationTask(stack, SpecificMetaTileTarget({house->mapNum, 1}), 10);
             stack->setTask(hunt);
             hunt->update();
         },
         true},
        // A route of the world's data, its first waypoint past the map.
        {"a patrol's waypoint past the map's last column",
         [&] {
             const PatrolRouteList* routes = patrolRoutesOf(0);
             ASSERT_NE(routes, nullptr);
             uint8_t* first = routes->routeData + routes->offsets[0] + 2;
             const uint8_t saved[2] = {first[0], first[1]};
             const int16_t pastTheMap = int16_t(sizeU + 100);
             first[0] = uint8_t(pastTheMap);
             first[1] = uint8_t(pastTheMap >> 8);
             Actor* patrol = newActor(0, 0, 0, 0, 0, 0, 0);
             ASSERT_NE(patrol, nullptr);
             patrol->move({{300, 300, 0}, kVillage});
             patrol->setMode(modeAttack);
             TaskStack* stack = newTaskStack(patrol, kTaskEvalRate);
             setActorTaskStack(patrol, stack);
             Task* task = newFollowPatrolRouteTask(stack, PatrolRouteIterator(0, 0, 0, 0), -1);
             stack->setTask(task);
             task->update();
             std::copy(saved, saved + 2, first);
         },
         true},
        {"a skill dropped past the map's first row",
         [] {
             castSpellAtLocation(kTamrel, {{300, -40, 0}, kVillage}, kFlameBurst);
         },
         true},
        {"a cast at an item whose tile lies past the map",
         [&] {
             ActiveItem* door = instanceAt(27, 17, 2);
             door->instance.u = int16_t(sizeU / 16 + 2);
             castSpellAtTAG(kTamrel, door->thisID(), kFlameBurst);
             door->instance.u = 27;
         },
         true},
    };
    expectRefusedOrSavedAgain(good, cases);
}

// The writers that stored what the load refuses, all in one game: a hunt's
// place found past the house's first row, a skill dropped past the map, a
// patrol's waypoint and a cast at an item, both of the world's data past
// the map, a drop landing in a chest deleted meanwhile and a mission whose
// generator is deleted. The save holds no field (before the writers were
// mended it held one of each, or named the deleted records) and loads.
// Then places kept across a change of world: the villager walking toward
// (900, 900) and Osgarth, whose spell burns in the village, moved into the
// house (a map 512 wide); the save holds no field (the spell's point lies
// in the spell's world, not the caster's) and loads.
TEST_F(SaveLoadTest, AGameOfEveryWriterOnceAtFaultLoads) {
    updateActiveRegions();
    const int16_t sizeU = currentWorld->sizeU;
    const auto* house = static_cast<GameWorld*>(object(kVillage + 1));
    // A fighter, whose stack needs no assignment, set to `task`.
    const auto fighter = [](TilePoint at, ObjectID world, auto task) {
        Actor* a = newActor(0, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(a, nullptr);
        a->move({at, world});
        a->setMode(modeAttack);
        TaskStack* stack = newTaskStack(a, kTaskEvalRate);
        setActorTaskStack(a, stack);
        Task* t = task(stack);
        stack->setTask(t);
        t->update();
    };
    fighter({200, 4, 0}, kVillage + 1, [&](TaskStack* stack) {
        return newHuntToBeNearLocationTask(stack, SpecificMetaTileTarget({house->mapNum, 1}), 10);
    });
    castSpellAtLocation(kTamrel, {{300, -40, 0}, kVillage}, kFlameBurst);
    ASSERT_NE(actorMoveTask(actor(kTamrel)), nullptr);
    const PatrolRouteList* routes = patrolRoutesOf(0);
    ASSERT_NE(routes, nullptr);
    uint8_t* waypoint = routes->routeData + routes->offsets[0] + 2;
    const uint8_t saved[2] = {waypoint[0], waypoint[1]};
    waypoint[0] = uint8_t(sizeU + 100);
    waypoint[1] = uint8_t((sizeU + 100) >> 8);
    fighter({300, 300, 0}, kVillage, [](TaskStack* stack) {
        return newFollowPatrolRouteTask(stack, PatrolRouteIterator(0, 0, 0, 0), -1);
    });
    std::copy(saved, saved + 2, waypoint);
    ActiveItem* door = instanceAt(27, 17, 2);
    door->instance.u = int16_t(sizeU / 16 + 2);
    castSpellAtTAG(kFenwic, door->thisID(), kFlameBurst);
    door->instance.u = 27;
    ASSERT_NE(actorMoveTask(actor(kFenwic)), nullptr);
    ASSERT_NE(MotionTask::dropObject(actor(kOsgarth), object(kKey), {{0, 0, 0}, kChest}, 1),
              nullptr);
    ASSERT_NE(ActiveMission::newMission(kFarRock, 1), nullptr);
    object(kFarRock)->deleteObjectRecursive();
    object(kChest)->deleteObjectRecursive();
    EXPECT_NO_THROW(loadAndSaveAgain(save(1)));

    MotionTask::walkToDirect(actor(kVillager), {900, 900, 0});
    object(kVillager)->move({{200, 200, 0}, kVillage + 1});
    const auto burning = [] {
        for (uint16_t i = 0; i < activeSpells.count; i++)
            if (activeSpells.get(i)->caster == kOsgarth)
                return true;
        return false;
    };
    castSpellAtLocation(kOsgarth, {{600, 600, 0}, kVillage}, kFlameBurst);
    for (int tick = 0; tick < 400 && !burning(); tick++) {
        gameTime = gameTime + 1;
        tileModeFrame();
    }
    ASSERT_TRUE(burning());
    object(kOsgarth)->move({{200, 220, 0}, kVillage + 1});
    EXPECT_NO_THROW(loadAndSaveAgain(save(1)));
}

// A task stack works for an actor in play: one given a free actor record is
// refused, as is one given a record that is no actor. Without its tasks and
// its bottom, the stack as saved loads.
TEST_F(SaveLoadTest, ATaskStackOfAnActorOutOfPlayIsRefused) {
    updateActiveRegions();
    for (int step = 0; step < 8; step++)
        runWorldStep();
    std::vector<Chunk> chunks = without(chunksOf(save(1)), "TASK");
    const ObjectID spare = object(ActorLimbo)->childID;
    Chunk& stacks = *std::find_if(chunks.begin(), chunks.end(),
                                  [](const Chunk& c) { return c.name == "TSTK"; });
    ASSERT_GE(stacks.data.size(), 12u) << "no task stack to move";
    // After the count and the stack id: the bottom task, then the actor.
    stacks.data[4] = stacks.data[5] = char(0xFF);
    loadAndSaveAgain(fileOf(chunks));
    for (const ObjectID id : {spare, kChest}) {
        stacks.data[6] = char(id & 0xFF);
        stacks.data[7] = char(id >> 8);
        EXPECT_EQ(failedLoad(fileOf(chunks)), 32) << id;
    }
}

// An object record whose parent is exactly the last limbo record may lack a
// prototype (set aside, or free); the record after it is one in play.
TEST_F(SaveLoadTest, APrototypeMayLackOnTheLimboChainsAlone) {
    GameObject record;
    record.protoNum = -1;
    for (const ObjectID parent : {Nothing, ObjectLimbo, ActorLimbo, ImportantLimbo}) {
        record.parentID = parent;
        EXPECT_TRUE(prototypeIsSound(record, 10)) << parent;
    }
    for (const ObjectID parent : {ObjectID(ImportantLimbo + 1), kVillage, kTamrel}) {
        record.parentID = parent;
        EXPECT_FALSE(prototypeIsSound(record, 10)) << parent;
    }
    record.parentID = ImportantLimbo + 1;
    record.protoNum = 9;
    EXPECT_TRUE(prototypeIsSound(record, 10));
    record.protoNum = 10;
    EXPECT_FALSE(prototypeIsSound(record, 10));
}

// A damaged file is told as one, with no reason line: the error number left
// over from an earlier call names none. A file the system could not read
// gives the system's reason.
TEST_F(SaveLoadTest, ARefusalGivesTheSystemsReasonOnlyWhenASystemCallFailed) {
    std::vector<Chunk> chunks = chunksOf(save(1));
    chunks.push_back(find(chunks, "FACT"));
    setLibraryErrorNumber(ENOENT);
    EXPECT_EQ(failedLoad(fileOf(chunks)), 32);
    EXPECT_EQ(shown, "A saved game file could not be read\n");
    setLibraryErrorNumber(ENOENT);
    EXPECT_EQ(failedLoad(save(1).substr(0, 100)), 32);
    EXPECT_EQ(shown, "A saved game file could not be read\n");

    std::filesystem::create_directory(dir.path() / slotFile(7));
    const struct {
        int16_t slot;
        const char* reason;
    } cases[] = {{7, "Is a directory"}, {8, "No such file or directory"}};
    for (const auto& c : cases) {
        setLibraryErrorNumber(0);
        EXPECT_EQ(failedRead(c.slot), 32);
        EXPECT_EQ(shown, std::string("A saved game file could not be read\n(") + c.reason + ")\n");
    }
}

}  // namespace
