// Where the 640x480 frame sits in a window of any size: scaled as large as
// fits with its aspect kept, centred, black bars on the rest.
#pragma once

namespace host {

struct Viewport {
    int x, y, width, height;

    // The frame's place in an output of `outputWidth` x `outputHeight`.
    static Viewport fit(int outputWidth, int outputHeight);
    // A point of the output in frame pixels, clamped to the frame.
    void toFrame(int outputX, int outputY, int& frameX, int& frameY) const;
};

}  // namespace host
