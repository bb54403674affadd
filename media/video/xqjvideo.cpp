// The video player's front end: the one player and the calls the rest of the
// game makes.
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "media/video/video.h"

namespace {

constexpr int32_t kVideoClockRate = 72;
constexpr size_t kLongestName = 259;
// Must stay in capitals and four characters long: endsWithExtension compares it with letters it
// has raised to capitals.
constexpr const char* kExtension = ".SMK";

bool endsWithExtension(const std::string& name) {
    constexpr size_t length = 4;
    // At least one character must precede the extension, so a bare ".SMK" does not count as having
    // one.
    if (name.size() < length + 1)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = name[name.size() - length + i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper != kExtension[i])
            return false;
    }
    return true;
}

}  // namespace

VideoPlayer* videoPlayer = nullptr;

std::string videoFileName(const char* name) {
    // Reads at most kLongestName characters, so a longer name is cut before its ending is looked
    // at. "intro" becomes "intro.SMK", while "intro.smk" stays as it is.
    std::string file(name, strnlen(name, kLongestName));
    if (!endsWithExtension(file))
        file += kExtension;
    return file;
}

void createVideoPlayer() {
    // The video library's sound reads the player at interrupt time.
    void* block = RMemAllocPtr(sizeof(VideoPlayer), nullptr, "VidPlayer");
    if (block == nullptr)
        throw EngineError("Cannot create video player");
    RMemLockPages(block);
    videoPlayer = new (block) VideoPlayer(kVideoClockRate, 0);
}

void deleteVideoPlayer() {
    if (videoPlayer == nullptr)
        return;
    videoPlayer->stop();
    // The player was built by placement new in a block from RMemAllocPtr, so it is destroyed by
    // hand and the block goes back through RMemFreePtr; a plain delete would not match.
    videoPlayer->~VideoPlayer();
    RMemFreePtr(videoPlayer);
    videoPlayer = nullptr;
}

bool playVideo(const char* name, int16_t x, int16_t y) {
    return videoPlayer != nullptr &&
           videoPlayer->play(videoFileName(name).c_str(), x, y, kVideoSmk);
}

bool serviceVideo() {
    return videoPlayer != nullptr && videoPlayer->service();
}

void endVideo() {
    if (videoPlayer == nullptr)
        return;
    // One last service pass runs before the stop, which abortVideo leaves out.
    videoPlayer->service();
    videoPlayer->stop();
}

void abortVideo() {
    if (videoPlayer != nullptr)
        videoPlayer->stop();
}
