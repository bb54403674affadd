/*
 * Fits the frame into an output by shrinking the side that is too long, and maps output points
 * back to frame pixels with the same rectangle.
 */
#include "host/sdl/viewport.h"

#include <algorithm>

#include "core/platform/host.h"

namespace host {

Viewport Viewport::fit(int outputWidth, int outputHeight) {
    outputWidth = std::max(outputWidth, 1);
    outputHeight = std::max(outputHeight, 1);
    // Compare the aspect ratios in integers: wider than 4:3 gets bars at the sides.
    int width = outputWidth, height = outputHeight;
    if (static_cast<long>(outputWidth) * kScreenHeight >
        static_cast<long>(outputHeight) * kScreenWidth) {
        width = std::max(
            1, static_cast<int>(static_cast<long>(outputHeight) * kScreenWidth / kScreenHeight));
    } else {
        height = std::max(
            1, static_cast<int>(static_cast<long>(outputWidth) * kScreenHeight / kScreenWidth));
    }
    // A 1000x480 output keeps height 480, gets width 640 and starts at x = (1000 - 640) / 2 = 180.
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// Divides by width and height, which fit keeps at 1 or more. Points on the bars land on the
// nearest edge pixel.
void Viewport::toFrame(int outputX, int outputY, int& frameX, int& frameY) const {
    const long fx = static_cast<long>(outputX - x) * kScreenWidth / width;
    const long fy = static_cast<long>(outputY - y) * kScreenHeight / height;
    frameX = static_cast<int>(std::clamp<long>(fx, 0, kScreenWidth - 1));
    frameY = static_cast<int>(std::clamp<long>(fy, 0, kScreenHeight - 1));
}

}  // namespace host
