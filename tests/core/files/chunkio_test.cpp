#include "core/files/chunkio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/files/savefile.h"

namespace {

#pragma pack(push, 1)
struct Packed {
    uint8_t tag;
    int16_t small;  // at an odd address
    int32_t wide;   // 16 bits on the wire
    uint32_t big;
    int8_t bytes[3];
};
#pragma pack(pop)

enum class Kind : uint8_t { none, some = 200 };

struct Record {
    Packed packed;
    Kind kind;
    int16_t list[2];
};

void describe(ChunkIO& io, Record& r) {
    r.packed.tag = io.value(r.packed.tag);
    r.packed.small = io.value(r.packed.small);
    r.packed.wide = io.as<int16_t>(r.packed.wide);
    r.packed.big = io.value(r.packed.big);
    for (int8_t& b : r.packed.bytes)
        b = io.value(b);
    io.field(r.kind);
    io.array(r.list);
    io.require(r.kind != Kind::none);
}

std::vector<uint8_t> written(Record r) {
    ChunkSizer sizer;
    describe(sizer, r);
    std::vector<uint8_t> bytes(sizer.size());
    ChunkWriter out({bytes.data(), bytes.size()});
    describe(out, r);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.stream().written(), bytes.size());
    return bytes;
}

const Record kRecord{{7, -2, -300, 0x80000001u, {-1, 0, 127}}, Kind::some, {-32768, 32767}};

}  // namespace

// Every field little-endian at its wire width, signs kept, and sized as written.
TEST(ChunkIOTest, WritesEachFieldAtItsWidthAndReadsItBack) {
    const std::vector<uint8_t> bytes = written(kRecord);
    const std::vector<uint8_t> expected{7,    0xFE, 0xFF, 0xD4, 0xFE, 0x01, 0x00, 0x00, 0x80,
                                        0xFF, 0x00, 0x7F, 200,  0x00, 0x80, 0xFF, 0x7F};
    EXPECT_EQ(bytes, expected);

    Record back{};
    back.kind = Kind::some;
    ChunkReader in({bytes.data(), bytes.size()});
    describe(in, back);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(written(back), bytes);
    EXPECT_EQ(int16_t{back.packed.small}, -2);
    EXPECT_EQ(int32_t{back.packed.wide}, -300);
    EXPECT_EQ(back.list[0], -32768);
}

// Writing a field narrower on the wire than in memory must not cut the live
// value down to what the wire holds.
TEST(ChunkIOTest, WritingGivesBackTheValueUncut) {
    uint8_t bytes[2];
    ChunkWriter out({bytes, sizeof bytes});
    EXPECT_EQ(out.as<uint16_t>(int32_t{70000}), 70000);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 70000 & 0xFFFF);
}

// A chunk cut short reads zeros from its end on and is no longer sound; the
// reader's checks fail it as a damaged saved game, which writing never does.
TEST(ChunkIOTest, AShortChunkAndAFailedCheckAreDamage) {
    const std::vector<uint8_t> bytes = written(kRecord);
    Record back{};
    ChunkReader in({bytes.data(), bytes.size() - 5});
    EXPECT_THROW(describe(in, back), SaveGameReadError);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(back.list[0], 0);

    Record none = kRecord;
    none.kind = Kind::none;
    EXPECT_NO_THROW(written(none));
}

namespace {

struct Point {
    int16_t u, v, z;
};

// A stored id is read with its kind alone: the plain reads refuse it, with
// any types named, where they take the plain id.
template <class T>
concept ByValue = requires(ChunkIO& io, T v) {
    io.value(v);
};
template <class T, class Named>
concept ByValueNamed = requires(ChunkIO& io, T v) {
    io.template value<Named>(v);
};
template <class T, class Wire, class Named>
concept AsWord = requires(ChunkIO& io, T v) {
    io.template as<Wire, Named>(v);
};
template <class T, class Wire>
concept AsWordDeduced = requires(ChunkIO& io, T v) {
    io.template as<Wire>(v);
};
template <class T>
concept ByField = requires(ChunkIO& io, T& v) {
    io.field(v);
};
template <class T>
concept ByArray = requires(ChunkIO& io, T (&a)[2]) {
    io.array(a);
};
template <class T>
concept ByRef = requires(ChunkIO& io, T v) {
    io.ref(FieldKind::Actor, v);
};
// Whether every plain read of T is refused, with each type named, its own
// and others of either sign and width, and whether its kind reads it.
template <class T>
constexpr bool plainReadsRefused() {
    const bool named = !ByValueNamed<T, uint16_t> && !ByValueNamed<T, int16_t> &&
                       !ByValueNamed<T, uint32_t> && !ByValueNamed<T, int32_t> &&
                       !ByValueNamed<T, uint8_t>;
    const bool wired = !AsWordDeduced<T, uint16_t> && !AsWordDeduced<T, int16_t> &&
                       !AsWord<T, uint16_t, uint16_t> && !AsWord<T, uint16_t, int32_t> &&
                       !AsWord<T, int16_t, uint32_t> && !AsWord<T, uint32_t, uint32_t>;
    return !ByValue<T> && named && wired && !ByField<T> && !ByArray<T> && ByRef<T>;
}
static_assert(ByValue<uint16_t> && ByValueNamed<uint16_t, uint16_t> &&
              ByValueNamed<uint32_t, uint16_t> && AsWord<uint16_t, uint16_t, uint16_t> &&
              AsWord<uint16_t, uint16_t, int32_t> && AsWordDeduced<uint32_t, uint16_t> &&
              ByField<uint16_t> && ByArray<uint16_t> && ByRef<uint16_t>);
static_assert(plainReadsRefused<Stored<uint16_t>>() && plainReadsRefused<Stored<uint32_t>>() &&
              plainReadsRefused<Stored<int16_t>>());
// The packed records hold it at any offset.
static_assert(sizeof(Stored<uint16_t>) == 2 && alignof(Stored<uint32_t>) == 1);

// A byte, a stored 16-bit reference that may be none, a place and a
// reference stored in 8 bits.
void describeTyped(ChunkIO& io, Stored<uint16_t>& ref, Point& p, int16_t& thread) {
    uint8_t pad = io.value(uint8_t{9});
    (void)pad;
    ref = io.ref(FieldKind::ActorInPlay, ref, uint16_t{0});
    io.place(p, 0x8001);
    thread = io.refAs<int8_t>(FieldKind::Thread, thread);
}

}  // namespace

// Each field is logged at its offset and width with its kind, a plain one
// too, a place as three coordinates; a load's scope receives the checks of what was read, with the
// values read.
TEST(ChunkIOTest, FieldsAreLoggedAndTheChecksOfTypedOnesDeferred) {
    Stored<uint16_t> ref{0x8002};
    Point p{-1, 513, -32768};
    int16_t thread = -1;
    uint8_t bytes[10];
    ChunkWriter out({bytes, sizeof bytes});
    std::vector<ChunkField> log;
    setChunkFieldLog(&log);
    {
        DeferredFieldChecks checks;
        describeTyped(out, ref, p, thread);
        EXPECT_TRUE(out.ok());
        EXPECT_EQ(out.stream().written(), sizeof bytes);
        EXPECT_TRUE(checks.refs().empty()) << "writing defers nothing";
        EXPECT_TRUE(log.empty()) << "nor is it logged";

        Stored<uint16_t> backRef{0};
        Point backPoint{};
        int16_t backThread = 0;
        ChunkReader in({bytes, sizeof bytes}, chunkId("TEST"));
        describeTyped(in, backRef, backPoint, backThread);
        EXPECT_EQ(backRef, 0x8002);
        EXPECT_EQ(backPoint.z, -32768);
        EXPECT_EQ(backThread, -1);

        ASSERT_EQ(checks.refs().size(), 2u);
        EXPECT_EQ(checks.refs()[0].kind, FieldKind::ActorInPlay);
        EXPECT_EQ(checks.refs()[0].id, 0x8002);
        EXPECT_TRUE(checks.refs()[0].noneAllowed);
        EXPECT_EQ(checks.refs()[1].kind, FieldKind::Thread);
        EXPECT_FALSE(checks.refs()[1].noneAllowed);
        ASSERT_EQ(checks.places().size(), 1u);
        EXPECT_EQ(checks.places()[0].u, -1);
        EXPECT_EQ(checks.places()[0].v, 513);
        EXPECT_EQ(checks.places()[0].owner, 0x8001);
    }
    setChunkFieldLog(nullptr);

    const struct {
        uint32_t offset;
        uint8_t width;
        FieldKind kind;
    } expected[] = {
        {0, 1, FieldKind::Plain}, {1, 2, FieldKind::ActorInPlay}, {3, 2, FieldKind::Place},
        {5, 2, FieldKind::Place}, {7, 2, FieldKind::Place},       {9, 1, FieldKind::Thread},
    };
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); i++) {
        EXPECT_EQ(log[i].chunk, chunkId("TEST"));
        EXPECT_EQ(log[i].offset, expected[i].offset);
        EXPECT_EQ(log[i].width, expected[i].width);
        EXPECT_EQ(log[i].kind, expected[i].kind);
    }

    // Outside a load's scope and without a log, the same fields read plainly.
    ChunkReader plain({bytes, sizeof bytes});
    describeTyped(plain, ref, p, thread);
    EXPECT_TRUE(plain.ok());
    EXPECT_EQ(DeferredFieldChecks::open(), nullptr);
    EXPECT_TRUE(log.size() == std::size(expected));
}

namespace {

// A rule of a map 512 units wide in which actor 0x8002 names no record.
struct HalfMapHolds final : FieldHolds {
    bool idIsSound(FieldKind, uint32_t id) const override { return id != 0x8002; }
    DeferredPlace heldPlace(const DeferredPlace& p) const override {
        const auto hold = [](int16_t c) { return std::clamp<int16_t>(c, 0, 511); };
        return {hold(p.u), hold(p.v), p.z, p.owner, p.ownLocation};
    }
    void holdRectangle(int16_t (&r)[4], uint16_t) const override {
        const auto hold = [](int16_t c) { return std::clamp<int16_t>(c, 0, 511); };
        r[0] = hold(r[0]);
        r[1] = hold(r[1]);
        r[2] = int16_t(hold(int16_t(r[2] - 1)) + 1);
        r[3] = int16_t(hold(int16_t(r[3] - 1)) + 1);
    }
};

void describeHeldKinds(ChunkIO& io, Stored<uint16_t>& ref, Point& p, int16_t (&r)[4]) {
    ref = io.ref(FieldKind::Actor, ref, uint16_t{0});
    io.place(p, 0x8001);
    io.rectangle(r[0], r[1], r[2], r[3], 0x8001);
}

}  // namespace

// While holds are open, a writer writes a place held onto its map, each
// corner of a rectangle too, and an id that names no record as none, and
// notes each field at its offset with what the game held; the record in
// memory stays as it is. A sizer notes nothing, nor a writer outside them.
TEST(ChunkIOTest, AWriterInHoldsWritesWhatTheRuleAcceptsAndNotesIt) {
    Stored<uint16_t> ref{0x8002};
    Point p{-1, 513, -32768};
    int16_t r[4] = {10, 10, 600, 20};
    uint8_t bytes[16];
    HalfMapHolds holds;
    holds.beginChunk(chunkId("TEST"));
    ChunkSizer sizer;
    describeHeldKinds(sizer, ref, p, r);
    EXPECT_TRUE(holds.held().empty());
    ChunkWriter out({bytes, sizeof bytes});
    describeHeldKinds(out, ref, p, r);
    EXPECT_EQ(sizer.size(), out.stream().written());
    EXPECT_EQ(ref, 0x8002);
    EXPECT_EQ(p.u, -1);
    EXPECT_EQ(r[2], 600);

    Stored<uint16_t> backRef{1};
    Point backPoint{};
    int16_t back[4] = {};
    ChunkReader in({bytes, sizeof bytes});
    describeHeldKinds(in, backRef, backPoint, back);
    EXPECT_EQ(backRef, 0);
    EXPECT_EQ(backPoint.u, 0);
    EXPECT_EQ(backPoint.v, 511);
    EXPECT_EQ(backPoint.z, -32768);
    EXPECT_EQ(back[2], 512);
    EXPECT_EQ(back[3], 20);
    EXPECT_EQ(describeHeldFields(holds.held()),
              "TEST at 0: an id of kind actor 32770 written as 0\n"
              "TEST at 2: a place of 32769 (-1, 513, -32768) written as (0, 511, -32768)\n"
              "TEST at 12: a place of 32769 (600, 20) written as (512, 20)\n");
}

TEST(ChunkIOTest, AWriterOutsideHoldsWritesAsItIs) {
    Stored<uint16_t> ref{0x8002};
    Point p{-1, 513, 0};
    int16_t r[4] = {10, 10, 600, 20};
    uint8_t bytes[16];
    ChunkWriter out({bytes, sizeof bytes});
    describeHeldKinds(out, ref, p, r);
    Stored<uint16_t> backRef{1};
    Point backPoint{};
    int16_t back[4] = {};
    ChunkReader in({bytes, sizeof bytes});
    describeHeldKinds(in, backRef, backPoint, back);
    EXPECT_EQ(backRef, 0x8002);
    EXPECT_EQ(backPoint.u, -1);
    EXPECT_EQ(back[2], 600);
    EXPECT_EQ(FieldHolds::open(), nullptr);
}
