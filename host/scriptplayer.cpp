#include "host/scriptplayer.h"

#include <cstdio>

namespace host {

void ScriptPlayer::run(uint64_t micros, std::deque<Event>& events, Host& host) {
    for (; !finished() && script_.actions[next_].millis * 1000 <= micros; ++next_) {
        const ScriptAction& action = script_.actions[next_];
        switch (action.kind) {
            case ScriptAction::Kind::Event:
                events.push_back(action.event);
                break;
            case ScriptAction::Kind::Screenshot:
                // One due before the first frame is taken at the first frame
                // shown; the actions after it wait with it, in their order.
                if (!host.frameShown())
                    return;
                if (!host.writeScreenshot(action.path.c_str())) {
                    std::fprintf(stderr, "Input script: could not write the screenshot %s\n",
                                 action.path.c_str());
                }
                break;
            case ScriptAction::Kind::End:
                ended_ = true;
                break;
        }
    }
}

}  // namespace host
