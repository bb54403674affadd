/*
 * Opens the fake videos by looking their paths up in the kit's map, and logs each open, draw and
 * wait in call order for the tests to read back.
 */
#include "tests/media/fakevideokit.h"

#include <cstring>

std::unique_ptr<VideoHandle> FakeVideoKit::open(const char* path) {
    note(std::string("open ") + path);
    const auto found = videos.find(path);
    if (found == videos.end())
        return nullptr;
    return std::make_unique<FakeVideoHandle>(*this, path, found->second);
}

std::vector<std::string> FakeVideoKit::entries(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& entry : log)
        if (entry.starts_with(prefix))
            found.push_back(entry);
    return found;
}

const uint8_t* FakeVideoHandle::palette() const {
    // memset keeps only the low byte, so frame 256 would give colour 0 again.
    std::memset(palette_, int(frame_), sizeof palette_);
    return palette_;
}

void FakeVideoHandle::decodeFrame() {
    kit_.note("draw " + name_ + " " + std::to_string(frame_));
    waited_ = 0;
    if (video_.onDraw)
        video_.onDraw(frame_);
}

int FakeVideoHandle::wait() {
    kit_.note("wait " + name_);
    // With waitsPerFrame at 1 the first call answers 1 and the next 0, until decodeFrame resets
    // the count.
    return waited_++ < video_.waitsPerFrame ? 1 : 0;
}
