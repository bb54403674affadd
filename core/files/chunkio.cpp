/*
 * Moves fields of 1, 2 or 4 bytes through word(), after writtenId() and written() have adjusted
 * ids and places to any open holds. A sizer has no holds, but an adjusted field keeps its width,
 * so its count still matches the writer's.
 */
#include "core/files/chunkio.h"

#include <algorithm>

#include "core/files/archive.h"

void ChunkIO::require(bool sound) {
    if (reading_ && !sound)
        badSavedChunk();
}

namespace {

// Little-endian words into a held field's bytes.
void putWords(uint8_t* bytes, std::initializer_list<int16_t> words) {
    for (int16_t w : words) {
        *bytes++ = uint8_t(w);
        *bytes++ = uint8_t(w >> 8);
    }
}

}  // namespace

uint32_t ChunkIO::writtenId(FieldKind kind, uint32_t id, bool noneAllowed, uint32_t none,
                            std::size_t width) {
    FieldHolds* fieldHolds = holds();
    if (!fieldHolds || (noneAllowed && id == none) || fieldHolds->idIsSound(kind, id))
        return id;
    // Where none is not allowed, the id goes out unchanged but is still noted. Otherwise id 0x1234
    // with none 0 at width 2 notes 34 12 as held and 00 00 as written.
    const uint32_t written = noneAllowed ? none : id;
    // Built before word() writes the field, so the offset is the field's start.
    HeldField field{0, uint32_t(writtenSoFar()), kind, uint8_t(width), 0, {}, {}};
    for (std::size_t i = 0; i < width; i++) {
        field.was[i] = uint8_t(id >> (8 * i));
        field.written[i] = uint8_t(written >> (8 * i));
    }
    fieldHolds->note(field);
    return written;
}

DeferredPlace ChunkIO::written(const DeferredPlace& place) {
    FieldHolds* fieldHolds = holds();
    if (!fieldHolds)
        return place;
    const DeferredPlace held = fieldHolds->heldPlace(place);
    noteHeld(0, place.owner, {place.u, place.v, place.z}, {held.u, held.v, held.z});
    return held;
}

void ChunkIO::noteHeld(std::size_t ahead, uint16_t owner, std::initializer_list<int16_t> was,
                       std::initializer_list<int16_t> held) {
    // The comparison runs over the length of `was` alone, so `held` must be at least as long.
    if (std::equal(was.begin(), was.end(), held.begin()))
        return;
    HeldField field{
        0, uint32_t(writtenSoFar() + ahead), FieldKind::Place, uint8_t(2 * was.size()), owner, {},
        {}};
    putWords(field.was, was);
    putWords(field.written, held);
    // Both callers have already found holds() non-null.
    holds()->note(field);
}

uint32_t ChunkWriter::word(uint32_t v, std::size_t width) {
    if (width == 1)
        out_.u8(static_cast<uint8_t>(v));
    else if (width == 2)
        out_.u16(static_cast<uint16_t>(v));
    else
        out_.u32(v);
    return v;
}

uint32_t ChunkReader::word(uint32_t, std::size_t width) {
    if (width == 1)
        return in_.u8();
    if (width == 2)
        return in_.u16();
    return in_.u32();
}

// Called before word() reads, so position() is still the field's first byte.
void ChunkReader::noteField(FieldKind kind, std::size_t width) {
    if (chunkFieldLogSet())
        logChunkField(
            {chunk_, static_cast<uint32_t>(in_.position()), static_cast<uint8_t>(width), kind});
}
