// The video box: a script's video shown in a bordered window over the map
// view, played to its end with the game's sound going on.
#include <iterator>

#include "core/errors/errors.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/dialog.h"
#include "core/resources/resources.h"
#include "media/video/video.h"
#include "media/video/videoseq.h"
#include "world/display/display.h"
#include "world/display/vpal.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "videobox"

namespace {

constexpr Rect16 kBoxRect = {150, 86, 340, 220};
constexpr int16_t kVideoX = 156, kVideoY = 92;

// The two halves of the border, images VBD 0 and 1 of the group VIDO.
WindowDecoration boxDecorations[] = {
    {{150, 86, 340, 110}, nullptr, 0},
    {{150, 196, 340, 110}, nullptr, 1},
};

class VideoBox final : public DialogWindow {
public:
    VideoBox() : DialogWindow(kBoxRect, 0, nullptr) {
        VERIFY_TEXT(resFile != nullptr, "resFile");
        borders_ = resFile->openGroup(MAKE_ID('V', 'I', 'D', 'O'), "Video border resources");
        requestDecorations(boxDecorations, int16_t(std::size(boxDecorations)), borders_, "VBD");
    }

    ~VideoBox() override {
        releaseDecorations();
        resFile->closeGroup(borders_);
        endVideo();
    }

    // The box draws over where the pointer may be.
    void draw() override {
        pointer.hide();
        DialogWindow::draw();
        pointer.show();
    }

private:
    ResourceContext* borders_ = nullptr;
};

}  // namespace

// No input is polled while the video plays: a boxed video cannot be skipped.
void playVideoInBox(const char* name) {
    savePalette();
    {
        VideoBox box;
        box.open();
        playVideo(name, kVideoX, kVideoY);
        while (serviceVideo()) {
        }
    }
    restorePalette();
    mainWindow->invalidateRect(kBoxRect);
}
