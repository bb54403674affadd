// Destinations for printf-style text: log files, memory buffers, dialogs and
// fan-outs. Each can be switched on by a key of [Debug] in the settings file.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

class gDrawPort;

class Messager {
public:
    Messager() : active(1) {}
    // Active when [Debug] `name` of the settings file is not 0.
    explicit Messager(const char* name);
    virtual ~Messager() = default;
    Messager(const Messager&) = delete;
    Messager& operator=(const Messager&) = delete;

    // Formats (at most 254 characters), adds a newline when missing and hands
    // the text to dump; 0 when inactive or when the text is empty.
    [[gnu::format(printf, 2, 3)]] int print(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] int vprint(const char* format, va_list args);

    int16_t active;

protected:
    virtual int dump(const char* text, int length) = 0;
};

class NullMessager : public Messager {
public:
    using Messager::Messager;

protected:
    int dump(const char* text, int length) override;
};

// Mode bit 0 (value 1 exactly): append; bit 1: the time of day before each text.
class LogFileMessager : public Messager {
public:
    LogFileMessager(const char* fileName, uint32_t sizeLimit, int32_t mode);
    LogFileMessager(const char* name, const char* fileName, uint32_t sizeLimit, int32_t mode);
    ~LogFileMessager() override;

protected:
    int dump(const char* text, int length) override;

private:
    void open();
    char fileName_[260] = {};
    std::FILE* file_ = nullptr;
    uint32_t sizeLimit_;
    int32_t mode_;
};

// Opens and closes its file (always for appending) around every text.
class LogNameMessager : public Messager {
public:
    LogNameMessager(const char* fileName, uint32_t sizeLimit, int32_t mode);
    LogNameMessager(const char* name, const char* fileName, uint32_t sizeLimit, int32_t mode);

protected:
    int dump(const char* text, int length) override;

private:
    char fileName_[260] = {};
    uint32_t sizeLimit_;
    int32_t mode_;
};

class BufferMessager : public Messager {
public:
    explicit BufferMessager(uint32_t size);
    BufferMessager(const char* name, uint32_t size);
    // Writes the held text to the standard error stream.
    ~BufferMessager() override;

    const char* text() const { return buffer_ ? buffer_ : ""; }
    uint32_t position() const { return position_; }

protected:
    int dump(const char* text, int length) override;
    char* buffer_ = nullptr;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
};

// Draws each text as one line of 11 pixels on a drawing port, over the
// background colour 24. An argument below 0 takes the default: x 468,
// y = line * 11 + 354, width 168, colour line * 16 + 12.
class StatusLineMessager : public Messager {
public:
    StatusLineMessager(int32_t line, gDrawPort& port, int32_t x = -1, int32_t y = -1,
                       int32_t width = -1, int16_t colour = -1);
    StatusLineMessager(const char* name, int32_t line, gDrawPort& port, int32_t x = -1,
                       int32_t y = -1, int32_t width = -1, int16_t colour = -1);

protected:
    int dump(const char* text, int length) override;

private:
    void place(int32_t x, int32_t y, int32_t width, int16_t colour);

    int32_t line_;
    int32_t x_ = 0, y_ = 0, width_ = 0;
    int16_t colour_ = 0;
    gDrawPort& port_;
};

// Shows the text in a game dialog with the title and one button "OK".
class DialogMessager : public Messager {
public:
    explicit DialogMessager(const char* title);
    DialogMessager(const char* name, const char* title);

protected:
    int dump(const char* text, int length) override;

private:
    char title_[31] = {};
};

// Passes each text, as text, to two to four sinks it does not own.
class MultiMessager : public Messager {
public:
    MultiMessager(Messager* a, Messager* b, Messager* c = nullptr, Messager* d = nullptr);

protected:
    int dump(const char* text, int length) override;

private:
    int16_t count_;
    Messager* sinks_[4];
};
