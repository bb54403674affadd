// Allocation traces for the game heap.
#include "tests/support/core/heaptrace.h"

#include "core/random.h"

namespace heaptrace {

namespace {

// Mostly small blocks, some of a few kilobytes, a few large ones.
uint32_t pickSize() {
    // Of 100 rolls, 70 give 16 to 255 bytes, 25 give 256 to 4095 and 5 give 4096 to 32767.
    const int roll = qzv2::rand() % 100;
    if (roll < 70)
        return 16 + qzv2::rand() % 240;
    if (roll < 95)
        return 256 + qzv2::rand() % 3840;
    return 4096 + qzv2::rand() % 28672;
}

}  // namespace

std::vector<Op> make(const Shape& shape) {
    // The seed and the order of the rand() calls below fix the trace, so an added or moved call
    // changes it for the same shape.
    qzv2::srand(shape.seed);
    struct Slot {
        uint32_t size = 0;
        bool live = false, purgeable = false, held = false;
    };
    std::vector<Slot> fixed(kSlots), handles(kSlots);
    size_t steady = 0, purgeable = 0;
    std::vector<Op> trace;
    trace.reserve(shape.length);
    // Rounds that find no room or nothing to mark record no operation, so the loop counts
    // operations, not rounds. steadyLimit must exceed 16, the smallest size, or nothing is ever
    // allocated and the loop does not end.
    while (trace.size() < shape.length) {
        const uint16_t slot = static_cast<uint16_t>(qzv2::rand() % kSlots);
        const int roll = qzv2::rand() % 100;
        if (roll < 25) {
            Slot& s = fixed[slot];
            if (s.live) {
                trace.push_back({Kind::freeFixed, slot, 0});
                steady -= s.size;
                s.live = false;
            } else if (uint32_t size = pickSize(); steady + size < shape.steadyLimit) {
                trace.push_back({Kind::allocFixed, slot, size});
                steady += size;
                s = {size, true, false, false};
            }
            continue;
        }
        Slot& s = handles[slot];
        // An empty slot tries to allocate whatever the roll; a roll of 90 allocates here but holds
        // or drops a live handle.
        if (!s.live) {
            if (uint32_t size = pickSize(); steady + size < shape.steadyLimit) {
                trace.push_back({Kind::allocHandle, slot, size});
                steady += size;
                s = {size, true, false, false};
            }
        } else if (roll < 45) {
            // A held handle may be freed too. Its size leaves the total that mark last put it in.
            trace.push_back({Kind::freeHandle, slot, 0});
            (s.purgeable ? purgeable : steady) -= s.size;
            s.live = false;
        } else if (roll < 80) {
            trace.push_back({Kind::use, slot, 0});
        } else if (roll < 88) {
            // Marking moves the size from one total to the other, which makes room for new steady
            // blocks.
            if (!s.purgeable && !s.held && purgeable + s.size < shape.purgeableLimit) {
                trace.push_back({Kind::mark, slot, 0});
                steady -= s.size;
                purgeable += s.size;
                s.purgeable = true;
            }
        } else if (!s.held) {
            trace.push_back({Kind::hold, slot, 0});
            s.held = true;
        } else {
            trace.push_back({Kind::drop, slot, 0});
            s.held = false;
        }
    }
    return trace;
}

}  // namespace heaptrace
