// The voice queue: voice requests waiting their turn, each a descriptor with
// its list of ids, played one id after the other.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "core/memory/heapobject.h"
#include "media/audio/sounddesc.h"

class VoiceQueue : public HeapObject {
public:
    // Appends a request while the audio system takes sound and the request
    // has an id, and makes the first request current; a request refused is
    // destroyed. True when it was queued.
    bool add(std::unique_ptr<SoundDescriptor> descriptor, AudioDecoderSet* decoderSet);
    // The first request becomes current, at the first id of its list.
    void start();
    // The current request goes on to its next id; none is current after its
    // last.
    void nextId();
    // Drops the first request and makes the next one current; returns it.
    SoundDescriptor* popDescriptor();

    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    // The ids left in the current request, its closing 0 counted.
    int32_t remainingIds() const;
    // Whether the id plays now or begins a waiting request.
    bool contains(RES_ID id) const;

    SoundDescriptor* current() const { return current_; }
    RES_ID currentId() const { return currentId_; }

private:
    // Takes the first id of the first request as the current one.
    void takeFirst();

    SoundDescriptor* current_ = nullptr;
    RES_ID currentId_ = 0;
    std::deque<std::unique_ptr<SoundDescriptor>> entries_;
};
