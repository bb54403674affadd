// The real program run in a folder of its own with the arguments given and
// settings added to the environment, its standard input empty and its
// standard error kept; killed when it outlives its time, so that a run that
// hangs fails its test instead of holding the suite.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class GameProcess {
public:
    // `settings` are NAME=value pairs; an empty value takes the name out of
    // the environment.
    GameProcess(const std::filesystem::path& folder, const std::vector<std::string>& settings,
                int limitSeconds, const std::vector<std::string>& args = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void signal(int number) const;
    // Waits up to `seconds` for a file of the folder to appear.
    bool waitForFile(const std::string& name, int seconds) const;
    // Waits for the end: the exit status, or -1 when the program died of a
    // signal or was killed at its time limit (timedOut() then tells).
    int wait();
    bool timedOut() const { return timedOut_; }
    // What the program wrote to its standard error.
    std::string errors() const;

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int limitSeconds_;
    bool timedOut_ = false;
};
