// The status line along the bottom of the play screen: game messages shown
// one after the other from a queue of timed lines. Every subsystem writes to
// it with statusMsg (declared with the core's services).
#pragma once

#include <cstdint>

#include "core/time/gameclock.h"
#include "screens/dialogs/textlabel.h"

class StatusLine : public TextLabel {
public:
    static constexpr int kQueueEntries = 12;  // one is always free: 11 lines wait at most
    static constexpr uint32_t kLineTicks = 500;

    using TextLabel::TextLabel;
    ~StatusLine() override;

    // Queues a copy of the text for a number of ticks; false when the queue
    // is full or no memory is left for the copy, and the line is dropped.
    bool queue(const char* line, uint32_t ticks);
    // The world step's turn, every 8 ticks at most: a shown line goes when
    // its time is out, or after a fifth of it when others wait; then the next
    // waiting line is shown.
    void update();
    // Hides the shown line and drops the waiting ones.
    void clear();

    bool isShowing() const { return showing != 0; }
    int waiting() const { return (queueHead - queueTail + kQueueEntries) % kQueueEntries; }

private:
    struct Entry {
        char* text;
        uint32_t ticks;
    };
    void dropQueued();

    Countdown lineTimer;
    Countdown minTimer;
    Entry lineQueue[kQueueEntries] = {};
    uint8_t queueHead = 0;
    uint8_t queueTail = 0;
    int16_t showing = 0;
};

// The play screen's status line; null while there is none.
extern StatusLine* statusLine;
