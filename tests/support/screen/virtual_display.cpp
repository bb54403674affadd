/*
 * Starts an Xvfb server as a child process and learns its display number from a pipe that the
 * server writes to once it is ready. The constructor ends with either a display name or a failure
 * text, so it does not throw for a server that fails to start. Stopping asks the server to end,
 * kills it if it does not, and reaps it either way.
 */
#include "tests/support/screen/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace {

constexpr int kStartMillis = 10'000;
constexpr int kNotInstalled = 127;

// Runs in the child: Xvfb writes the number of the display it took to
// `numberPipe` once it accepts connections.
[[noreturn]] void execServer(int numberPipe) {
    // The server gets SIGTERM when the thread that forked it ends, so a test that crashes leaves
    // no server behind; the setting outlives the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(numberPipe);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // Reached only when execlp fails; the constructor knows the case by this code.
    _exit(kNotInstalled);
}

// The display number the server writes, up to its line end; empty when the
// pipe closes or the time runs out first.
std::string readNumber(int from) {
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
    for (;;) {
        // The time left is worked out anew for each byte, so interrupted polls and slow bytes do
        // not stretch the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return "";
        pollfd wait = {from, POLLIN, 0};
        const int ready = poll(&wait, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "";
        char c;
        const ssize_t n = read(from, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return "";
        if (c == '\n')
            return number;
        number += c;
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int numberPipe[2];
    // Both ends close at the exec, so the server holds only the duplicate made in the child.
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        failure_ = "no pipe for Xvfb";
        return;
    }
    server_ = fork();
    if (server_ == 0) {
        close(numberPipe[0]);
        const int inherited = dup(numberPipe[1]);  // without close-on-exec
        execServer(inherited);
    }
    // With the parent's write end closed, a server that ends early closes the pipe and the read
    // returns at once, not after the full wait.
    close(numberPipe[1]);
    if (server_ < 0) {
        close(numberPipe[0]);
        failure_ = "cannot start Xvfb";
        return;
    }
    const std::string number = readNumber(numberPipe[0]);
    close(numberPipe[0]);
    if (!number.empty()) {
        name_ = ":" + number;
        return;
    }
    int status = 0;
    // WNOHANG only asks whether the child has ended. If so it is reaped here, and clearing server_
    // keeps stop() from signalling a process id that may by then belong to another.
    if (waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;
        failure_ = WIFEXITED(status) && WEXITSTATUS(status) == kNotInstalled
                       ? "Xvfb is not installed"
                       : "Xvfb ended as it started (status " + std::to_string(status) + ")";
    } else {
        failure_ = "Xvfb did not start within " + std::to_string(kStartMillis / 1000) + " s";
        stop();
    }
}

VirtualDisplay::~VirtualDisplay() {
    stop();
}

void VirtualDisplay::stop() {
    // Makes a second call harmless after the server was reaped, and keeps a failed fork's -1 from
    // kill, which would signal every process it may reach.
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    // Fifty tries of 100 ms give the server about 5 seconds to end by itself.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(server_, nullptr, WNOHANG) == server_) {
            server_ = -1;
            return;
        }
        usleep(100'000);
    }
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
}
