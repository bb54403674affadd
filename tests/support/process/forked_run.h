// A piece of work run in a child process of its own, so that a crash, a
// failed check or a hang in it is caught, described and survived by the
// caller, whose state the child starts from and cannot touch.
#pragma once

#include <functional>
#include <string>

// Runs `work` in a forked child that ends with _exit (no destructors, no
// exit handlers). The child's exit code is what `work` returns; a signal
// ends it with the first frames of its stack on its error output, and after
// `seconds` an alarm ends it (`work` may set the alarm again). Answers empty when the child exited
// with 0, else what ended it followed by its error output (at most a few kilobytes).
std::string runForked(const std::function<int()>& work, unsigned seconds);
