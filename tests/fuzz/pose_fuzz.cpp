// Fuzzes the pose and scheme list readers: the input's first two bytes give
// the length of a pose list, the rest is a scheme list. Every animation's
// poses are read for each facing, and every scheme's ramps make a colour
// table.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "world/sprites/appearance.h"
#include "world/sprites/colortables.h"

namespace {

constexpr const char* kPose = "a pose read";
constexpr const char* kScheme = "a colour scheme read";
const FuzzPromises promises{kPose, kScheme};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (size < 2)
        return 0;
    const size_t poseBytes = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    const PoseList poses(data + 2, uint32_t(poseBytes));
    const ColorSchemeList schemes(data + 2 + poseBytes, uint32_t(size - 2 - poseBytes));

    ActorAnimation animation;
    ActorPose pose;
    for (int32_t a = 0; poses.animation(a, animation) && a < 64; ++a)
        for (int facing = 0; facing < kFacings; ++facing)
            for (int32_t frame = 0; frame < std::min<int32_t>(animation.count[facing], 64); ++frame)
                if (poses.pose(animation.start[facing] + frame, pose)) {
                    posePartOrder(pose.flags);
                    fuzzReached(kPose);
                }
    uint8_t ramps[kSchemeRamps];
    uint8_t table[256];
    for (int32_t s = 0; schemes.ramps(s, ramps) && s < 256; ++s) {
        buildColorTable(table, ramps, kSchemeRamps);
        fuzzReached(kScheme);
    }
    return 0;
}
