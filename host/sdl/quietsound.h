// Keeps the ALSA library's own error printing quiet while it lives. SDL's
// ALSA back end loads that library, which on a machine without a sound
// device prints about eight lines of its own on stderr when the device is
// opened; the game says in one line that it runs silent. The library's own
// printing comes back when the object goes. Without the library loaded it
// does nothing.
#pragma once

namespace host {

class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
    using SetErrorHandler = int (*)(ErrorHandler handler);

    void* library_ = nullptr;
    SetErrorHandler setHandler_ = nullptr;
};

}  // namespace host
