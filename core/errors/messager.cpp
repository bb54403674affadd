/*
 * Turns printf-style calls into lines of text and sends them where the derived class decides: a
 * log file, memory, a status line on a drawing port, a dialog or several other messagers. print
 * hands its arguments to vprint, which drops the call while active is 0, formats into a local
 * buffer, makes sure the text ends in a newline and calls the virtual dump, whose result goes back
 * to the caller. The two log file classes share writeLogText and differ in how long they keep the
 * file open.
 */
#include "core/errors/messager.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>

#include "core/errors/msgout.h"
#include "core/files/settings.h"
#include "core/graphics/screenport.h"
#include "core/panels/gpointer.h"
#include "core/platform/console.h"
#include "core/platform/dospath.h"

Messager::Messager(const char* name)
    : active(readProfileInt("Debug", name, 0, kSettingsFile) != 0 ? 1 : 0) {}

int Messager::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vprint(format, args);
    va_end(args);
    return result;
}

int Messager::vprint(const char* format, va_list args) {
    if (!active)
        return 0;
    // 254 characters of text, room for the added newline and the terminator.
    char work[256];
    if (std::vsnprintf(work, sizeof work - 1, format, args) <= 0)
        return 0;
    // Measured again because vsnprintf returns the length the whole text would have had: a text of
    // 300 characters returns 300, but work holds 254.
    int length = static_cast<int>(std::strlen(work));
    if (length == 0)
        return 0;
    if (work[length - 1] != '\n') {
        work[length++] = '\n';
        work[length] = '\0';
    }
    return dump(work, length);
}

int NullMessager::dump(const char* /*text*/, int length) {
    return length;
}

// --- Log files ---

namespace {

void copyName(char (&to)[260], const char* from) {
    std::snprintf(to, sizeof to, "%s", from);
}

// Writes one text to an open log file: first starts the file afresh when it
// has grown past the limit, then puts the time before the text when the mode
// asks for it. The count of text characters written, 0 when the file is lost.
int writeLogText(std::FILE*& file, const char* fileName, uint32_t sizeLimit, int32_t mode,
                 const char* text, int length) {
    // The size is checked before the write, so the file can end up past the limit by one text and
    // is cleared at the next one. A limit of 0 lets it grow without end.
    if (sizeLimit != 0 && std::fseek(file, 0, SEEK_END) == 0 &&
        std::ftell(file) > static_cast<long>(sizeLimit)) {
        std::fclose(file);
        dosRemove(fileName);
        // file is a reference to the caller's pointer, so a failed reopen leaves that pointer null
        // and the closed handle is not used again.
        file = dosOpen(fileName, "a+");
        if (!file)
            return 0;
        std::fputs("LOG CLEARED \n==========================", file);
    }
    if (mode & 2) {
        char time[16] = "";
        const std::time_t now = std::time(nullptr);
        if (const std::tm* local = std::localtime(&now))
            std::strftime(time, sizeof time, "%T", local);
        std::fprintf(file, "[%s] ", time);
    }
    // The time stamp and the "LOG CLEARED" lines are not part of the returned count.
    return static_cast<int>(std::fwrite(text, 1, static_cast<std::size_t>(length), file));
}

}  // namespace

LogFileMessager::LogFileMessager(const char* fileName, uint32_t sizeLimit, int32_t mode)
    : sizeLimit_(sizeLimit), mode_(mode) {
    copyName(fileName_, fileName);
    open();
}

LogFileMessager::LogFileMessager(const char* name, const char* fileName, uint32_t sizeLimit,
                                 int32_t mode)
    : Messager(name), sizeLimit_(sizeLimit), mode_(mode) {
    copyName(fileName_, fileName);
    // A messager switched off by its setting must not open the file, since any mode but 1 would
    // empty the existing log.
    if (active)
        open();
}

LogFileMessager::~LogFileMessager() {
    if (file_)
        std::fclose(file_);
}

// Only mode 1 exactly appends; every other mode, time-stamped ones included,
// starts an empty file.
void LogFileMessager::open() {
    file_ = dosOpen(fileName_, mode_ == 1 ? "a+" : "w+");
    if (!file_)
        active = 0;
}

int LogFileMessager::dump(const char* text, int length) {
    if (!file_)
        return 0;
    return writeLogText(file_, fileName_, sizeLimit_, mode_, text, length);
}

LogNameMessager::LogNameMessager(const char* fileName, uint32_t sizeLimit, int32_t mode)
    : sizeLimit_(sizeLimit), mode_(mode) {
    copyName(fileName_, fileName);
}

LogNameMessager::LogNameMessager(const char* name, const char* fileName, uint32_t sizeLimit,
                                 int32_t mode)
    : Messager(name), sizeLimit_(sizeLimit), mode_(mode) {
    copyName(fileName_, fileName);
}

int LogNameMessager::dump(const char* text, int length) {
    // Opened anew for each text, so a failed open loses only that text and the next one tries
    // again.
    std::FILE* file = dosOpen(fileName_, "a+");
    if (!file)
        return 0;
    const int written = writeLogText(file, fileName_, sizeLimit_, mode_, text, length);
    // writeLogText may have closed the file and failed to reopen it, which leaves null here.
    if (file)
        std::fclose(file);
    return written;
}

// --- Memory buffer ---

namespace {

// An empty text buffer of `size` bytes, null when memory is short.
char* newTextBuffer(uint32_t size) {
    // Size 0 still gets one byte, so the terminator below has a place.
    char* buffer = new (std::nothrow) char[size == 0 ? 1 : size];
    if (buffer)
        buffer[0] = '\0';
    return buffer;
}

}  // namespace

// size_ is worked out from buffer_, which relies on buffer_ being declared before it in the class.
// A failed allocation gives size 0, and dump then refuses every text.
BufferMessager::BufferMessager(uint32_t size)
    : buffer_(newTextBuffer(size)), size_(buffer_ ? size : 0) {}

BufferMessager::BufferMessager(const char* name, uint32_t size)
    : Messager(name), buffer_(newTextBuffer(size)), size_(buffer_ ? size : 0) {}

BufferMessager::~BufferMessager() {
    if (position_ > 0)
        console().write(std::string_view(buffer_, position_));
    delete[] buffer_;
}

int BufferMessager::dump(const char* text, int length) {
    // Testing for 0 first keeps size_ - 1 from wrapping round to a huge unsigned value.
    if (size_ == 0 || position_ >= size_ - 1)
        return 0;
    // One byte stays reserved for the terminator and a text that does not fit is cut. With size 10
    // and position 6, a text of 5 gives min(5, 10 - 1 - 6) = 3; position becomes 9 and later texts
    // return 0.
    const uint32_t count = std::min(static_cast<uint32_t>(length), size_ - 1 - position_);
    std::memcpy(buffer_ + position_, text, count);
    position_ += count;
    buffer_[position_] = '\0';
    return static_cast<int>(count);
}

// --- Status line ---

namespace {

constexpr int16_t kStatusLineHeight = 11;
constexpr uint8_t kStatusLineBackground = 24;

// The screen port has no pixel map of its own: it draws once a page is bound.
gScreenDrawPort* asScreenPort(gDrawPort& port) {
    return dynamic_cast<gScreenDrawPort*>(&port);
}

bool hasPixels(gDrawPort& port) {
    if (gScreenDrawPort* screen = asScreenPort(port))
        return screen->page != nullptr;
    return port.map != nullptr;
}

}  // namespace

StatusLineMessager::StatusLineMessager(int32_t line, gDrawPort& port, int32_t x, int32_t y,
                                       int32_t width, int16_t colour)
    : line_(line), port_(port) {
    place(x, y, width, colour);
}

StatusLineMessager::StatusLineMessager(const char* name, int32_t line, gDrawPort& port, int32_t x,
                                       int32_t y, int32_t width, int16_t colour)
    : Messager(name), line_(line), port_(port) {
    place(x, y, width, colour);
}

void StatusLineMessager::place(int32_t x, int32_t y, int32_t width, int16_t colour) {
    x_ = x < 0 ? 468 : x;
    y_ = y < 0 ? line_ * kStatusLineHeight + 354 : y;
    width_ = width < 0 ? 168 : width;
    colour_ = colour < 0 ? static_cast<int16_t>(line_ * 16 + 12) : colour;
    print("Status Line %d", static_cast<int>(line_));
}

int StatusLineMessager::dump(const char* text, int length) {
    if (!hasPixels(port_))
        return 0;
    const Rect16 box = {static_cast<int16_t>(x_), static_cast<int16_t>(y_),
                        static_cast<int16_t>(width_), kStatusLineHeight};
    gScreenDrawPort* screen = asScreenPort(port_);
    Rect16 covered = box;
    // On a screen port the mouse pointer is taken off the box before drawing and put back
    // afterwards; covered is reset to box in between, so both calls start from the same rectangle.
    if (screen)
        pointer.hideOver(port_, covered);
    port_.setColor(kStatusLineBackground);
    port_.fillRect(box);
    port_.setColor(static_cast<uint8_t>(colour_));
    port_.setStyle(0);
    port_.drawTextInBox(text, static_cast<int16_t>(length), box, 0x01, {2, 1});
    if (screen) {
        covered = box;
        pointer.showOver(port_, covered);
    }
    return 0;
}

// --- Dialog and fan-out ---

DialogMessager::DialogMessager(const char* title) {
    // Titles longer than 30 characters are cut to fit title_.
    std::snprintf(title_, sizeof title_, "%s", title);
}

DialogMessager::DialogMessager(const char* name, const char* title) : Messager(name) {
    std::snprintf(title_, sizeof title_, "%s", title);
}

int DialogMessager::dump(const char* text, int length) {
    // The answer is ignored. When askInDialog falls back to the console prompt, the single word
    // "OK" yields fewer than two answer keys, so the text is written without waiting for a key.
    askInDialog(title_, text, "OK", nullptr, nullptr);
    return length;
}

// The count comes from the last sink given, so a null c before a d still counts 4, and dump skips
// the gap.
MultiMessager::MultiMessager(Messager* a, Messager* b, Messager* c, Messager* d)
    : count_(d   ? 4
             : c ? 3
                 : 2),
      sinks_{a, b, c, d} {}

// Each sink gets the text as text: a '%' in it is printed, not read as a format.
int MultiMessager::dump(const char* text, int length) {
    for (int i = 0; i < count_; ++i)
        if (sinks_[i])
            sinks_[i]->print("%s", text);
    return length;
}
