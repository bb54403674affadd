// The global built-ins of the videos: an ending and the video box.
#include "media/video/videoseq.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"

int16_t scriptRequestEnding(int16_t* args) {
    requestEnding(args[0]);
    return 0;
}

int16_t scriptPlayVideo(int16_t* args) {
    playVideoInBox(builtinString(args[0]));
    return 0;
}
