// One description of a saved chunk's layout serves its writing, its reading
// and its sizing. A chunk's owner states each record once, in order:
//
//     void describe(ChunkIO& io, Actor& a) {
//         a.faction = io.value(a.faction);          // one byte, as it is typed
//         a.schedule = io.as<uint16_t>(a.schedule); // 16 bits on the wire
//         io.field(calendar.hour);                  // a plain (unpacked) field
//         a.leftHandObject = io.ref(FieldKind::Object, a.leftHandObject, Nothing);  // an id
//         a.leader = io.refAs<uint16_t>(FieldKind::Actor, a.leader, 0u);  // 16 bits of one
//         io.place(a.location, a.thisID(), true);   // u, v and z of a point
//         io.require(a.faction < kFactions);        // a reader's check
//     }
//
// and runs it through a ChunkSizer (the chunk's size), a ChunkWriter and a
// ChunkReader. Every field is little-endian, at its type's width or at the
// width of the wire type `as` names. `value` takes and gives the field by
// value, so it serves the packed records' fields, to which no reference can
// bind; on writing and sizing it gives back what it was given. A reader that
// passes the end of its data stops there, reads 0 and is no longer `ok`.
//
// Ids and places are read through `ref`, `place` and `rectangle`: each carries its kind, and a load
// checks every one of them by that kind once the whole saved game is in (core/files/chunkfields.h).
// They are written through the same fields, and a save keeps the load's rule
// there: while FieldHolds are open, a ChunkWriter writes a place held onto
// its world's map and an id that names no record of its kind as none, and
// notes each such field.
// A record's field that holds an id is a `Stored` id (core/files/stored.h), not
// a plain number: `value`, `as`, `field` and `array` refuse it, so it cannot be
// read without its kind, while the game's code reads and sets it as a plain id.
// An id only of the wire (a pointer's record, a list's owner) is a plain
// number that `ref` takes as well.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "core/files/bytestream.h"
#include "core/files/chunkfields.h"
#include "core/files/stored.h"

template <class T>
concept ChunkScalar = sizeof(T) <= 4 && (std::is_integral_v<T> || std::is_enum_v<T>);

class ChunkIO {
public:
    virtual ~ChunkIO() = default;

    bool reading() const { return reading_; }

    // A field of T's width.
    template <ChunkScalar T>
    T value(T v) {
        return as<T>(v);
    }
    // A field of the wire type W's width, held as T in memory.
    template <ChunkScalar W, ChunkScalar T>
    T as(T v) {
        return wire<W>(FieldKind::Plain, v);
    }
    template <ChunkScalar T>
    void field(T& v) {
        v = value(v);
    }
    template <ChunkScalar T, std::size_t N>
    void array(T (&a)[N]) {
        for (T& v : a)
            v = value(v);
    }
    // An id of a record of `kind`, at T's or at W's width; the variants with
    // `none` also take that value for no record.
    template <ChunkScalar T>
    T ref(FieldKind kind, T v) {
        return refAs<T>(kind, v);
    }
    template <ChunkScalar T>
    T ref(FieldKind kind, T v, T none) {
        return refAs<T>(kind, v, none);
    }
    template <ChunkScalar W, ChunkScalar T>
    T refAs(FieldKind kind, T v) {
        return typedRef<W>(kind, v, false, T{});
    }
    template <ChunkScalar W, ChunkScalar T>
    T refAs(FieldKind kind, T v, T none) {
        return typedRef<W>(kind, v, true, none);
    }
    // The same of an id a record holds.
    template <ChunkScalar T>
    Stored<T> ref(FieldKind kind, Stored<T> v) {
        return Stored<T>(refAs<T>(kind, T(v)));
    }
    template <ChunkScalar T>
    Stored<T> ref(FieldKind kind, Stored<T> v, T none) {
        return Stored<T>(refAs<T>(kind, T(v), none));
    }
    template <ChunkScalar W, ChunkScalar T>
    Stored<T> refAs(FieldKind kind, Stored<T> v, T none) {
        return Stored<T>(refAs<W>(kind, T(v), none));
    }
    // A stored id read as a number is refused, whatever types are named:
    // the pack takes them, so that these match the id exactly, where the
    // plain reads would take it through its conversion to a number.
    template <class... Named, class T>
    Stored<T> value(Stored<T>) = delete;
    template <class... Named, class T>
    Stored<T> as(Stored<T>) = delete;
    // A point's u, v and z as 16-bit words, u and v within the world in which
    // `owner` lies, or nowhere; with `ownLocation` the point is the owner's
    // own location, which is a point of a world only while the owner lies in
    // one (see DeferredPlace).
    template <class Point>
    void place(Point& p, uint16_t owner, bool ownLocation = false) {
        if (!reading_) {
            const DeferredPlace held = written({p.u, p.v, p.z, owner, ownLocation});
            for (int16_t c : {held.u, held.v, held.z})
                coordinate(c);
            return;
        }
        p.u = coordinate(p.u);
        p.v = coordinate(p.v);
        p.z = coordinate(p.z);
        if (DeferredFieldChecks* checks = DeferredFieldChecks::open())
            checks->add(DeferredPlace{p.u, p.v, p.z, owner, ownLocation});
    }
    // Where a chunk holds the owner of a place after the place: the place
    // read last lies in the world of `owner`, which a writer gave `place`.
    void ownLastPlace(uint16_t owner) {
        if (DeferredFieldChecks* checks = reading_ ? DeferredFieldChecks::open() : nullptr)
            checks->ownLastPlace(owner);
    }
    // A rectangle of a world's map, (minU, minV) up to (maxU, maxV) left out,
    // as four 16-bit words: its first and its last point are places of the
    // world in which `owner` lies, the first before the last on each axis.
    void rectangle(int16_t& minU, int16_t& minV, int16_t& maxU, int16_t& maxV, uint16_t owner) {
        if (!reading_) {
            const int16_t was[4] = {minU, minV, maxU, maxV};
            int16_t held[4] = {minU, minV, maxU, maxV};
            if (FieldHolds* fieldHolds = holds()) {
                fieldHolds->holdRectangle(held, owner);
                noteHeld(0, owner, {was[0], was[1]}, {held[0], held[1]});
                noteHeld(4, owner, {was[2], was[3]}, {held[2], held[3]});
            }
            for (int16_t c : held)
                coordinate(c);
            return;
        }
        for (int16_t* c : {&minU, &minV, &maxU, &maxV})
            *c = coordinate(*c);
        require(minU < maxU && minV < maxV);
        if (DeferredFieldChecks* checks = DeferredFieldChecks::open()) {
            checks->add(DeferredPlace{minU, minV, 0, owner, false});
            checks->add(DeferredPlace{int16_t(maxU - 1), int16_t(maxV - 1), 0, owner, false});
        }
    }
    // Raw bytes, copied as they lie in memory.
    virtual void bytes(void* data, std::size_t n) = 0;
    // A reader's check of what it has read: a saved game that fails it is
    // damaged ("Error reading save game data"). Writing and sizing pass it.
    void require(bool sound);

    virtual bool ok() const = 0;

protected:
    explicit ChunkIO(bool reading) : reading_(reading) {}
    // Writes the low `width` bytes of `v`, or reads `width` bytes, or counts
    // them; gives what was read.
    virtual uint32_t word(uint32_t v, std::size_t width) = 0;
    // A reader notes a field of `width` bytes that it is about to read.
    virtual void noteField(FieldKind, std::size_t) {}
    // The holds a writer keeps to (FieldHolds), null when it keeps none, and
    // the bytes it has written.
    virtual FieldHolds* holds() const { return nullptr; }
    virtual std::size_t writtenSoFar() const { return 0; }

private:
    // A field of the wire type W's width, noted as of `kind` when read.
    template <ChunkScalar W, ChunkScalar T>
    T wire(FieldKind kind, T v) {
        if (reading_) {
            noteField(kind, sizeof(W));
            return static_cast<T>(static_cast<W>(word(0, sizeof(W))));
        }
        word(static_cast<uint32_t>(static_cast<W>(v)), sizeof(W));
        return v;
    }
    template <ChunkScalar W, ChunkScalar T>
    T typedRef(FieldKind kind, T v, bool noneAllowed, T none) {
        if (!reading_) {
            word(writtenId(kind, onWire<W>(v), noneAllowed, onWire<W>(none), sizeof(W)), sizeof(W));
            return v;
        }
        v = wire<W>(kind, v);
        if (DeferredFieldChecks* checks = DeferredFieldChecks::open())
            checks->add(DeferredRef{kind, onWire<W>(v), noneAllowed, onWire<W>(none)});
        return v;
    }
    // What the wire holds of `v`, zero-extended.
    template <ChunkScalar W, ChunkScalar T>
    static uint32_t onWire(T v) {
        return static_cast<std::make_unsigned_t<W>>(static_cast<W>(v));
    }
    int16_t coordinate(int16_t c) { return wire<int16_t>(FieldKind::Place, c); }
    // What a writer writes of an id (as the wire holds it, zero-extended) or
    // of a place, noted when held.
    uint32_t writtenId(FieldKind kind, uint32_t id, bool noneAllowed, uint32_t none,
                       std::size_t width);
    DeferredPlace written(const DeferredPlace& place);
    // Notes the words of a place of `owner` (u, v and z, or a rectangle's
    // corner u and v), `ahead` bytes on, when the writer held them.
    void noteHeld(std::size_t ahead, uint16_t owner, std::initializer_list<int16_t> was,
                  std::initializer_list<int16_t> held);

    bool reading_;
};

// Counts the bytes a description takes.
class ChunkSizer final : public ChunkIO {
public:
    ChunkSizer() : ChunkIO(false) {}
    void bytes(void*, std::size_t n) override { size_ += n; }
    bool ok() const override { return true; }
    uint32_t size() const { return static_cast<uint32_t>(size_); }

protected:
    uint32_t word(uint32_t v, std::size_t width) override {
        size_ += width;
        return v;
    }

private:
    std::size_t size_ = 0;
};

class ChunkWriter final : public ChunkIO {
public:
    explicit ChunkWriter(ByteWriter out) : ChunkIO(false), out_(out) {}
    void bytes(void* data, std::size_t n) override { out_.bytes(data, n); }
    bool ok() const override { return out_.ok(); }
    const ByteWriter& stream() const { return out_; }

protected:
    uint32_t word(uint32_t v, std::size_t width) override;
    FieldHolds* holds() const override { return FieldHolds::open(); }
    std::size_t writtenSoFar() const override { return out_.written(); }

private:
    ByteWriter out_;
};

class ChunkReader final : public ChunkIO {
public:
    // `chunk`: the id of the chunk whose data `in` reads from its start, for
    // the field log.
    explicit ChunkReader(ByteReader in, uint32_t chunk = 0)
        : ChunkIO(true), in_(in), chunk_(chunk) {}
    void bytes(void* data, std::size_t n) override { in_.bytes(data, n); }
    bool ok() const override { return in_.ok(); }
    std::size_t remaining() const { return in_.remaining(); }

protected:
    uint32_t word(uint32_t v, std::size_t width) override;
    void noteField(FieldKind kind, std::size_t width) override;

private:
    ByteReader in_;
    uint32_t chunk_;
};
