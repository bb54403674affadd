// fuzzseeds <folder>: writes the first corpus of every fuzz target into
// <folder>/<target>, from the demo world and the examples kept in
// tests/fuzz/seeds/<target>: the demo's resource files and settings, saved
// games of its new game and of play (time run on, a brother enchanted,
// sensors that find what they seek, a spell in flight and burning), and
// their chunks in each target's framing, its actors with assignments, task
// stacks and tasks of the probe task and of the built task types (the band,
// patrol and attend tasks among them), a saved thread of the script-thread
// target's program, every script source, as text, as a group and as the
// interpreter target's code, the tile art source and its pictures, the
// world sources as one, a short XMIDI sequence, short voice streams of each
// version and predictor, the resources and chunks of the world readers'
// sample world, sprite sets of the demo's shapes with a pose list and
// schemes, two speech lines, weapon effect records, a call of every
// built-in, those of missions on missions made first, and the demo's
// walkthrough as a player's actions.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "actors/assignments/assignment.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/resources/resources.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "magic/effects.h"
#include "magic/enchant.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "objects/neighbours/magic.h"
#include "screens/panel/controlpanel.h"
#include "script/builtins.h"
#include "script/scriptstate.h"
#include "script/threads.h"
#include "tests/fuzz/tilefuzz.h"
#include "tests/fuzz/vaskprogram.h"
#include "tests/support/core/core_state.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/demo/game_start.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/demo/played_actions.h"
#include "tests/support/script/builtin_program.h"
#include "tests/support/world/tilepictures.h"
#include "tools/lib/art/figureart.h"
#include "tools/lib/art/spriteart.h"
#include "tools/lib/scripts/scriptasm.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/xmidiwriter.h"
#include "tools/lib/toolheap.h"
#include "world/display/dispnode.h"
#include "world/map/tileresources.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/view/tilemode.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void ignoreText(const char*) {}

void writeSeed(const fs::path& folder, const std::string& target, const std::string& name,
               const Bytes& bytes) {
    fs::create_directories(folder / target);
    std::ofstream out(folder / target / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The chunks of a saved game by name.
std::map<std::string, Bytes> chunksOf(const std::string& file) {
    std::map<std::string, Bytes> chunks;
    SaveGameReader reader(file);
    uint32_t id, size;
    for (bool more = reader.seekFirstChunk(id, size); more; more = reader.seekNextChunk(id, size)) {
        Bytes data(size);
        reader.read(data.data(), size);
        chunks[std::string(reinterpret_cast<const char*>(&id), 4)] = data;
    }
    return chunks;
}

// TSTK and TASK for the task target's three actors, behind the two bytes
// that split them: stack 1 of actor 0 runs task 0, which owns task 2;
// stack 0 of actor 2 has no task. A task record: id, type, stack, the
// probe's value and sub-task.
Bytes stacksAndTasks() {
    const int16_t stacks[] = {2, 1, 0, int16_t(0x8000), 3, 10, 0, -1, int16_t(0x8002), 1, 1};
    const int16_t tasks[] = {2, 0, 0, 1, 7, 2, 2, 0, 1, 8, -1};
    Bytes out = {sizeof stacks, 0};
    for (int16_t w : stacks)
        out.insert(out.end(), {uint8_t(w), uint8_t(uint16_t(w) >> 8)});
    for (int16_t w : tasks)
        out.insert(out.end(), {uint8_t(w), uint8_t(uint16_t(w) >> 8)});
    return out;
}

// TSTK and TASK as above with a patrol, a band and an attend task: stack 0
// of actor 0 patrols (task 0, pausing), stack 1 of actor 1 follows its
// leader (task 1) and attends actor 0 (task 2).
Bytes bandPatrolAndAttend() {
    Bytes out = {22, 0};
    auto words = [&out](std::initializer_list<int16_t> ws) {
        for (int16_t w : ws)
            out.insert(out.end(), {uint8_t(w), uint8_t(uint16_t(w) >> 8)});
    };
    words({2, 0, 0, int16_t(0x8000), 3, 10, 1, 1, int16_t(0x8001), 1, 1});
    words({3, 0, 16, 0, -1, 0, 1});
    out.insert(out.end(), {0, 4});
    words({-1, 1, 5});
    words({1, 14, 1});
    out.push_back(0);
    words({2, 10, 10, 0});
    out.push_back(1);
    words({2, 17, 1, int16_t(0x8000)});
    return out;
}

// The same stacks with tasks of the built types, in their archives' words
// (w) and bytes (b): stack 1 hunts to be near actor 1, walking there (task
// 1, which wanders with probe task 3) and walking away from it (task 2, with
// task 4); stack 2 of actor 1 wanders tethered and walks back to its tether
// (tasks 5, 6), and stack 0 hunts to kill actors of a property (task 7).
Bytes stacksAndTaskTypes() {
    const int16_t stacks[] = {3, 1, 0, int16_t(0x8000), 3, 10, 0, 7, int16_t(0x8002), 1,
                              1, 2, 5, int16_t(0x8001), 1, 1};
    struct Field {
        char kind;
        int16_t value;
    };
    const std::vector<Field> tasks = {
        {'w', 8},
        {'w', 0},
        {'w', 11},
        {'w', 1},
        {'b', 2},
        {'w', 1},
        {'b', 1},
        {'w', int16_t(0x8001)},
        {'w', 7},
        {'w', int16_t(0x8001)},
        {'w', 2},
        {'w', 16},
        {'b', 3},
        {'w', 1},
        {'w', 5},
        {'w', 1},
        {'w', 3},
        {'w', 0},
        {'w', 10},
        {'w', 20},
        {'w', 0},
        {'w', 0},
        {'b', 0},
        {'w', 30},
        {'w', 20},
        {'w', 0},
        {'w', int16_t(0x8001)},
        {'w', 2},
        {'w', 6},
        {'w', 1},
        {'w', 4},
        {'b', 1},
        {'w', int16_t(0x8001)},
        {'w', 3},
        {'w', 0},
        {'w', 1},
        {'w', 7},
        {'w', -1},
        {'w', 4},
        {'w', 2},
        {'w', 1},
        {'w', -1},
        {'w', 1},
        {'w', 40},
        {'w', 50},
        {'w', 0},
        {'b', 0},
        {'w', 5},
        {'w', 1},
        {'w', 2},
        {'w', 0},
        {'w', 9},
        {'w', 100},
        {'w', 100},
        {'w', 200},
        {'w', 200},
        {'w', 6},
        {'w', 6},
        {'w', 3},
        {'w', 2},
        {'w', -1},
        {'w', 0},
        {'w', 100},
        {'w', 100},
        {'w', 200},
        {'w', 200},
        {'w', 7},
        {'w', 12},
        {'w', 0},
        {'b', 0},
        {'b', 0},
        {'w', 0},
        {'w', 8},
        {'w', 3},
        {'b', 0},
        {'b', 10},
        {'b', 1},
    };
    Bytes out = {sizeof stacks, 0};
    for (int16_t w : stacks)
        out.insert(out.end(), {uint8_t(w), uint8_t(uint16_t(w) >> 8)});
    for (const Field& f : tasks) {
        out.push_back(uint8_t(f.value));
        if (f.kind == 'w')
            out.push_back(uint8_t(uint16_t(f.value) >> 8));
    }
    return out;
}

// A SENS chunk for the sensor target's stores: the lists of object 10 and
// actor 0, and a sensor of each type (count, type, owner, id, range, datum).
Bytes sensorsOfEveryType() {
    const uint16_t words[] = {
        2, 6, 10, 0x8000, 5, 0, 10,     1, 0, 3,  1, 0x8000, 2, 0, 11, 2,      2, 10, 3, 200,
        5, 3, 3,  0x8000, 4, 0, 0x8001, 4, 4, 10, 5, 300,    2, 5, 5,  0x8000, 6, 0,  3};
    Bytes bytes;
    for (uint16_t word : words) {
        bytes.push_back(static_cast<uint8_t>(word));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    return bytes;
}

// A MOTN chunk for the motion target's stores: a walk of actor 0 with two
// waypoints ahead, a swing of actor 1 at object 10, a shield parry of actor 2
// against actor 0 with object 11, and a shot of object 12 at actor 0.
Bytes motionsOfSeveralKinds() {
    const std::vector<std::vector<uint8_t>> tasks = {
        {4,   4, 0xFF, 0xFF, 9, 0,  0x00, 0x80,  // walk: type, resume, thread, flags, actor 0
         100, 0, 100,  0,    0, 0,  200,  0,    150, 0, 0, 0,  // immediate and final points
         1,   0, 0,    2,    0, 12, 0,                         // direction, index, count, run delay
         120, 0, 110,  0,    0, 0,  200,  0,    150, 0, 0, 0},  // two waypoints
        {25, 0, 0xFF, 0xFF, 8, 0, 0x01, 0x80, 3, 0, 10, 0, 5, 0},
        {32, 0, 0xFF, 0xFF, 8, 0, 0x02, 0x80, 2, 0x00, 0x80, 11, 0, 1, 2, 0, 1},
        {2,  0, 0xFF, 0xFF, 8, 0, 12, 0, 4, 0, 0,    0,    1,    0,
         20, 0, 3,    0,    2, 0, 0,  0, 0, 0, 0x00, 0x80, 0x01, 0x80},
    };
    Bytes bytes = {static_cast<uint8_t>(tasks.size()), 0};
    for (const std::vector<uint8_t>& task : tasks)
        bytes.insert(bytes.end(), task.begin(), task.end());
    return bytes;
}

// Chunk SPCH with an active line of the first villager, voiced, with two
// choices, and a pending line of the centre actor.
Bytes twoSpeechLines() {
    Bytes chunk = {2, 0};
    auto word = [&](uint16_t w) {
        chunk.push_back(static_cast<uint8_t>(w));
        chunk.push_back(static_cast<uint8_t>(w >> 8));
    };
    auto line = [&](const std::string& text, uint16_t speaker, uint16_t flags, bool voiced) {
        word(voiced ? 1 : 0);
        word(static_cast<uint16_t>(text.size()));
        for (uint16_t w :
             std::initializer_list<uint16_t>{0, 0, 0, 0, 13, 24, speaker, 0xFFFF, flags})
            word(w);
        if (voiced)
            chunk.insert(chunk.end(), {'A', '0', '0', '1'});
        chunk.insert(chunk.end(), text.begin(), text.end());
    };
    line("Hail.@Who are you?@Farewell.", DemoIds::kVillager, 0x06, true);
    line("Not yet", DemoIds::kTamrel, 0x10, false);
    return chunk;
}

// One world step of the map view's display, which steps the spells.
void stepTheSpells() {
    buildDisplayList();
    updateDisplayList(2);
}

// Plays the game on for a number of world steps with the clock running, as
// the map view's frames run them: the actors' tasks follow every fourth.
void playOn(int steps) {
    for (int step = 1; step <= steps; step++) {
        gameTime = uint32_t(gameTime) + kWorldStepTicks + 1;
        runWorldStep();
        if (step % 4 == 0)
            updateActorTasks();
    }
}

// A game in play, saved twice: with Tamrel's panel open, as a player who
// casts has it, a node of Osgarth's mind, a timer of the chest's set as a
// script sets one, a resistance on Tamrel that the enchantment indicator
// shows, and sensors of the villager and the beast that find the brothers
// and Tamrel, the game plays on for a few seconds; then Tamrel throws his
// flame burst at the beast as a script throws it. Slot 3 holds it in
// flight, slot 4 burning where it landed.
void writeSpellGames() {
    indivViewActive = 1;
    indivBrother = 0;
    openMindContainer(1, 0, 1);
    GameObject::objectAddress(DemoIds::kChest)->addTimer(1, 100);
    makeEnchantment(DemoIds::kTamrel, makeEnchantmentWord(effectResistance, 1, 1), 2000);
    GameObject::objectAddress(DemoIds::kVillager)->addProtagonistSensor(1, 2000);
    GameObject::objectAddress(DemoIds::kBeast)->addSpecificActorSensor(2, 2000, DemoIds::kTamrel);
    playOn(40);
    castSpellAtLocation(DemoIds::kTamrel, actorAddress(DemoIds::kBeast)->getWorldLocation(),
                        DemoIds::kFlameBurst);
    for (int frame = 0; frame < 50 && activeSpells.count == 0; frame++)
        updateMotionTasks();
    stepTheSpells();
    if (activeSpells.count != 1)
        throw std::runtime_error("the flame burst is not in flight");
    writeSavedGame(3, "in flight");
    for (int step = 0; step < 100 && activeSpells.count == 1 && activeSpells.get(0)->phase == 0;
         step++)
        stepTheSpells();
    if (activeSpells.count != 1 || activeSpells.get(0)->phase == 0)
        throw std::runtime_error("the flame burst does not burn");
    writeSavedGame(4, "burning");
}

// A chunk behind the byte that picks its reader in a target of several.
Bytes picked(uint8_t pick, const Bytes& chunk) {
    Bytes input = {pick};
    input.insert(input.end(), chunk.begin(), chunk.end());
    return input;
}

// A VASK chunk holding a thread of the script-thread target's program, made
// and saved as the game makes and saves one: started at the top of its code
// segment, so that the scheduler runs it after its load.
Bytes savedThread() {
    const ToolHeap heap{4u << 20};
    writeVaskProgram("SCRIPTS.HRS");
    ResourceFile file("SCRIPTS.HRS", ".\\", "thread seed");
    scriptResFile = &file;
    initScripts();
    Thread* thread = newThread();
    constructThread(*thread, kVaskCodeSegment, kVaskEntry, ScriptArgs{});
    {
        SaveGameWriter writer(9, "thread");
        saveThreads(writer);
        writer.commit();
    }
    termScripts();
    scriptResFile = nullptr;
    return chunksOf(saveFileName(9))["VASK"];
}

// A new game of the demo world and games in play, saved, and their chunks
// for the targets that read one or two of them.
void writeSaveSeeds(const fs::path& out) {
    const fs::path work = fs::temp_directory_path() / "qzv2-fuzzseeds";
    fs::create_directories(work);
    const fs::path back = fs::current_path();
    fs::current_path(work);
    {
        resetCoreState();
        StartedUpToNewGame game;
        // No folder before the slot's name, so that the file opens as named.
        settings.saves[0] = '\0';
        startNewGameState();
        writeSavedGame(1, "seed");
        // A second game whose villagers and beast have assignments.
        newPatrolRouteAssignment(actorAddress(DemoIds::kVillager), 3750, 0, 0, 1, -1);
        newStayNearLocationAssignment(actorAddress(DemoIds::kSecondVillager), 0,
                                      LocationTarget({1, 2, 3}), 30);
        newHuntToKillAssignment(actorAddress(DemoIds::kBeast), 0,
                                SpecificActorTarget(DemoIds::kTamrel), true, true);
        writeSavedGame(2, "assigned");
        clearGameState();
        startNewGameState();
        writeSpellGames();
        clearGameState();
    }
    writeSeed(out, "vask_fuzz", "thread", savedThread());
    const std::string save = saveFileName(1);
    writeSeed(out, "savegame_fuzz", "newgame.sav", fileBytes(save));
    writeSeed(out, "savefile_fuzz", "newgame.sav", fileBytes(save));
    std::map<std::string, Bytes> chunks = chunksOf(save);
    const Bytes assigned = chunksOf(saveFileName(2))["ACTR"];
    std::map<std::string, Bytes> inFlight = chunksOf(saveFileName(3));
    std::map<std::string, Bytes> burning = chunksOf(saveFileName(4));
    writeSeed(out, "savegame_fuzz", "inflight.sav", fileBytes(saveFileName(3)));
    writeSeed(out, "savegame_fuzz", "burning.sav", fileBytes(saveFileName(4)));
    fs::current_path(back);
    fs::remove_all(work);

    const Bytes& world = chunks["WRLD"];
    Bytes worlds = {static_cast<uint8_t>(world.size()), static_cast<uint8_t>(world.size() >> 8)};
    worlds.insert(worlds.end(), world.begin(), world.end());
    worlds.insert(worlds.end(), chunks["OBJS"].begin(), chunks["OBJS"].end());
    writeSeed(out, "objchunk_fuzz", "newgame", worlds);
    for (const auto& [name, pick] : {std::pair{"TIMR", 0}, std::pair{"AREG", 1}})
        writeSeed(out, "timerchunk_fuzz", name, picked(uint8_t(pick), chunks[name]));
    writeSeed(out, "timerchunk_fuzz", "chesttimer", picked(0, inFlight["TIMR"]));
    writeSeed(out, "sensorchunk_fuzz", "newgame", chunks["SENS"]);
    writeSeed(out, "sensorchunk_fuzz", "everytype", sensorsOfEveryType());
    writeSeed(out, "motionchunk_fuzz", "newgame", chunks["MOTN"]);
    writeSeed(out, "motionchunk_fuzz", "severalkinds", motionsOfSeveralKinds());
    for (const auto& [name, pick] : {std::pair{"PLYR", 0}, std::pair{"CNTR", 1}})
        writeSeed(out, "playerchunk_fuzz", name, picked(uint8_t(pick), chunks[name]));
    for (const auto& [name, pick] : {std::pair{"ACTR", 0}, std::pair{"FACT", 2}}) {
        Bytes chunk = {static_cast<uint8_t>(pick), 0, 0};
        chunk.insert(chunk.end(), chunks[name].begin(), chunks[name].end());
        writeSeed(out, "actorchunk_fuzz", name, chunk);
    }
    const Bytes& actors = chunks["ACTR"];
    Bytes banded = {1, static_cast<uint8_t>(actors.size()),
                    static_cast<uint8_t>(actors.size() >> 8)};
    banded.insert(banded.end(), actors.begin(), actors.end());
    banded.insert(banded.end(), chunks["BAND"].begin(), chunks["BAND"].end());
    writeSeed(out, "actorchunk_fuzz", "ACTR+BAND", banded);
    Bytes withAssignments = {0, 0, 0};
    withAssignments.insert(withAssignments.end(), assigned.begin(), assigned.end());
    writeSeed(out, "actorchunk_fuzz", "assignments", withAssignments);
    writeSeed(out, "taskchunk_fuzz", "stacks+tasks", stacksAndTasks());
    writeSeed(out, "taskchunk_fuzz", "band+patrol+attend", bandPatrolAndAttend());
    writeSeed(out, "taskchunk_fuzz", "stacks+tasktypes", stacksAndTaskTypes());
    writeSeed(out, "vask_fuzz", "newgame", chunks["VASK"]);
    writeSeed(out, "palettechunk_fuzz", "newgame", chunks["PALE"]);
    writeSeed(out, "tmstchunk_fuzz", "newgame", chunks["TMST"]);
    Bytes fight = chunks["TMST"];
    fight[0] = 1;
    fight.resize(20, 0);
    writeSeed(out, "tmstchunk_fuzz", "fight", fight);
    writeSeed(out, "speechchunk_fuzz", "newgame", chunks["SPCH"]);
    writeSeed(out, "speechchunk_fuzz", "twolines", twoSpeechLines());
    writeSeed(out, "uistchunk_fuzz", "newgame", chunks["UIST"]);
    writeSeed(out, "spelchunk_fuzz", "newgame", chunks["SPEL"]);
    writeSeed(out, "spelchunk_fuzz", "inflight", inFlight["SPEL"]);
    writeSeed(out, "spelchunk_fuzz", "burning", burning["SPEL"]);
    writeSeed(out, "contchunk_fuzz", "newgame", chunks["CONT"]);
    writeSeed(out, "contchunk_fuzz", "mind", inFlight["CONT"]);
    writeSeed(out, "uistchunk_fuzz", "individual", Bytes{1, 0, 2, 0});
}

// A program as the interpreter target reads it: the count of export entries
// past its own two, those entries, then the first code segment without its
// header.
Bytes interpreterInput(const ScriptProgram& program) {
    const Bytes& exports = program[1].bytes;
    const size_t extra = exports.size() > 10 ? std::min<size_t>((exports.size() - 10) / 4, 3) : 0;
    Bytes input = {static_cast<uint8_t>(extra)};
    input.insert(input.end(), exports.begin() + 10, exports.begin() + 10 + 4 * extra);
    for (size_t s = 2; s < program.size(); ++s) {
        const Bytes& code = program[s].bytes;
        if (code.size() > 6 && code[0] == 0 && code[1] == 0) {
            input.insert(input.end(), code.begin() + 6, code.end());
            break;
        }
    }
    return input;
}

// A program as the assembler target reads a group: each segment a length
// byte and its bytes; nothing when a segment is longer than a byte tells.
Bytes groupInput(const ScriptProgram& program) {
    Bytes input;
    for (const auto& segment : program) {
        if (segment.bytes.size() > 0xFF)
            return {};
        input.push_back(static_cast<uint8_t>(segment.bytes.size()));
        input.insert(input.end(), segment.bytes.begin(), segment.bytes.end());
    }
    return input;
}

void writeScriptSeeds(const fs::path& out, const fs::path& source) {
    for (const fs::path& path :
         {source / "demo/scripts/demo.qsm", source / "tests/fuzz/seeds/scriptasm_fuzz/lamp.qsm",
          source / "tests/fuzz/seeds/scriptasm_fuzz/exportchain.qsm",
          source / "tests/fuzz/seeds/scriptasm_fuzz/dispatch.qsm",
          source / "tests/fuzz/seeds/scriptasm_fuzz/membercall.qsm"}) {
        const std::string name = path.stem().string();
        const ScriptProgram program = assembleScriptFile(path.string());
        writeSeed(out, "scriptasm_fuzz", name + ".qsm", fileBytes(path));
        if (const Bytes group = groupInput(program); !group.empty())
            writeSeed(out, "scriptasm_fuzz", name + ".group", group);
        writeSeed(out, "script_fuzz", name, interpreterInput(program));
    }
}

// The demo world's source as one text, its included files in their places.
Bytes wholeWorldSource(const fs::path& folder) {
    std::ifstream in(folder / "world.txt");
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("include ", 0) == 0) {
            const Bytes part = fileBytes(folder / line.substr(8));
            text.append(part.begin(), part.end());
        } else {
            text += line + "\n";
        }
    }
    return {text.begin(), text.end()};
}

// The built-ins target's calls: the table, the number, the receiver, the
// count of arguments and the arguments, each word after its kind: 0 an
// object, 1 an actor's place in the list, 4 a small number, 5 a word as it
// stands.
class BuiltinCalls {
public:
    BuiltinCalls& call(uint8_t table, uint8_t number, std::pair<uint8_t, int> receiver,
                       std::initializer_list<std::pair<uint8_t, int>> args) {
        bytes_.insert(bytes_.end(), {table, number});
        word(receiver);
        bytes_.push_back(uint8_t(args.size()));
        for (const auto& arg : args)
            word(arg);
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    void word(std::pair<uint8_t, int> w) {
        bytes_.insert(bytes_.end(), {w.first, uint8_t(w.second), uint8_t(w.second >> 8)});
    }

    Bytes bytes_;
};

constexpr uint8_t kGlobalTable = 0, kMissionTable = 2;
constexpr uint8_t kObjectWord = 0, kActorWord = 1, kSmallWord = 4, kPlainWord = 5;
// The built-ins by number: the global deletion of an object, cast at a place
// and new mission, the mission's end, making of an object and of an actor.
constexpr uint8_t kDeleteObjectBuiltin = 22, kCastAtLocationBuiltin = 44, kNewMissionBuiltin = 48;
constexpr uint8_t kMissionDelete = 0, kMissionMakeObject = 1, kMissionMakeActor = 2;
// The demo's first prototypes: the rock's and the villagers'.
constexpr int kRockProto = 0, kVillagerProto = 0;

// A call of every built-in, of each table, with Tamrel as the receiver and
// three arguments: the chest, the beast and 1. A mission's call follows the
// making of mission 0, whose generator is the chest; a second mission makes
// an object and an actor, which its end deletes. Last, the calls that found
// a spell object without a prototype, a cast by actor 0 of object 260, a
// free record of the new game, and a brother's ready view freed twice, the
// deletion of Tamrel.
void writeBuiltinSeeds(const fs::path& out) {
    const std::pair<uint8_t, int> tamrel{kActorWord, DemoIds::kTamrel - ActorBaseID};
    const std::pair<uint8_t, int> missionZero{kSmallWord, 0};
    const std::pair<const char*, const ScriptBuiltinTable&> tables[] = {
        {"global", globalCFuncs}, {"member", objectCFuncs}, {"mission", missionCFuncs}};
    auto newMission = [&](BuiltinCalls& calls) -> BuiltinCalls& {
        return calls.call(kGlobalTable, kNewMissionBuiltin, tamrel,
                          {{kObjectWord, DemoIds::kChest}, {kSmallWord, kMissionMembersClass}});
    };
    for (uint8_t table = 0; table < 3; table++)
        for (int number = 0; number < tables[table].second.numEntries; number++) {
            BuiltinCalls calls;
            if (table == kMissionTable)
                newMission(calls);
            calls.call(table, uint8_t(number), table == kMissionTable ? missionZero : tamrel,
                       {{kObjectWord, DemoIds::kChest},
                        {kActorWord, DemoIds::kBeast - ActorBaseID},
                        {kSmallWord, 1}});
            writeSeed(out, "builtins_fuzz",
                      std::string(tables[table].first) + "-" + std::to_string(number),
                      calls.bytes());
        }
    BuiltinCalls mission;
    newMission(mission)
        .call(kMissionTable, kMissionMakeObject, missionZero,
              {{kPlainWord, kRockProto}, {kSmallWord, 0}, {kSmallWord, 0}})
        .call(kMissionTable, kMissionMakeActor, missionZero,
              {{kPlainWord, kVillagerProto},
               {kSmallWord, 0},
               {kSmallWord, 0},
               {kSmallWord, kTraveller},
               {kSmallWord, 0},
               {kSmallWord, 0},
               {kSmallWord, 0}})
        .call(kMissionTable, kMissionDelete, missionZero, {});
    writeSeed(out, "builtins_fuzz", "mission-made", mission.bytes());
    BuiltinCalls freeSpell;
    freeSpell.call(kGlobalTable, kCastAtLocationBuiltin, tamrel,
                   {{kActorWord, 0},
                    {kObjectWord, 260},
                    {kPlainWord, 300},
                    {kPlainWord, 300},
                    {kSmallWord, 0}});
    writeSeed(out, "builtins_fuzz", "spell-free-record", freeSpell.bytes());
    BuiltinCalls deleteBrother;
    deleteBrother.call(kGlobalTable, kDeleteObjectBuiltin, tamrel, {tamrel});
    writeSeed(out, "builtins_fuzz", "delete-brother", deleteBrother.bytes());
}

void writeCopiedSeeds(const fs::path& out, const fs::path& source) {
    for (const auto& entry : fs::directory_iterator(QZV2_DEMO_DIR))
        if (entry.path().extension() == ".HRS")
            writeSeed(out, "resfile_fuzz", entry.path().filename().string(),
                      fileBytes(entry.path()));
    writeSeed(out, "settings_fuzz", "QZV2.INI", fileBytes(source / "demo/QZV2.INI"));
    writeSeed(out, "worldsource_fuzz", "demo.txt", wholeWorldSource(source / "demo/world"));
    writeSeed(out, "artsource_fuzz", "tiles.txt", fileBytes(source / "demo/art/tiles.txt"));
    for (const auto& entry : fs::directory_iterator(source / "demo/videos"))
        writeSeed(out, "videosource_fuzz", entry.path().filename().string(),
                  fileBytes(entry.path()));
    for (const char* video : {"MOLBERY.SMK", "END_4.SMK"})
        writeSeed(out, "video_fuzz", video, fileBytes(fs::path(QZV2_DEMO_DIR) / video));
    writeSeed(out, "xmidi_fuzz", "chord.xmi",
              writeXmidi({{0, 0}, {9, 0}},
                         {{0, 0, 60, 90, 100}, {0, 0, 64, 90, 100}, {50, 9, 36, 100, 10}}));
    for (const auto& target : fs::directory_iterator(source / "tests/fuzz/seeds"))
        for (const auto& entry : fs::directory_iterator(target.path()))
            writeSeed(out, target.path().filename().string(), entry.path().filename().string(),
                      fileBytes(entry.path()));
}

// The demo's weapon effect records as they stand in the data file's source
// (each "bytes EFF" line of group ITEM), and a record of every kind that
// weapons know for the lists 1 and 2.
void writeWeaponSeeds(const fs::path& out, const fs::path& source) {
    std::ifstream in(source / "demo/resfiles/QZVDATA.txt");
    Bytes demo;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("bytes EFF", 0) != 0)
            continue;
        const std::string hex = line.substr(line.rfind(' ') + 1);
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            demo.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    writeSeed(out, "weaponeffects_fuzz", "demo", demo);
    // Record 0 is skipped by its owner 0.
    Bytes kinds(22, 0);
    for (uint16_t kind = 1; kind <= 13; ++kind) {
        if (kind == 7)
            continue;
        // Owner, kind, sub, flags (on the striker), dice, dice per level,
        // base, base per level, durations 2 to 5, sides 0 (six).
        const uint16_t words[11] = {uint16_t(1 + kind % 2), kind, 3, 0x20, 1, 1, 2, 1, 2, 5, 0};
        for (uint16_t word : words) {
            kinds.push_back(uint8_t(word));
            kinds.push_back(uint8_t(word >> 8));
        }
    }
    writeSeed(out, "weaponeffects_fuzz", "kinds", kinds);
}

// Short streams: a rising and falling tone with a stretch of silence, in
// each version and predictor, one and two channels, both magics.
void writeVoiceSeeds(const fs::path& out) {
    for (int32_t version = 0; version <= 3; ++version) {
        VoicePcm pcm;
        pcm.channels = 1 + version % 2;
        for (int32_t i = 0; i < 600 * pcm.channels; ++i)
            pcm.samples.push_back(i > 300 && i < 450 ? 0 : (i * 53) % 4000 - 2000 + i);
        VoiceEncoding encoding;
        encoding.ownMagic = version % 2 == 0;
        encoding.version = version;
        encoding.blockSize = 128;
        encoding.maxOrder = version > 0 ? 4 : 0;
        writeSeed(out, "voicecodec_fuzz", "version" + std::to_string(version),
                  encodeVoice(pcm, encoding));
    }
}

// The tile pictures of the demo, each placed somewhere in the buffer: x by
// turns, drawn or masked, its bottom in the middle.
void writeTileImageSeeds(const fs::path& out) {
    uint8_t turn = 0;
    for (const auto& [name, picture] : demoTilePictures()) {
        Bytes input = {uint8_t(turn % 8), 64 + 60, uint8_t(picture.rows)};
        const Bytes encoded = encodeTilePicture(picture);
        input.insert(input.end(), encoded.begin(), encoded.end());
        writeSeed(out, "tileimage_fuzz", name, input);
        turn++;
    }
}

// The world's readers start from the sample world's resources and chunks.
void writeTileSeeds(const fs::path& out) {
    const std::map<RES_ID, Bytes> resources = [] {
        std::map<RES_ID, Bytes> found;
        const TileWorld world = sampleTileWorld();
        const TileWorldMap& map = world.maps[0];
        found[tileResId('M', 'E', 'T', 0)] = recordBytes(map.metaTiles);
        found[tileResId('P', 'L', 'T', 0)] = recordBytes(map.platforms);
        found[tileResId('T', 'A', 'G', 0)] = recordBytes(map.items);
        found[tileResId('T', 'G', 'D', 0)] = recordBytes(map.groupCells);
        found[tileResId('A', 'S', 'C', 0)] = recordBytes(map.associations);
        Bytes grid = {uint8_t(map.mapSize), 0, uint8_t(map.edgeMode), 0};
        for (uint16_t cell : map.cells)
            grid.insert(grid.end(), {uint8_t(cell), uint8_t(cell >> 8)});
        found[tileResId('M', 'A', 'P', 0)] = grid;
        Bytes bank(4, 0);
        const Bytes tiles = recordBytes(world.banks.at(0));
        bank.insert(bank.end(), tiles.begin(), tiles.end());
        found[tileResId('T', 'E', 'R', 0)] = bank;
        return found;
    }();
    writeSeed(out, "maps_fuzz", "sample", resources.at(tileResId('M', 'A', 'P', 0)));
    writeSeed(out, "metatiles_fuzz", "sample", resources.at(tileResId('M', 'E', 'T', 0)));
    writeSeed(out, "platforms_fuzz", "sample", resources.at(tileResId('P', 'L', 'T', 0)));
    writeSeed(out, "terrainbank_fuzz", "sample", resources.at(tileResId('T', 'E', 'R', 0)));
    const char* lists[] = {"TAG", "TGD", "ASC"};
    for (uint8_t pick = 0; pick < 3; pick++) {
        const char* name = lists[pick];
        Bytes input = {pick};
        const Bytes& list = resources.at(tileResId(name[0], name[1], name[2], 0));
        input.insert(input.end(), list.begin(), list.end());
        writeSeed(out, "activeitems_fuzz", name, input);
    }
    writeSeed(out, "tagschunk_fuzz", "sample", sampleChunk(chunkId("TAGS")));
    writeSeed(out, "tactchunk_fuzz", "sample", sampleChunk(chunkId("TACT")));
    writeSeed(out, "cyclchunk_fuzz", "sample", sampleChunk(chunkId("CYCL")));
    writeSeed(out, "amapchunk_fuzz", "sample", sampleChunk(chunkId("AMAP")));
}

// The sprite decoders start from the demo's shapes and a frame of its
// walking figure; the pose reader from a standing pose, the figure's walk in
// eight facings, and schemes.
void writeSpriteSeeds(const fs::path& out) {
    writeSeed(out, "sprite_fuzz", "shapes",
              spriteSetBytes({renderShape(SpriteShape::ball, 24, 16, 0),
                              renderShape(SpriteShape::box, 24, 20, 1),
                              renderFigure(3, 1, 4, FigureSlots{})}));
    AnimationRecord stand, walk;
    stand.count.fill(1);
    walk.count.fill(4);
    PoseRecord holding;
    holding.flags = 0x19;
    std::vector<PoseRecord> poses = {PoseRecord{}, holding};
    for (int facing = 0; facing < 8; ++facing) {
        walk.start[size_t(facing)] = int16_t(poses.size());
        for (int frame = 0; frame < 4; ++frame)
            poses.push_back(figurePose(facing, frame, 4, 1));
    }
    Bytes input = poseListBytes({stand, stand, walk}, poses);
    const uint16_t length = uint16_t(input.size());
    input.insert(input.begin(), {uint8_t(length), uint8_t(length >> 8)});
    const Bytes schemes = schemeListBytes({{18, 7}, {3, 4, 5}});
    input.insert(input.end(), schemes.begin(), schemes.end());
    writeSeed(out, "pose_fuzz", "stand", input);
}

// The demo's walkthrough as the play target's actions, each from a state of
// play (its index in demoPlayStates), with saves and loads between: the
// walk round the house, the rock taken and carried, the house's locked door
// tried, a spell chosen in the panel and cast, the options dialog's forms
// (a game saved and loaded again through them), an object dragged onto the
// panel, the centre brother made aggressive (so that the inputs after it
// start with the music of a fight behind them), the band walking through
// the open doorway into the house, and Tamrel walking out of it to his
// brothers. Then the pointer's orders that outlive a press: a quick click
// and at once a load through the dialog, a press on the map right after a
// jumped click on the spells window's close cross, and the button held on
// open ground from among the trunks (the start after the corner).
void writePlaySeeds(const fs::path& out) {
    using Kind = PlayAction::Kind;
    const auto act = [](Kind kind, int16_t x, int16_t y, uint8_t wait, int16_t x2 = 0,
                        int16_t y2 = 0) { return PlayAction{kind, 15, x, y, x2, y2, wait}; };
    // The key of the play keys whose character is `typed`.
    const auto key = [](char typed, uint8_t wait) {
        const std::span<const uint16_t> keys = playKeys();
        int16_t index = 0;
        while ((keys[size_t(index)] & 0xFF) != uint8_t(typed))
            ++index;
        return PlayAction{Kind::key, 0, index, 0, 0, 0, wait};
    };
    // The same, the pointer not resting before the button goes down.
    const auto jump = [](Kind kind, int16_t x, int16_t y, uint8_t wait) {
        return PlayAction{kind, 0, x, y, 0, 0, wait};
    };
    const PlayAction save{Kind::saveAndLoad};
    const PlayAction longWait = act(Kind::wait, 0, 0, 54);
    const uint8_t amongTrunks = uint8_t(demoPlayStates().size() + 1);
    const struct {
        const char* name;
        PlayInput input;
    } seeds[] = {
        {"behind",
         {0, {act(Kind::move, 64, 44, 36), act(Kind::click, 64, 44, 20), save, longWait, save}}},
        {"rock",
         {0,
          {act(Kind::click, 360, 190, 8), act(Kind::move, 380, 120, 20),
           act(Kind::click, 340, 202, 20), act(Kind::wait, 0, 0, 27),
           act(Kind::click, 279, 246, 20), act(Kind::move, 380, 120, 20), save,
           act(Kind::click, 300, 250, 40), save}}},
        {"door",
         {0,
          {act(Kind::click, 180, 222, 20), act(Kind::wait, 0, 0, 27),
           act(Kind::doubleClick, 209, 232, 64), save, act(Kind::click, 209, 232, 64),
           act(Kind::wait, 0, 0, 13), act(Kind::click, 180, 200, 64), save}}},
        {"automap",
         {0,
          {act(Kind::click, 198, 298, 64), act(Kind::wait, 0, 0, 19),
           act(Kind::doubleClick, 235, 284, 64), act(Kind::wait, 0, 0, 30), key('\x1b', 30), save,
           act(Kind::wait, 0, 0, 8)}}},
        {"spell",
         {0,
          {act(Kind::click, 520, 58, 58), act(Kind::move, 507, 285, 58),
           act(Kind::click, 507, 285, 58), act(Kind::doubleClick, 499, 194, 20),
           act(Kind::move, 400, 130, 36), act(Kind::click, 400, 130, 64), save,
           act(Kind::wait, 0, 0, 20)}}},
        {"options",
         {8,
          {key('\x1b', 30), key('s', 30), key('\x1b', 30), key('s', 30), key('\r', 30),
           key('l', 30), key('\x1b', 30), key('l', 30), key('\r', 64), act(Kind::wait, 0, 0, 8),
           save, key('i', 20), key('\t', 20)}}},
        {"saveload",
         {8,
          {key('o', 30), key('s', 30), key('a', 10), key('\r', 30), key('\x1b', 30), key('o', 30),
           key('l', 30), key('\r', 64), act(Kind::wait, 0, 0, 8), save}}},
        {"aggressive",
         {0,
          {key('a', 30), act(Kind::click, 360, 190, 30), act(Kind::wait, 0, 0, 40), save,
           act(Kind::click, 200, 300, 30), act(Kind::wait, 0, 0, 40)}}},
        {"doorway",
         {16,
          {act(Kind::wait, 0, 0, 30), save, act(Kind::click, 240, 300, 40),
           act(Kind::wait, 0, 0, 20)}}},
        {"outdoors", {17, {act(Kind::click, 272, 284, 64), act(Kind::wait, 0, 0, 20), save}}},
        {"chest",
         {2,
          {act(Kind::click, 300, 171, 20), act(Kind::move, 599, 286, 20),
           act(Kind::click, 599, 286, 30), save, act(Kind::drag, 408, 171, 30, 300, 225),
           act(Kind::click, 300, 225, 30), save}}},
        {"clickload",
         {0,
          {key('o', 30), key('s', 30), key('a', 10), key('\r', 30), key('\x1b', 30),
           act(Kind::click, 262, 252, 7), key('o', 20), key('l', 20), key('\r', 64),
           act(Kind::wait, 0, 0, 10), save}}},
        {"windowpress",
         {0,
          {key('s', 40), act(Kind::move, 498, 193, 10), act(Kind::click, 498, 193, 40),
           jump(Kind::click, 502, 154, 1), jump(Kind::doubleClick, 300, 250, 30),
           act(Kind::click, 280, 240, 30), save}}},
        {"trunks",
         {amongTrunks,
          {act(Kind::move, 297, 262, 20), act(Kind::hold, 297, 262, 1),
           act(Kind::hold, 297, 262, 1), act(Kind::hold, 297, 262, 30), save,
           act(Kind::wait, 0, 0, 10)}}},
    };
    for (const auto& seed : seeds)
        writeSeed(out, "play_fuzz", seed.name, encodePlayInput(seed.input));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzzseeds <folder>\n");
        return 2;
    }
    SetMessageHook(ignoreText);
    const fs::path out = fs::absolute(argv[1]);
    const fs::path source = QZV2_SOURCE_DIR;
    try {
        writeCopiedSeeds(out, source);
        writeScriptSeeds(out, source);
        writeSaveSeeds(out);
        writeVoiceSeeds(out);
        writeTileSeeds(out);
        writeSpriteSeeds(out);
        writeTileImageSeeds(out);
        writeWeaponSeeds(out, source);
        writeBuiltinSeeds(out);
        writePlaySeeds(out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzzseeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
