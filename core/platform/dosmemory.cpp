// Conventional memory for the DPMI calls 0100h to 0102h: an emulated stretch
// of the first megabyte, handed out in paragraphs, first fit.
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/platform/dpmi.h"

namespace {

// DOS, the drivers and the extender's real-mode part sit below segment 1000h;
// the video memory starts at A000h.
constexpr uint32_t kFirstSegment = 0x1000;
constexpr uint32_t kEndSegment = 0xA000;
constexpr int kMaxBlocks = 16;

struct Block {
    bool used;
    uint32_t segment;
    uint32_t paragraphs;
};

struct DosMemory {
    std::unique_ptr<uint8_t[]> bytes;  // from kFirstSegment * 16, made on first use
    Block blocks[kMaxBlocks] = {};
};

DosMemory memory;

// Selectors look like those of a DPMI host: a descriptor-table index with the
// table and privilege bits set.
uint16_t selectorOf(int slot) {
    return uint16_t(((slot + 1) << 3) | 7);
}

Block* blockOf(uint16_t selector) {
    for (int slot = 0; slot < kMaxBlocks; ++slot) {
        if (memory.blocks[slot].used && selectorOf(slot) == selector) {
            return &memory.blocks[slot];
        }
    }
    return nullptr;
}

// The segment where the next block after `segment` starts (the end of the
// stretch when none does).
uint32_t nextBlockStart(uint32_t segment) {
    uint32_t next = kEndSegment;
    for (const Block& block : memory.blocks) {
        if (block.used && block.segment > segment) {
            next = std::min(next, block.segment);
        }
    }
    return next;
}

uint8_t* hostBytes(uint32_t segment) {
    return &memory.bytes[(segment - kFirstSegment) * 16];
}

uint32_t paragraphsFor(uint32_t size) {
    return uint32_t((uint64_t(size) + 15) / 16);
}

}  // namespace

uint32_t DosAlloc(uint32_t size, uint16_t& selector) {
    uint32_t paragraphs = paragraphsFor(size);
    if (paragraphs == 0) {
        return 0;
    }
    auto freeSlot = std::find_if(std::begin(memory.blocks), std::end(memory.blocks),
                                 [](const Block& block) { return !block.used; });
    if (freeSlot == std::end(memory.blocks)) {
        return 0;
    }
    // Candidate starts: the beginning of the stretch and the end of each block.
    uint32_t best = kEndSegment;
    auto consider = [&](uint32_t start) {
        if (start < best && nextBlockStart(start - 1) - start >= paragraphs) {
            best = start;
        }
    };
    consider(kFirstSegment);
    for (const Block& block : memory.blocks) {
        if (block.used) {
            consider(block.segment + block.paragraphs);
        }
    }
    if (best == kEndSegment) {
        return 0;
    }
    if (!memory.bytes) {
        memory.bytes = std::make_unique<uint8_t[]>((kEndSegment - kFirstSegment) * 16);
    }
    *freeSlot = Block{true, best, paragraphs};
    std::memset(hostBytes(best), 0, paragraphs * 16);
    selector = selectorOf(int(freeSlot - std::begin(memory.blocks)));
    return best * 16;
}

void DosFree(uint16_t selector) {
    if (Block* block = blockOf(selector)) {
        block->used = false;
    }
}

bool DosResize(uint32_t size, uint16_t selector) {
    Block* block = blockOf(selector);
    uint32_t paragraphs = paragraphsFor(size);
    if (block == nullptr || paragraphs == 0 ||
        nextBlockStart(block->segment) - block->segment < paragraphs) {
        return false;
    }
    if (paragraphs > block->paragraphs) {
        std::memset(hostBytes(block->segment + block->paragraphs), 0,
                    (paragraphs - block->paragraphs) * 16);
    }
    block->paragraphs = paragraphs;
    return true;
}

uint8_t* ConventionalMemory(uint32_t linear, uint32_t size) {
    for (const Block& block : memory.blocks) {
        uint64_t start = uint64_t(block.segment) * 16;
        uint64_t end = start + uint64_t(block.paragraphs) * 16;
        if (block.used && linear >= start && uint64_t(linear) + size <= end) {
            return hostBytes(block.segment) + (linear - start);
        }
    }
    return nullptr;
}

void ResetConventionalMemory() {
    for (Block& block : memory.blocks) {
        block.used = false;
    }
}
