#include "media/video/videokit.h"

#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/platform/dospath.h"
#include "media/video/videofile.h"

namespace {

constexpr uint16_t kSvgaMode = 0x101;

// Opens the files through the DOS path layer and draws on the VESA page.
class FileKit final : public VideoKit {
public:
    void setUp(AilDigitalDriver* driver) override { driver_ = driver; }

    std::unique_ptr<VideoHandle> open(const char* path) override {
        return FileVideo::open(hostPath(path).c_str(), driver_);
    }

    void screenOutput(VideoHandle& handle, int16_t x, int16_t y) override {
        static_cast<FileVideo&>(handle).moveTo(x, y);
        // A full-screen video has the mode closed by the display; a video in
        // a box draws on the game's own screen.
        if (GetVesaMode() != kSvgaMode) {
            OpenSvgaScreen(port_);
            opened_ = true;
        }
    }

    void leaveScreenOutput() override {
        if (opened_)
            CloseSvgaScreen();
        opened_ = false;
    }

private:
    AilDigitalDriver* driver_ = nullptr;
    gScreenDrawPort port_;
    bool opened_ = false;
};

FileKit fileKit;
VideoKit* kit = &fileKit;

}  // namespace

VideoKit& videoKit() {
    return *kit;
}

void setVideoKit(VideoKit* newKit) {
    kit = newKit != nullptr ? newKit : &fileKit;
}
