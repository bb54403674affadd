// A sweep over saved games of the demo world in several states of play:
// every field the chunk readers read is set in turn to each extreme of its
// width and to its value + 1, an id or place field also to ids of every
// wrong kind and state the demo offers or to places at and just within the
// world's edges; a whole place is set to nowhere, and a whole chunk is
// emptied, cut short, left out or doubled. Each damaged file is loaded in a
// child process; a refusal is fine, but a file that is accepted must be
// shown, play on (world steps with tasks, spells and the panel), be saved
// again, the save load again and play on, and the game quit, without a
// signal, a failed check, a fatal report, a field the save must hold so that
// its load accepts it, or a hang. A chunk that is the same
// as in the new game is swept in the start state only. Each state's files
// are swept in parts, each a test case of its own, so that no case runs
// long even on a busy machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/files/chunkfields.h"
#include "core/files/savefile.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "game/saveload.h"
#include "objects/store/objectstate.h"
#include "screens/dialogs/optionsdialog.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "tests/support/process/forked_run.h"
#include "tests/support/process/sanitized.h"
#include "tests/support/screen/fake_host.h"
#include "world/activeitems/activeitem.h"
#include "world/display/display.h"
#include "world/map/tile.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"

namespace {

constexpr int16_t kGoodSlot = 1;
// Where an accepted damaged file is saved again after its play.
constexpr int16_t kSavedAgainSlot = 2;
// The damaged files of a batch lie in the slots from here on.
constexpr int16_t kFirstDamagedSlot = 10;
// Files loaded one after the other in one child process. Under the
// sanitizers each file has a child of its own (a batch of the walk state
// hangs there, though each of its files alone runs through), and each
// state loads one damaged file in 32, a different 32nd in each state.
constexpr size_t kBatch = kSanitized ? 1 : 16;
constexpr size_t kStride = kSanitized ? 32 : 1;
// World ticks played after a load that is accepted, and after the load of
// its save that follows: eight world steps, then two.
constexpr uint32_t kTicksAfterDamagedLoad = 64;
constexpr uint32_t kTicksAfterSavedAgainLoad = 16;
// A run of this many zero bytes or more in a chunk is taken for spare
// records, whose plain fields are swept one in kSpareSample, a different
// one in each state.
constexpr size_t kSpareRun = 64;
constexpr size_t kSpareSample = 16;
// Far longer than the run of one file takes, even under the sanitizers on a
// busy machine.
constexpr unsigned kHangSeconds = 60;
// The parts of a state's sweep: part k loads the state's damaged files
// whose place in its list is k modulo kParts, so that the parts of a state
// take about the same time, each well under a minute alone, under the
// sanitizers too. Each part reaches the state and lists its files anew.
constexpr int kParts = 16;

std::string slotFile(int16_t slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%3.3d.SAV", slot);
    return name;
}

// Where each chunk's data lies in a saved game: its offset in the file and
// its bytes.
struct ChunkData {
    size_t at;
    std::string bytes;
};
std::map<uint32_t, ChunkData> chunksOf(const std::string& file) {
    std::map<uint32_t, ChunkData> chunks;
    for (size_t at = kSaveHeaderSize; at + kChunkHeaderSize <= file.size();) {
        uint32_t id, size;
        std::memcpy(&id, file.data() + at, 4);
        std::memcpy(&size, file.data() + at + 4, 4);
        chunks[id] = {at + kChunkHeaderSize, file.substr(at + kChunkHeaderSize, size)};
        at += kChunkHeaderSize + size;
    }
    return chunks;
}

std::string chunkName(uint32_t id) {
    return std::string(reinterpret_cast<const char*>(&id), 4);
}

uint32_t fieldValue(const std::string& file, size_t at, uint8_t width) {
    uint32_t value = 0;
    for (uint8_t i = 0; i < width; i++)
        value |= uint32_t(uint8_t(file[at + i])) << (8 * i);
    return value;
}

void setField(std::string& file, size_t at, uint8_t width, uint32_t value) {
    for (uint8_t i = 0; i < width; i++)
        file[at + i] = char(value >> (8 * i));
}

// The end of a load in play, once the file is read: the game shown as the
// options dialog shows it, and the first redraw.
void showAndRedraw() {
    showLoadedGame();
    refreshDisplay();
}

// The load as the options dialog runs it for the player, with the redraw
// that ends it.
void loadInPlay(int16_t slot) {
    readSavedGame(slot);
    showAndRedraw();
}

// What a damaged file changes: one field set to a bad value, a whole place
// set to nowhere, or a whole chunk emptied, cut to half its size, left out or
// doubled.
enum class Harm : uint8_t { field, nowhere, emptied, cut, leftOut, doubled };
constexpr Harm kChunkHarms[] = {Harm::emptied, Harm::cut, Harm::leftOut, Harm::doubled};

const char* harmName(Harm harm) {
    switch (harm) {
        case Harm::field:
            return "set";
        case Harm::nowhere:
            return "set to nowhere";
        case Harm::emptied:
            return "emptied";
        case Harm::cut:
            return "cut to half";
        case Harm::leftOut:
            return "left out";
        case Harm::doubled:
            return "doubled";
    }
    return "?";
}

// One damaged file: the field (for a place its first coordinate, for a
// chunk its id alone), where it lies in the file (for a chunk its header),
// its value and what it was set to.
struct Damage {
    Harm harm;
    ChunkField field;
    size_t at;
    uint32_t value, bad;
};

std::string damagedFile(const std::string& good, const Damage& d) {
    std::string file = good;
    const size_t data = d.at + kChunkHeaderSize;
    const uint32_t size = d.harm >= Harm::emptied ? fieldValue(good, d.at + 4, 4) : 0;
    switch (d.harm) {
        case Harm::field:
            setField(file, d.at, d.field.width, d.bad);
            break;
        case Harm::nowhere:
            for (size_t i = 0; i < 3; i++)
                setField(file, d.at + 2 * i, 2, 0x8000);
            break;
        case Harm::emptied:
        case Harm::cut:
            setField(file, d.at + 4, 4, d.harm == Harm::cut ? size / 2 : 0);
            file.erase(data + (d.harm == Harm::cut ? size / 2 : 0),
                       size - (d.harm == Harm::cut ? size / 2 : 0));
            break;
        case Harm::leftOut:
            file.erase(d.at, kChunkHeaderSize + size);
            break;
        case Harm::doubled:
            file.insert(data + size, good, d.at, kChunkHeaderSize + size);
            break;
    }
    return file;
}

// The distance from one record to the next when a chunk's fields form a
// table of like records: the least distance at which nine fields in ten
// have a field of the same kind and width beside them; 0 when there is none.
uint32_t recordStride(const std::vector<ChunkField>& fields) {
    std::set<std::tuple<uint32_t, FieldKind, uint8_t>> present;
    for (const ChunkField& f : fields)
        present.insert({f.offset, f.kind, f.width});
    std::set<uint32_t> candidates;
    for (size_t i = 1; i < fields.size() && candidates.size() < 64; i++)
        if (fields[i].kind == fields[0].kind && fields[i].width == fields[0].width)
            candidates.insert(fields[i].offset - fields[0].offset);
    for (uint32_t stride : candidates) {
        size_t beside = 0;
        for (const ChunkField& f : fields)
            beside +=
                present.contains({f.offset + stride, f.kind, f.width}) ||
                (f.offset >= stride && present.contains({f.offset - stride, f.kind, f.width}));
        if (beside * 10 >= fields.size() * 9)
            return stride;
    }
    return 0;
}

// Which bytes of a chunk lie in a run of zeros long enough to be spare
// records (a table's records not in use).
std::vector<bool> inZeroExpanse(const std::string& bytes) {
    std::vector<bool> spare(bytes.size());
    for (size_t first = 0; first < bytes.size();) {
        size_t end = first;
        while (end < bytes.size() && bytes[end] == 0)
            end++;
        if (end - first >= kSpareRun)
            std::fill(spare.begin() + long(first), spare.begin() + long(end), true);
        first = end + 1;
    }
    return spare;
}

// What a field's value names, to tell copies apart: a record of the
// stores by its kind and where it lies, a place by whether it is nowhere,
// else the value itself.
uint32_t kindOfValue(const ChunkField& field, uint32_t value) {
    if (field.kind == FieldKind::Place)
        return value == 0x8000;
    if (field.kind == FieldKind::Plain)
        return value;
    const ObjectID id = ObjectID(value);
    if (id <= ImportantLimbo || !isObjectOrActor(id))
        return value;
    const ObjectID parent = GameObject::objectAddress(id)->IDParent();
    const uint32_t where = parent <= ImportantLimbo ? parent : isWorld(parent) ? 4 : 5;
    return 0x10000 | (isActor(id) ? 0x100u : 0u) | where;
}

// A state and the part of its sweep.
using SweepPart = std::tuple<PlayState, int>;

class SaveSweepTest : public PlayScreenTest, public ::testing::WithParamInterface<SweepPart> {
protected:
    SaveSweepTest() : PlayScreenTest({.savesHere = true, .bufferedMessages = true}) {}

    static const PlayState& state() { return std::get<0>(GetParam()); }
    static int part() { return std::get<1>(GetParam()); }

    // The game's own save needs no field held to load.
    std::string save(int16_t slot) {
        writeSavedGame(slot, "sweep");
        EXPECT_EQ(describeHeldFields(fieldsHeldInLastSave()), "") << state().name;
        return dir.read(slotFile(slot));
    }

    // The fields a load of the slot reads.
    static std::vector<ChunkField> fieldsOf(int16_t slot) {
        std::vector<ChunkField> fields;
        setChunkFieldLog(&fields);
        readSavedGame(slot);
        setChunkFieldLog(nullptr);
        return fields;
    }

    // Ids of every kind and state the game in play holds, for the id fields.
    static std::vector<uint32_t> idsOfEveryKind() {
        std::vector<uint32_t> ids = {Nothing,  ObjectLimbo,  ActorLimbo,      ImportantLimbo,
                                     kTamrel,  kFenwic,      kVillager,       kBeast,
                                     kChest,   kKey,         kBlade,          kRingEnchantment,
                                     kVillage, NoActiveItem, NoActiveItem + 1};
        // One past the last record of each store.
        ids.push_back(uint32_t(objectCount));
        ids.push_back(ActorBaseID + uint32_t(actorCount));
        ids.push_back(WorldBaseID + uint32_t(worldCount));
        // A free object record and an actor in limbo.
        for (ObjectID id = 0; id < ObjectID(objectCount); id++)
            if (object(id)->IDParent() == ObjectLimbo) {
                ids.push_back(id);
                break;
            }
        for (int i = 0; i < actorCount; i++)
            if (actorAt(i)->IDParent() == ActorLimbo) {
                ids.push_back(actorIDOf(i));
                break;
            }
        // An active item of each kind: the first instance and the first
        // group of the village's map.
        const MapInfo& map = mapList[0];
        for (uint8_t type : {activeTypeInstance, activeTypeGroup})
            for (int16_t i = 0; i < map.activeCount; i++)
                if (map.activeItemList[i].itemType == type) {
                    ids.push_back(uint32_t(i));
                    break;
                }
        return ids;
    }

    // The coordinates at the village's edges: its first units and its last
    // (a nudge of a few units takes a thing there past the edge), and the
    // first beyond it on either side (a metatile is 8 tiles of 16 units);
    // and the house's last unit and the first beyond it, which lie well
    // within the village, so that a place is checked on its own world's map.
    static std::vector<uint32_t> placesAtTheEdges() {
        const int32_t size = int32_t(mapList[0].mapSize) << 7;
        const int32_t houseSize = int32_t(mapList[1].mapSize) << 7;
        std::vector<uint32_t> places = {uint32_t(size), uint32_t(-1), uint32_t(-16),
                                        uint32_t(houseSize - 1), uint32_t(houseSize)};
        for (int32_t within = 0; within <= 4; within++) {
            places.push_back(uint32_t(within));
            places.push_back(uint32_t(size - 1 - within));
        }
        return places;
    }

    // What a field is set to: 0, all bits, the signed extremes, its value
    // + 1, and by its kind wrong ids or places at the edges (none for a
    // plain field); never the value it has.
    static std::vector<uint32_t> badValues(const ChunkField& field, uint32_t value,
                                           const std::vector<uint32_t>& ids,
                                           const std::vector<uint32_t>& places) {
        const uint32_t mask = field.width >= 4 ? ~0u : (1u << (8 * field.width)) - 1;
        std::vector<uint32_t> values = {0, mask, mask >> 1, (mask >> 1) + 1, value + 1};
        if (field.kind != FieldKind::Plain) {
            const std::vector<uint32_t>& own = field.kind == FieldKind::Place ? places : ids;
            values.insert(values.end(), own.begin(), own.end());
        }
        std::set<uint32_t> seen = {value};
        std::vector<uint32_t> bad;
        for (uint32_t v : values)
            if (seen.insert(v & mask).second)
                bad.push_back(v & mask);
        return bad;
    }

    // What the error log holds, for a fatal report.
    std::string errorLog() const { return dir.read(kErrorLogFile); }

    // A fatal report since the load began is a finding: its code, else 0.
    int fatalReport(const char* where) const {
        if (runSucceeded)
            return 0;
        std::fprintf(stderr, "a fatal report in %s: %s", where, errorLog().c_str());
        return 4;
    }

    // One step of the run after a damaged file is accepted: a failed check
    // or a fatal report in it is a finding; its code, else 0.
    int step(const char* what, const std::function<void()>& work) const {
        try {
            work();
        } catch (const GameError& e) {
            std::fprintf(stderr, "accepted, then %s fails: code %d, %s; %s\n", what, e.code,
                         e.detail, MessageBufferText());
            return 3;
        } catch (const EngineError&) {
            std::fprintf(stderr, "accepted, then %s fails: %s\n", what, MessageBufferText());
            return 3;
        }
        return fatalReport(what);
    }

    // Loads the damaged files of a batch in a child, one after the other
    // from the slots past the good one; what went wrong (after the files
    // before it, with the file that failed), empty when each was refused, or
    // accepted, shown, played on, saved again and its save loaded (which
    // clears what the damaged game left) and played on, and the game then
    // quit.
    std::string runDamaged(std::span<const Damage> batch) {
        return runForked(
            [this, batch] {
                // No one answers a fatal report's requester: it ends at once.
                FakeHost machine;
                machine.closed = true;
                for (size_t i = 0; i < batch.size(); i++) {
                    // Each file has the whole time of the alarm.
                    alarm(kHangSeconds);
                    runSucceeded = 1;
                    bool refused = false;
                    try {
                        readSavedGame(int16_t(kFirstDamagedSlot + i));
                    } catch (const EngineError&) {
                        // Refused: the player is told why; what the load
                        // left is cleared by the next load, or the quit.
                        refused = true;
                    }
                    int code = fatalReport("the load");
                    if (refused && !code)
                        continue;
                    if (!code)
                        code = step("the first redraw", showAndRedraw);
                    if (!code)
                        code = step("play", [] {
                            FlushMessageBuffer();
                            playTicks(kTicksAfterDamagedLoad);
                        });
                    if (!code)
                        code = step("the save", [] { writeSavedGame(kSavedAgainSlot, "again"); });
                    if (!code && !fieldsHeldInLastSave().empty()) {
                        std::fprintf(stderr, "accepted, then its save needed fields held:\n%s",
                                     describeHeldFields(fieldsHeldInLastSave()).c_str());
                        code = 5;
                    }
                    if (!code)
                        code = step("the load of that save", [] {
                            loadInPlay(kSavedAgainSlot);
                            playTicks(kTicksAfterSavedAgainLoad);
                        });
                    if (code) {
                        if (i > 0)
                            std::fprintf(stderr, "after %zu files before it: %s\n", i,
                                         describe(batch[i]).c_str());
                        return code;
                    }
                }
                // The quit: the display off, the play screen gone, the game
                // cleared.
                disableDisplay();
                GameMode::popTo(0);
                clearGameState();
                return fatalReport("the quit");
            },
            kHangSeconds);
    }

    // Runs the damaged files in batches; a batch that fails is run again a
    // file at a time to find the one that fails. Answers the findings.
    std::vector<std::string> sweep(const std::string& good, const std::vector<Damage>& damages) {
        std::vector<std::string> findings;
        const auto run = [&](size_t first, size_t count) {
            for (size_t i = 0; i < count; i++) {
                dir.write(slotFile(int16_t(kFirstDamagedSlot + i)),
                          damagedFile(good, damages[first + i]));
            }
            return runDamaged(std::span(damages).subspan(first, count));
        };
        for (size_t first = 0; first < damages.size(); first += kBatch) {
            const size_t count = std::min(kBatch, damages.size() - first);
            const std::string batch = run(first, count);
            if (batch.empty())
                continue;
            bool alone = false;
            for (size_t i = first; i < first + count; i++) {
                const std::string what = count == 1 ? batch : run(i, 1);
                if (what.empty())
                    continue;
                findings.push_back(describe(damages[i]) + what);
                alone = true;
            }
            if (!alone)
                findings.push_back("a batch from " + describe(damages[first]) +
                                   "fails, no file of it alone: " + batch);
        }
        return findings;
    }

    // The state's place in the list; the start is 0.
    static size_t stateIndex() {
        const std::span<const PlayState> states = demoPlayStates();
        size_t i = 0;
        while (states[i].reach != state().reach)
            i++;
        return i;
    }

    static std::string describe(const Damage& d) {
        const std::string chunk = chunkName(d.field.chunk);
        char text[160];
        if (d.harm == Harm::field)
            std::snprintf(text, sizeof text,
                          "%s offset %u (%s, %u bytes) %#x -> %#x in %s: ", chunk.c_str(),
                          d.field.offset, fieldKindName(d.field.kind), d.field.width, d.value,
                          d.bad, state().name);
        else if (d.harm == Harm::nowhere)
            std::snprintf(text, sizeof text,
                          "%s offset %u (a place) set to nowhere in %s: ", chunk.c_str(),
                          d.field.offset, state().name);
        else
            std::snprintf(text, sizeof text, "%s chunk %s in %s: ", chunk.c_str(), harmName(d.harm),
                          state().name);
        return text;
    }
};

TEST_P(SaveSweepTest, NoDamagedFileIsAcceptedAndThenFails) {
    const std::map<uint32_t, ChunkData> atStart = chunksOf(save(kGoodSlot));
    state().reach();
    const std::string good = save(kGoodSlot);
    const std::map<uint32_t, ChunkData> chunks = chunksOf(good);
    // The game's own save must load, or nothing of it can be swept.
    std::vector<ChunkField> fields;
    try {
        fields = fieldsOf(kGoodSlot);
        loadInPlay(kGoodSlot);
    } catch (const GameError& e) {
        FAIL() << "the save of " << state().name << " is refused: code " << int(e.code) << ", "
               << e.detail;
    }
    const std::vector<uint32_t> ids = idsOfEveryKind();
    const std::vector<uint32_t> places = placesAtTheEdges();
    const bool start = stateIndex() == 0;

    std::map<uint32_t, std::vector<ChunkField>> byChunk;
    std::set<std::string> findingsOfTheLog;
    for (const ChunkField& field : fields) {
        if (chunks.contains(field.chunk))
            byChunk[field.chunk].push_back(field);
        else
            findingsOfTheLog.insert("a " + std::string(fieldKindName(field.kind)) +
                                    " field logged for chunk " + chunkName(field.chunk) +
                                    ", which the file lacks");
    }
    std::vector<Damage> damages;
    size_t damagesSeen = 0, damagesOfTheState = 0;
    const auto add = [&](const Damage& d) {
        if (damagesSeen++ % kStride == stateIndex() % kStride &&
            damagesOfTheState++ % kParts == size_t(part()))
            damages.push_back(d);
    };
    // What is swept: each chunk that differs from the new game's (all of
    // them at the start) whole, and in it each field and place of a record
    // in play, and of the records in limbo (those that name a limbo) one
    // field or place for each place in the record and kind of value.
    size_t swept = 0;
    for (const auto& [id, chunk] : chunks) {
        if (!start && atStart.contains(id) && atStart.at(id).bytes == chunk.bytes)
            continue;
        for (Harm harm : kChunkHarms)
            add({harm, {id, 0, 0, FieldKind::Plain}, chunk.at - kChunkHeaderSize, 0, 0});
        if (!byChunk.contains(id))
            continue;
        const std::vector<ChunkField>& chunkFields = byChunk.at(id);
        std::vector<ChunkField> typed;
        std::copy_if(chunkFields.begin(), chunkFields.end(), std::back_inserter(typed),
                     [](const ChunkField& f) { return f.kind != FieldKind::Plain; });
        const uint32_t stride = typed.empty() ? 0 : recordStride(typed);
        const uint32_t base = stride ? typed.front().offset : 0;
        const auto recordOf = [&](const ChunkField& f) {
            return stride && f.offset >= base ? (f.offset - base) / stride : ~0u;
        };
        std::set<uint32_t> limboRecords;
        for (const ChunkField& f : typed) {
            const uint32_t v = fieldValue(good, chunk.at + f.offset, f.width);
            if (stride && f.kind == FieldKind::Holder && v >= ObjectLimbo && v <= ImportantLimbo)
                limboRecords.insert(recordOf(f));
        }
        // Whether the field is a copy of one already swept in another
        // record in limbo; `whole`: as the start of a whole place.
        std::set<std::tuple<uint32_t, uint32_t, bool>> limboCopies;
        const auto isLimboCopy = [&](const ChunkField& f, uint32_t value, bool whole) {
            return limboRecords.contains(recordOf(f)) &&
                   !limboCopies.insert({(f.offset - base) % stride, kindOfValue(f, value), whole})
                        .second;
        };
        const std::vector<bool> spare = inZeroExpanse(chunk.bytes);
        size_t spareSeen = stateIndex();
        for (size_t i = 0; i < chunkFields.size(); i++) {
            const ChunkField& field = chunkFields[i];
            const size_t at = chunk.at + field.offset;
            const uint32_t value = fieldValue(good, at, field.width);
            // A place's three coordinates, u first, are read one after the
            // other.
            const bool placeStarts = field.kind == FieldKind::Place && i + 2 < chunkFields.size() &&
                                     chunkFields[i + 1].kind == FieldKind::Place &&
                                     chunkFields[i + 1].offset == field.offset + 2 &&
                                     chunkFields[i + 2].kind == FieldKind::Place &&
                                     chunkFields[i + 2].offset == field.offset + 4 &&
                                     (value != 0x8000 || fieldValue(good, at + 2, 2) != 0x8000 ||
                                      fieldValue(good, at + 4, 2) != 0x8000);
            if (placeStarts && !isLimboCopy(field, value, true))
                add({Harm::nowhere, field, at, value, 0x8000});
            if (isLimboCopy(field, value, false))
                continue;
            if (field.kind == FieldKind::Plain && spare[field.offset] &&
                spareSeen++ % kSpareSample != 0)
                continue;
            swept++;
            for (uint32_t bad : badValues(field, value, ids, places))
                add({Harm::field, field, at, value, bad});
        }
    }
    std::printf("%s part %d of %d: %zu fields, %zu swept, %zu of the state's %zu damaged files\n",
                state().name, part() + 1, kParts, fields.size(), swept, damages.size(),
                damagesOfTheState);
    std::vector<std::string> findings = sweep(good, damages);
    findings.insert(findings.end(), findingsOfTheLog.begin(), findingsOfTheLog.end());
    EXPECT_FALSE(damages.empty());
    std::string all;
    for (const std::string& finding : findings)
        all += finding + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
}

// What the sweep's child reports: nothing for a clean exit, else the exit
// code, the signal (or the sanitizer's report of it), or the alarm of a
// hang.
TEST(ForkedRunTest, AChildsEndIsDescribed) {
    const struct {
        const char* name;
        std::function<int()> work;
        const char* told;
    } cases[] = {
        {"clean", [] { return 0; }, ""},
        {"failed", [] { return 3; }, "exit code 3"},
        {"crashed",
         [] {
             std::raise(SIGSEGV);
             return 0;
         },
         "SEGV"},
        {"hung",
         [] {
             for (;;)
                 pause();
             return 0;
         },
         "a hang"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string what = runForked(c.work, 1);
        if (*c.told)
            EXPECT_NE(what.find(c.told), std::string::npos) << what;
        else
            EXPECT_EQ(what, "");
    }
}

INSTANTIATE_TEST_SUITE_P(States, SaveSweepTest,
                         ::testing::Combine(::testing::ValuesIn(demoPlayStates()),
                                            ::testing::Range(0, kParts)),
                         [](const ::testing::TestParamInfo<SweepPart>& info) {
                             return std::string(std::get<0>(info.param).name) + "_part" +
                                    std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
