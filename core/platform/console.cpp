#include "core/platform/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "core/platform/host.h"
#include "core/platform/keyboard.h"

namespace {

// While it lives, a terminal on standard input delivers each key at once and
// does not echo it; the terminal's own settings come back afterwards. Signal
// keys keep working.
class RawTerminal {
public:
    RawTerminal() {
        active_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios raw = saved_;
            raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
            raw.c_cc[VMIN] = 1;
            raw.c_cc[VTIME] = 0;
            tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        }
    }
    ~RawTerminal() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        }
    }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
    termios saved_ = {};
};

// One byte of standard input; -1 at its end or on an error.
int readByte() {
    unsigned char byte;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1) {
            return byte;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return -1;
    }
}

bool inputReady() {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

class PlatformConsole : public Console {
public:
    void write(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }

    int readKey() override {
        RawTerminal terminal;
        host::Host* machine = host::current();
        if (machine == nullptr) {
            return readByte();
        }
        // A key may come from the host, unless its input is a script, or be
        // typed on the terminal that started the program.
        const bool hostAnswers = !machine->inputScripted();
        bool terminalOpen = terminal.active();
        for (;;) {
            uint16_t word;
            if (hostAnswers && BiosKeyWaiting() && BiosTakeKey(word)) {
                return word & 0xFF;
            }
            if (terminalOpen && inputReady()) {
                int byte = readByte();
                if (byte >= 0) {
                    return byte;
                }
                terminalOpen = false;
            }
            // Only when neither the host nor the terminal can give a key, or
            // the run is to stop.
            const bool hostSilent = !hostAnswers || machine->inputClosed();
            if ((hostSilent && !terminalOpen) || machine->stopRequested()) {
                return -1;
            }
            machine->endPass(false);
        }
    }

    // The question is written on the terminal: only one on standard input
    // can answer, and only while the game is not in its window, whose
    // player does not look at the terminal.
    bool answerable() const override {
        const host::Host* machine = host::current();
        return isatty(STDIN_FILENO) && !(machine && machine->windowed());
    }
};

// At namespace scope, so it is built before main and outlives the exit
// handlers that main registers: the tower's terms still print at exit.
PlatformConsole own;
Console* replacement = nullptr;

}  // namespace

Console& console() {
    return replacement != nullptr ? *replacement : own;
}

void setConsole(Console* other) {
    replacement = other;
}
