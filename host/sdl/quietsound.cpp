#include "host/sdl/quietsound.h"

#include <dlfcn.h>

namespace host {

namespace {

void ignoreError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() {
    // Only a library already loaded, by SDL: the handle holds it loaded
    // until the handler is put back.
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library_)
        return;
    setHandler_ = reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_)
        setHandler_(ignoreError);
}

QuietSoundLibrary::~QuietSoundLibrary() {
    // No handler is the library's own printing.
    if (setHandler_)
        setHandler_(nullptr);
    if (library_)
        dlclose(library_);
}

}  // namespace host
