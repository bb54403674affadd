/*
 * Brings up the emulated card with a logging handler on the video interrupt, which notes a bank
 * switch and then passes every call on to the BIOS. The handler goes in after the card's reset and
 * before the screen opens, and the log is emptied last, so it starts without the switches made in
 * opening.
 */
#include "tests/support/screen/svga_screen.h"

#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/platform/dpmi.h"
#include "core/platform/videobios.h"

namespace {

void loggingBios(RealModeCall& call) {
    // BH = 0 is the call that sets a window, with the window in BL and the position in DX: EBX
    // 0001h and EDX 5 are logged as {1, 5}.
    if ((call.eax & 0xFFFF) == 0x4F05 && (call.ebx & 0xFF00) == 0)
        SvgaScreen::switches().push_back({int(call.ebx & 0xFF), int(call.edx & 0xFFFF)});
    VideoBiosInterrupt(call);
}

}  // namespace

std::vector<SvgaScreen::Switch>& SvgaScreen::switches() {
    static std::vector<Switch> log;
    return log;
}

SvgaScreen::SvgaScreen(const VideoCardConfig& config) {
    ResetConventionalMemory();
    ResetVideoCard(config);
    registerRealModeInterrupt(0x10, loggingBios);
    OpenSvgaScreen(screenPort);
    // What earlier users of the port left in it goes.
    screenPort.setOrigin({0, 0});
    screenPort.setPenState({0, 0, 0, 0, kDrawTransparent});
    screenPort.setStyle(0);
    screenPort.setSpacing(0);
    screenPort.setFont(nullptr);
    switches().clear();
}

SvgaScreen::~SvgaScreen() {
    CloseSvgaScreen();
    registerVideoBios();
    switches().clear();
}
