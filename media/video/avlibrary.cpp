/*
 * Opens three FFmpeg shared libraries and fills a table of function pointers from them, all or
 * nothing. avLibrary() runs load() once through a static; load() marks its result usable only
 * after the three libraries and each listed function are found. Callers get a pointer into that
 * static, or null and a text naming the first failure.
 */
#include "media/video/avlibrary.h"

#include <dlfcn.h>

#include <string>

#include "media/sharedlibrary.h"

namespace {

#define QZV2_STRING(x) #x
// The major version goes through a second macro so that it is expanded before it becomes text:
// with a major of 58, "avutil" gives "libavutil.so.58". Using # here directly would give the
// macro's name.
#define QZV2_SONAME(name, major) "lib" name ".so." QZV2_STRING(major)

// Utilities first: the other two need it loaded.
constexpr const char* kSonames[] = {
    QZV2_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    QZV2_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    QZV2_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};

struct Loaded {
    AvLibrary functions{};
    bool usable = false;
    std::string why;
};

Loaded load() {
    Loaded loaded;
    void* handles[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        // The libraries stay loaded for the rest of the run.
        handles[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
        if (handles[i] == nullptr) {
            loaded.why = std::string(kSonames[i]) + " cannot be loaded";
            return loaded;
        }
    }
    AvLibrary& f = loaded.functions;
    const char* missing = nullptr;
// Once a name is missing the later lookups are skipped, so the first missing one is reported.
#define QZV2_FIND(name)                                                                         \
    if (missing == nullptr && !findSymbol({handles[0], handles[1], handles[2]}, #name, f.name)) \
        missing = #name;
    QZV2_FIND(av_log_set_level)
    QZV2_FIND(av_dict_set)
    QZV2_FIND(av_dict_free)
    QZV2_FIND(av_frame_alloc)
    QZV2_FIND(av_frame_free)
    QZV2_FIND(av_frame_unref)
    QZV2_FIND(av_frame_move_ref)
    QZV2_FIND(av_packet_alloc)
    QZV2_FIND(av_packet_free)
    QZV2_FIND(avcodec_find_decoder)
    QZV2_FIND(avcodec_alloc_context3)
    QZV2_FIND(avcodec_parameters_to_context)
    QZV2_FIND(avcodec_open2)
    QZV2_FIND(avcodec_free_context)
    QZV2_FIND(avcodec_send_packet)
    QZV2_FIND(avcodec_receive_frame)
    QZV2_FIND(avformat_open_input)
    QZV2_FIND(avformat_close_input)
    QZV2_FIND(av_find_best_stream)
    QZV2_FIND(av_read_frame)
#undef QZV2_FIND
    if (missing != nullptr) {
        loaded.why = std::string("FFmpeg lacks ") + missing;
        return loaded;
    }
    // What the libraries find wrong with a file is a failed open, said by the
    // video library; their own messages are kept quiet.
    f.av_log_set_level(AV_LOG_QUIET);
    loaded.usable = true;
    return loaded;
}

}  // namespace

const AvLibrary* avLibrary(const char** why) {
    // The static lasts until the program exits, so the table and the text stay valid for callers
    // that keep them.
    static const Loaded loaded = load();
    if (!loaded.usable && why != nullptr)
        *why = loaded.why.c_str();
    return loaded.usable ? &loaded.functions : nullptr;
}
