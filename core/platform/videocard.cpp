#include "core/platform/videocard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "core/platform/vgaports.h"
#include "core/platform/videobios.h"

namespace {

constexpr size_t kGuardSize = 4096;

// One window and the views of memory it has shown: 64 KB of host addresses
// mapped onto video memory at one position, between two guard pages. A view
// is made the first time its position is used and kept, so that moving a
// window costs no more than a look-up.
struct Window {
    uint8_t attributes = 0;
    uint32_t linear = 0;
    uint16_t position = 0;
    std::vector<uint8_t*> views;  // by position; null until used
};

struct VideoCard {
    VideoCardConfig config;
    int memoryFile = -1;
    uint8_t* memory = nullptr;  // the whole memory, for the display logic
    uint32_t memorySize = 0;
    Window windows[2];
    uint16_t mode = kTextMode;
    uint16_t lineLength = kSvgaWidth;
    uint16_t startX = 0, startY = 0;
    // What the host was last shown.
    std::vector<uint8_t> shown;
    std::array<host::Colour, 256> shownPalette{};
    bool presented = false;
    // The picture is looked at once in each frame time of the host's clock
    // (from 0 on, every kVideoFrameMicros); the next look is due at this time.
    uint64_t nextLook = 0;
};

VideoCard card;

// Reads of open bus; writes there land in a buffer that nobody reads.
std::array<uint8_t, kWindowSize> openBusRead{};
std::array<uint8_t, kWindowSize> openBusWrite{};

[[noreturn]] void cardFailure(const char* what) {
    // The card is the machine itself: without it nothing can run.
    std::perror(what);
    std::abort();
}

uint32_t granularity() {
    return uint32_t(card.config.granularityKB) * 1024;
}

// The host addresses of a window's view at its position.
uint8_t* view(Window& window) {
    uint8_t*& aperture = window.views[window.position];
    if (aperture)
        return aperture;
    void* reserved =
        mmap(nullptr, kWindowSize + 2 * kGuardSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        cardFailure("video window");
    const int protection =
        PROT_READ | ((window.attributes & kWindowWritable) ? PROT_WRITE : PROT_NONE);
    void* mapped = mmap(static_cast<uint8_t*>(reserved) + kGuardSize, kWindowSize, protection,
                        MAP_SHARED | MAP_FIXED | MAP_POPULATE, card.memoryFile,
                        off_t(window.position) * granularity());
    if (mapped == MAP_FAILED)
        cardFailure("video window");
    aperture = static_cast<uint8_t*>(mapped);
    return aperture;
}

void powerOff() {
    for (Window& window : card.windows) {
        for (uint8_t* aperture : window.views) {
            if (aperture)
                munmap(aperture - kGuardSize, kWindowSize + 2 * kGuardSize);
        }
        window = Window{};
    }
    if (card.memory)
        munmap(card.memory, card.memorySize);
    if (card.memoryFile >= 0)
        close(card.memoryFile);
    card.memory = nullptr;
    card.memoryFile = -1;
}

void powerOn(const VideoCardConfig& config) {
    card.config = config;
    card.config.granularityKB =
        uint16_t(std::clamp<int>(config.granularityKB / 4 * 4, 4, kWindowSize / 1024));
    card.memorySize = std::max<uint32_t>(config.memoryKB, kWindowSize / 1024) * 1024;
    card.memoryFile = memfd_create("video memory", MFD_CLOEXEC);
    if (card.memoryFile < 0 || ftruncate(card.memoryFile, card.memorySize) != 0)
        cardFailure("video memory");
    void* memory =
        mmap(nullptr, card.memorySize, PROT_READ | PROT_WRITE, MAP_SHARED, card.memoryFile, 0);
    if (memory == MAP_FAILED)
        cardFailure("video memory");
    card.memory = static_cast<uint8_t*>(memory);

    const uint8_t attributes[2] = {config.windowAAttributes, config.windowBAttributes};
    const uint16_t segments[2] = {config.windowASegment, config.windowBSegment};
    for (int i = 0; i < 2; ++i) {
        Window& window = card.windows[i];
        window.attributes = attributes[i];
        window.linear = uint32_t(segments[i]) * 16;
        if (window.attributes & kWindowPresent)
            window.views.assign(card.memorySize / granularity(), nullptr);
    }
}

// The window at a linear address that allows the access (`need` holds the
// attribute bits), or null.
Window* windowAt(uint32_t linear, uint8_t need) {
    for (Window& window : card.windows) {
        if ((window.attributes & (kWindowPresent | need)) == (kWindowPresent | need) &&
            window.linear == linear) {
            return &window;
        }
    }
    return nullptr;
}

bool graphicsShown() {
    return card.mode == kSvgaMode;
}

// Line y of the picture on the screen, from the display start: `count`
// pixels lie in memory from the address returned, the rest of the line is
// black (all of it outside the 640x480 mode).
const uint8_t* pictureLine(int y, size_t& count) {
    count = 0;
    if (!graphicsShown())
        return nullptr;
    const uint64_t from = (uint64_t(card.startY) + y) * card.lineLength + card.startX;
    if (from >= card.memorySize)
        return nullptr;
    count = std::min<uint64_t>(kSvgaWidth, card.memorySize - from);
    return card.memory + from;
}

bool pictureShown() {
    for (int y = 0; y < kSvgaHeight; ++y) {
        size_t count;
        const uint8_t* line = pictureLine(y, count);
        const uint8_t* shown = &card.shown[size_t(y) * kSvgaWidth];
        if (count != 0 && std::memcmp(shown, line, count) != 0)
            return false;
        if (std::any_of(shown + count, shown + kSvgaWidth, [](uint8_t pixel) { return pixel; }))
            return false;
    }
    return true;
}

void copyPicture() {
    for (int y = 0; y < kSvgaHeight; ++y) {
        size_t count;
        const uint8_t* line = pictureLine(y, count);
        uint8_t* shown = &card.shown[size_t(y) * kSvgaWidth];
        if (count != 0)
            std::memcpy(shown, line, count);
        std::fill(shown + count, shown + kSvgaWidth, 0);
    }
}

// The DAC's colours in 8 bits.
std::array<host::Colour, 256> widenedPalette() {
    const DacColours& dac = DacColourTable();
    auto widen = widenDacComponent;
    std::array<host::Colour, 256> palette;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {widen(dac[i * 3]), widen(dac[i * 3 + 1]), widen(dac[i * 3 + 2])};
    return palette;
}

bool samePalette(const std::array<host::Colour, 256>& a, const std::array<host::Colour, 256>& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const host::Colour& x, const host::Colour& y) {
                          return x.r == y.r && x.g == y.g && x.b == y.b;
                      });
}

}  // namespace

void ResetVideoCard(const VideoCardConfig& config) {
    powerOff();
    card = VideoCard{};
    powerOn(config);
    DacLoadDefault();
    ResetVgaPorts();
    registerVideoBios();
}

const VideoCardConfig& VideoCardSettings() {
    return card.config;
}

uint16_t VideoMode() {
    return card.mode;
}

bool VideoSetMode(uint16_t mode, bool clearMemory) {
    if (mode >= 0x100 && !(mode == kSvgaMode && VideoHasSvgaMode()))
        return false;
    card.mode = mode;
    if (clearMemory && card.memory)
        std::memset(card.memory, 0, card.memorySize);
    card.lineLength = kSvgaWidth;
    card.startX = card.startY = 0;
    if (mode == kSvgaMode)
        DacLoadDefault();
    return true;
}

bool VideoHasSvgaMode() {
    return card.memorySize >= uint32_t(kSvgaWidth) * kSvgaHeight;
}

bool VideoSetWindow(int window, uint16_t position) {
    if (window < 0 || window > 1 || !(card.windows[window].attributes & kWindowPresent))
        return false;
    if (uint64_t(position) * granularity() + kWindowSize > card.memorySize)
        return false;
    card.windows[window].position = position;
    return true;
}

uint16_t VideoWindowPosition(int window) {
    return window >= 0 && window <= 1 ? card.windows[window].position : 0;
}

bool VideoSetLineLength(uint16_t pixels) {
    if (pixels < kSvgaWidth || uint64_t(pixels) * kSvgaHeight > card.memorySize)
        return false;
    card.lineLength = pixels;
    return true;
}

uint16_t VideoLineLength() {
    return card.lineLength;
}

bool VideoSetDisplayStart(uint16_t x, uint16_t y) {
    if (uint64_t(y) * card.lineLength + x >= card.memorySize)
        return false;
    card.startX = x;
    card.startY = y;
    return true;
}

uint16_t VideoDisplayStartX() {
    return card.startX;
}
uint16_t VideoDisplayStartY() {
    return card.startY;
}
uint32_t VideoMemorySize() {
    return card.memorySize;
}

uint8_t* VideoWindowForWrite(uint32_t linear) {
    Window* window = windowAt(linear, kWindowWritable);
    return window ? view(*window) : openBusWrite.data();
}

const uint8_t* VideoWindowForRead(uint32_t linear) {
    Window* window = windowAt(linear, kWindowReadable);
    return window ? view(*window) : openBusRead.data();
}

const uint8_t* VideoMemory() {
    return card.memory;
}

void VideoVerticalRetrace() {
    host::Host* machine = host::current();
    if (!machine)
        return;
    // The retrace begins where the next frame time does.
    for (uint64_t now = machine->clockMicros(); now < card.nextLook;) {
        endHostPass(false);
        const uint64_t later = machine->clockMicros();
        if (later == now)
            break;
        now = later;
    }
    PresentVideo();
}

namespace {

// Hands the host the picture when it changed since the host was last shown it.
void lookAtPicture(host::Host& machine) {
    const std::array<host::Colour, 256> palette = widenedPalette();
    if (card.presented && samePalette(palette, card.shownPalette) && pictureShown())
        return;
    card.shown.resize(size_t(kSvgaWidth) * kSvgaHeight);
    copyPicture();
    card.shownPalette = palette;
    card.presented = true;
    machine.present(card.shown.data(), card.shownPalette.data());
}

}  // namespace

void PresentVideo() {
    host::Host* machine = host::current();
    if (!machine || !card.memory)
        return;
    const uint64_t now = machine->clockMicros();
    if (now < card.nextLook)
        return;
    card.nextLook = (now / kVideoFrameMicros + 1) * kVideoFrameMicros;
    lookAtPicture(*machine);
}

void PresentVideoNow() {
    if (host::Host* machine = host::current(); machine && card.memory)
        lookAtPicture(*machine);
}
