// The reached cells of a search, in chunks of 4 by 4 cells per layer.
#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "motion/paths/pathgrid.h"

namespace {

void verifyCell(int16_t plat, int16_t uCoord, int16_t vCoord) {
    VERIFY(plat >= 0 && plat < maxPlatforms);
    VERIFY(uCoord >= 0 && uCoord < searchDiameter);
    VERIFY(vCoord >= 0 && vCoord < searchDiameter);
}

// The low two bits of each coordinate pick the cell and the higher bits its chunk: cell (5, 6) is
// entry 1 * 4 + 2 = 6 of chunk [1][1].
int cellIndex(int16_t u, int16_t v) {
    return (u & 3) * 4 + (v & 3);
}

}  // namespace

PathCell* PathArray::getCell(int16_t plat, int16_t uCoord, int16_t vCoord) {
    verifyCell(plat, uCoord, vCoord);
    Chunk* chunk = chunks[plat][uCoord >> 2][vCoord >> 2];
    const int n = cellIndex(uCoord, vCoord);
    return chunk && (chunk->mask & (1 << n)) ? &chunk->cells[n] : nullptr;
}

// A new cell still holds leftover data, as just the chunk's mask is cleared on allocation, so the
// caller must fill the cell when `isNew` is set. On a null return `isNew` is left untouched.
PathCell* PathArray::makeCell(int16_t plat, int16_t uCoord, int16_t vCoord, bool& isNew) {
    verifyCell(plat, uCoord, vCoord);
    Chunk*& chunk = chunks[plat][uCoord >> 2][vCoord >> 2];
    if (!chunk) {
        chunk = static_cast<Chunk*>(RMemAllocPtr(sizeof(Chunk), nullptr, "Path array chunk"));
        if (!chunk)
            return nullptr;
        chunk->mask = 0;
    }
    const int n = cellIndex(uCoord, vCoord);
    isNew = !(chunk->mask & (1 << n));
    chunk->mask = uint16_t(chunk->mask | (1 << n));
    return &chunk->cells[n];
}

// Clears the mask bit and keeps the chunk, so a later `makeCell` there reports the cell as new.
void PathArray::deleteCell(int16_t plat, int16_t uCoord, int16_t vCoord) {
    verifyCell(plat, uCoord, vCoord);
    if (Chunk* chunk = chunks[plat][uCoord >> 2][vCoord >> 2])
        chunk->mask = uint16_t(chunk->mask & ~(1 << cellIndex(uCoord, vCoord)));
}

// Cell pointers handed out earlier dangle after this. Nulling the entries lets the array be filled
// again, or reset again by the destructor.
void PathArray::reset() {
    for (auto& layer : chunks)
        for (auto& column : layer)
            for (Chunk*& chunk : column) {
                if (chunk)
                    RMemFreePtr(chunk);
                chunk = nullptr;
            }
}
