// Calls QZVUNINS.DLL as the uninstaller does, answering its questions:
//
//   uninstalldriver <QZVUNINS.DLL> yes|no|none [the uninstaller's arguments]
//
// The hook reads this program's own command line, so the arguments after
// the answer are what it sees (-c<path of a file in the game directory>).
// "yes" and "no" answer the question about the saved games; after "no" the
// hook must say that they remain. "none" expects no box at all. A line is
// printed for each check; the exit status is 1 when one failed.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/windowwatch.h"

namespace {

using HookFunction = LONG(WINAPI*)(DWORD, DWORD, DWORD);

struct Box {
    std::string title, text;
};

// Answers every box this process shows, in turn with `answers`, and keeps
// what each said; a box beyond the answers is closed with No.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::vector<int> answers)
        : answers_(std::move(answers)),
          thread_(CreateThread(nullptr, 0, BoxAnswerer::start, this, 0, nullptr)) {}
    std::vector<Box> finish() {
        done_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        return seen_;
    }

private:
    static DWORD WINAPI start(void* answerer) {
        static_cast<BoxAnswerer*>(answerer)->run();
        return 0;
    }

    void run() {
        std::vector<HWND> answered;
        while (!done_) {
            for (HWND box : dialogsOf(GetCurrentProcessId())) {
                if (std::find(answered.begin(), answered.end(), box) != answered.end())
                    continue;
                seen_.push_back({windowText(box), staticTexts(box)});
                const size_t turn = answered.size();
                press(box, turn < answers_.size() ? answers_[turn] : IDNO);
                answered.push_back(box);
            }
            Sleep(50);
        }
    }

    std::vector<int> answers_;
    std::vector<Box> seen_;
    std::atomic<bool> done_{false};
    HANDLE thread_;
};

HookFunction hook(HMODULE library, const char* name) {
    return reinterpret_cast<HookFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: uninstalldriver <QZVUNINS.DLL> yes|no|none [arguments]\n");
        return 2;
    }
    const std::string answer = argv[2];
    HMODULE library = LoadLibraryA(argv[1]);
    check(library != nullptr, "the hook loads");
    if (!library)
        return checksResult();
    const HookFunction initialize = hook(library, "UninstInitialize");
    const HookFunction unInitialize = hook(library, "UninstUnInitialize");
    check(initialize && unInitialize, "the hook exports UninstInitialize and UninstUnInitialize");
    if (!initialize || !unInitialize)
        return checksResult();

    BoxAnswerer answerer(answer == "yes"  ? std::vector<int>{IDYES}
                         : answer == "no" ? std::vector<int>{IDNO, IDOK}
                                          : std::vector<int>{});
    check(initialize(1, 2, 3) == 0, "UninstInitialize returns 0");
    check(unInitialize(1, 2, 3) == 0, "UninstUnInitialize returns 0");
    const std::vector<Box> boxes = answerer.finish();
    FreeLibrary(library);

    const char* question =
        "Do you wish to remove your saved games as well?\n\nNote that if you select 'Yes' then "
        "reinstall the game later,\n  you will have to restart from the beginning?";
    const size_t expected = answer == "yes" ? 1 : answer == "no" ? 2 : 0;
    check(boxes.size() == expected, "the hook showed " + std::to_string(boxes.size()) +
                                        " boxes, expected " + std::to_string(expected));
    if (expected >= 1 && !boxes.empty())
        check(boxes[0].title == "Brindlemoor II -- The Quorvath" && boxes[0].text == question,
              "the question: " + boxes[0].title + ": " + boxes[0].text);
    if (expected == 2 && boxes.size() == 2)
        check(boxes[1].title.empty() && boxes[1].text == "Save files will remain",
              "the answer to No: " + boxes[1].text);
    return checksResult();
}
