// An X display of the test's own: an Xvfb server on a display number it
// picks itself, so that tests running side by side never meet, and that is
// stopped with the object (or with the test program, should that die
// first). Where no server can be started, `failure` says why; tests then
// skip with that reason.
#pragma once

#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name_.empty(); }
    // The display's name for DISPLAY, such as ":3".
    const std::string& name() const { return name_; }
    const std::string& failure() const { return failure_; }

private:
    void stop();

    pid_t server_ = -1;
    std::string name_;
    std::string failure_;
};
