#include "core/files/chunkio.h"

#include "core/files/archive.h"

void ChunkIO::require(bool sound) {
    if (reading_ && !sound)
        badSavedChunk();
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

void ChunkReader::noteField(FieldKind kind, std::size_t width) {
    if (chunkFieldLogSet())
        logChunkField(
            {chunk_, static_cast<uint32_t>(in_.position()), static_cast<uint8_t>(width), kind});
}
