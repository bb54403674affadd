/*
 * Starts a program as a child process and watches it from the parent. The constructor forks; the
 * child takes on its folder, environment and standard streams and then turns itself into the
 * program, while the parent keeps only the process id. Waiting for the end polls against the time
 * limit and then drops the id, after which signalling and destruction do nothing. The child's
 * standard error goes to a file in the folder, which can be read back.
 */
#include "tests/e2e/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kErrorsFile = "stderr.txt";

[[noreturn]] void execGame(const std::filesystem::path& folder,
                           const std::vector<std::string>& settings,
                           const std::vector<std::string>& args) {
    // _exit ends the child without running the exit handlers or flushing the buffers it inherited
    // from the test program.
    if (chdir(folder.c_str()) != 0)
        _exit(126);
    // The folder is the game's data folder unless a setting says otherwise.
    setenv("QZV2_DATA", ".", 1);
    for (const std::string& setting : settings) {
        // The split is at the first '=', so "A=b=c" sets A to "b=c"; a setting with no '=' is all
        // name and is unset.
        const size_t equals = setting.find('=');
        const std::string name = setting.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    const int input = open("/dev/null", O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    // The relative name lands in the run's folder because chdir came first.
    const int errors = open(kErrorsFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(QZV2_BINARY)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(QZV2_BINARY, argv.data());
    _exit(127);
}

}  // namespace

GameProcess::GameProcess(const std::filesystem::path& folder,
                         const std::vector<std::string>& settings, int limitSeconds,
                         const std::vector<std::string>& args)
    : folder_(folder), limitSeconds_(limitSeconds) {
    pid_ = fork();
    if (pid_ == 0)
        execGame(folder, settings, args);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void GameProcess::signal(int number) const {
    if (pid_ > 0)
        kill(pid_, number);
}

bool GameProcess::waitForFile(const std::string& name, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!std::filesystem::exists(folder_ / name)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int GameProcess::wait() {
    if (pid_ <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds_);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            timedOut_ = true;
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Once reaped, the id may be given to another process, so it must not be signalled again; a
    // second wait() returns -1.
    pid_ = -1;
    return WIFEXITED(status) && !timedOut_ ? WEXITSTATUS(status) : -1;
}

std::string GameProcess::errors() const {
    std::ifstream in(folder_ / kErrorsFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
