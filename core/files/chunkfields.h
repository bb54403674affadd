// The kinds of the typed fields of saved chunks, and what a load does with
// them. A chunk description reads an id or a place through `ChunkIO::ref` or
// `ChunkIO::place`, which note the field's kind; the checks those fields call
// for wait until every chunk of the saved game is in (a reference may name a
// record of a chunk that comes later), and the game runs them before it plays
// the loaded game (game/loadchecks.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class FieldKind : uint8_t {
    Actor,        // an actor record, free or in limbo included
    ActorInPlay,  // an actor with a prototype, on none of the limbo chains
    Brother,      // one of the player's actors
    Object,       // an object record (not an actor) with a prototype
    Thing,        // an object or an actor with a prototype, on any chain
    Holder,       // what a record lies in or on: an object, an actor or a world
    Landing,      // what a dropped record lands in: a Thing or a world
    World,        // a world record
    ActiveItem,   // an active item of the instance kind
    AnyItem,      // an active item, an instance or a group
    Thread,       // a script thread in use
    // A record of a table by its index, which the table's reader checks
    // further where it follows the index at once:
    BandSlot,       // a slot of the bands' table
    TaskStackSlot,  // a slot of the task stacks' pool
    TaskSlot,       // a slot of the tasks' pool
    MissionSlot,    // a record of the active missions' table
    PlayerSlot,     // a player actor's record, 0 to 2
    ObjectSlot,     // an object record by its index, its id, free ones included
    ActorSlot,      // an actor record by its index, free ones included

    Place,  // one coordinate of a point of a world
    Plain,  // a number, a count, an index, a flag: no record's id
};
const char* fieldKindName(FieldKind kind);

// One field as read: the chunk's id (as chunkId("ABCD") gives it), its
// offset in that chunk's data, its width in bytes and its kind.
struct ChunkField {
    uint32_t chunk;
    uint32_t offset;
    uint8_t width;
    FieldKind kind;
};
// While a log is set, every field a chunk reader reads through ChunkIO's
// fields (plain ones too, not raw bytes) is appended to it. nullptr: no log.
void setChunkFieldLog(std::vector<ChunkField>* log);
void logChunkField(const ChunkField& field);
bool chunkFieldLogSet();

// A reference that waits for the whole saved game: `id` must name a record
// of `kind`, or be `none` when that is allowed. Both are as the wire holds
// them, zero-extended from the field's width.
struct DeferredRef {
    FieldKind kind;
    uint32_t id;
    bool noneAllowed;
    uint32_t none;
};
// A place that waits for the whole saved game: (u, v) must lie within the
// world of `owner`, unless the place is nowhere (every coordinate -32768: no
// place yet). With `ownLocation` the place is the owner's own location, a
// point of a world only while the owner lies in one, and never nowhere there.
struct DeferredPlace {
    int16_t u, v, z;
    uint16_t owner;
    bool ownLocation;
};

// The checks of the typed fields read while a scope is open; outside one,
// typed fields are read as plain ones. One scope per load.
class DeferredFieldChecks {
public:
    DeferredFieldChecks();
    ~DeferredFieldChecks();
    DeferredFieldChecks(const DeferredFieldChecks&) = delete;
    DeferredFieldChecks& operator=(const DeferredFieldChecks&) = delete;

    const std::vector<DeferredRef>& refs() const { return refs_; }
    const std::vector<DeferredPlace>& places() const { return places_; }

    // The open scope, or null.
    static DeferredFieldChecks* open();
    void add(const DeferredRef& ref) { refs_.push_back(ref); }
    void add(const DeferredPlace& place) { places_.push_back(place); }
    // The place added last lies in the world of `owner`.
    void ownLastPlace(uint16_t owner) {
        if (!places_.empty())
            places_.back().owner = owner;
    }

private:
    DeferredFieldChecks* outer_;
    std::vector<DeferredRef> refs_;
    std::vector<DeferredPlace> places_;
};

// A field that a save wrote otherwise than the game held it, so that its load
// accepts it (see FieldHolds): the chunk's id, the field's offset in the
// chunk's data, its kind (Place for a place or a rectangle's corner) and its
// bytes as they are on the wire, those the game held and those written: a
// place's u, v and z, a corner's u and v, an id at its width. An id that
// names no record and may not be none is written as it is: the load refuses
// it.
struct HeldField {
    uint32_t chunk;
    uint32_t offset;
    FieldKind kind;
    uint8_t width;
    uint16_t owner;  // a place's owner; 0 for an id
    uint8_t was[6];
    uint8_t written[6];
};
// The fields, one a line: the chunk, the offset, what the game held and what
// was written.
std::string describeHeldFields(std::span<const HeldField> fields);

// The rule a load checks its ids and places by (game/loadchecks.h), kept by a
// save: while a scope is open, a ChunkWriter writes each place held onto the
// map of the world its load checks it against, and each id that names no
// record of its kind as none, and notes each such field. The game in memory
// is left as it is. One scope per save.
class FieldHolds {
public:
    FieldHolds();
    virtual ~FieldHolds();
    FieldHolds(const FieldHolds&) = delete;
    FieldHolds& operator=(const FieldHolds&) = delete;

    // The open scope, or null.
    static FieldHolds* open();
    // The chunk whose fields are written next.
    void beginChunk(uint32_t id) { chunk_ = id; }
    const std::vector<HeldField>& held() const { return held_; }

    // Whether `id` (as the wire holds it, zero-extended) names a record of
    // `kind` that a load accepts.
    virtual bool idIsSound(FieldKind kind, uint32_t id) const = 0;
    // The place as a load accepts it: held onto its world's map, the same
    // place when it lies there already or may lie anywhere.
    virtual DeferredPlace heldPlace(const DeferredPlace& place) const = 0;
    // The rectangle (minU, minV) up to (maxU, maxV) left out, of the world in
    // which `owner` lies, as a load accepts it: held onto the map as the game
    // holds a rectangle, the same when it lies there already.
    virtual void holdRectangle(int16_t (&r)[4], uint16_t owner) const = 0;

    // Notes a field held at `offset` of the current chunk.
    void note(HeldField field);

private:
    FieldHolds* outer_;
    uint32_t chunk_ = 0;
    std::vector<HeldField> held_;
};
