/*
 * Forks a child to run the work and gathers its error output through a pipe, which the parent
 * reads to its end before it waits for the child. In a plain build the child turns a fault into a
 * stack listing; an escaped exception becomes exit code 99. The parent puts the wait status into
 * words and adds the output to it.
 */
#include "tests/support/process/forked_run.h"

#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/process/sanitized.h"

namespace {

constexpr size_t kMostOutput = 4096;

// Writes the stack's frames to the error output, then dies of the signal.
void showFramesAndDie(int signal) {
    void* frames[12];
    const int count = backtrace(frames, 12);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // With the default action back, raising the signal again ends the child by that signal, so the
    // parent's wait status still names it.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

[[noreturn]] void runChild(const std::function<int()>& work, unsigned seconds, int output) {
    dup2(output, STDERR_FILENO);
    close(output);
    // The sanitizers report a fault with the frames themselves.
    if (!kSanitized)
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(signal, showFramesAndDie);
    alarm(seconds);
    int code;
    try {
        code = work();
    } catch (...) {
        std::fputs("an exception left the work\n", stderr);
        code = 99;
    }
    std::fflush(stderr);
    _exit(code);
}

std::string endOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGALRM)
            return "a hang (the alarm rang)";
        return std::string("signal SIG") + sigabbrev_np(signal) + " (" + strsignal(signal) + ")";
    }
    return "status " + std::to_string(status);
}

}  // namespace

std::string runForked(const std::function<int()>& work, unsigned seconds) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    // Text left in the stream buffers would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        runChild(work, seconds, pipeEnds[1]);
    }
    // While the parent held its own write end open, the read below would never see the end of the
    // pipe.
    close(pipeEnds[1]);
    std::string output;
    char buffer[1024];
    // Reading goes on past the limit, dropping the text, so that a child that writes much does not
    // block on a full pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        if (output.size() < kMostOutput)
            output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string end = endOf(status);
    if (end.empty())
        return "";
    return output.empty() ? end : end + "\n" + output.substr(0, kMostOutput);
}
