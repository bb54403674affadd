/*
 * Shows queued messages one at a time. statusMsg formats a message and queues a copy in a ring,
 * and each call of updateStatusLine lets update hide a line whose time is up and show the next.
 * The ring owns each copy until update has passed it to the label or dropQueued frees it.
 */
#include "screens/dialogs/statusline.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "core/services/screens.h"
#include "world/neighbours/screens.h"

StatusLine* statusLine = nullptr;

StatusLine::~StatusLine() {
    dropQueued();
}

bool StatusLine::queue(const char* line, uint32_t ticks) {
    // One entry stays free so that equal indices mean empty: with the head at 11 and the tail at 0
    // the queue is full.
    if ((queueHead + 1) % kQueueEntries == queueTail)
        return false;
    const size_t length = std::strlen(line) + 1;
    auto* copy = static_cast<char*>(RMemAllocPtr(length, nullptr, "Status line text"));
    if (!copy)
        return false;
    std::memcpy(copy, line, length);
    lineQueue[queueHead] = {copy, ticks};
    queueHead = uint8_t((queueHead + 1) % kQueueEntries);
    return true;
}

void StatusLine::update() {
    // A line of 500 ticks gives way after 100 when another waits.
    if (showing && (lineTimer.expired() || (queueTail != queueHead && minTimer.expired()))) {
        enable(false);
        invalidate();
        showing = 0;
    }
    if (!showing && queueTail != queueHead) {
        Entry& entry = lineQueue[queueTail];
        enable(true);
        lineTimer.start(entry.ticks);
        minTimer.start(entry.ticks / 5);
        setText(entry.text);
        // setText has copied the text into the label, so the queue's copy can go.
        RMemFreePtr(entry.text);
        entry = {};
        queueTail = uint8_t((queueTail + 1) % kQueueEntries);
        invalidate();
        showing = 1;
    }
}

void StatusLine::clear() {
    enable(false);
    invalidate();
    showing = 0;
    dropQueued();
    queueHead = queueTail = 0;
}

void StatusLine::dropQueued() {
    for (; queueTail != queueHead; queueTail = uint8_t((queueTail + 1) % kQueueEntries)) {
        VERIFY_TEXT(lineQueue[queueTail].text != nullptr, "lineQueue[ queueTail ].text != NULL");
        RMemFreePtr(lineQueue[queueTail].text);
        lineQueue[queueTail] = {};
    }
}

int16_t statusMsg(const char* format, ...) {
    if (!statusLine)
        return 0;
    char text[TextLabel::kTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    statusLine->queue(text, StatusLine::kLineTicks);
    return 0;
}

void updateStatusLine() {
    if (statusLine)
        statusLine->update();
}
