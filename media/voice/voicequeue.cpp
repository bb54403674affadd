/*
 * Works through voice requests front first and, within the front request, through its ids. Both
 * add and popDescriptor end in start, which points current_ at the front entry; takeFirst then
 * copies the front id into currentId_ and the descriptor. An id of 0 or an empty list leaves
 * nothing current.
 */
#include "media/voice/voicequeue.h"

#include "media/audio/audio.h"

bool VoiceQueue::add(std::unique_ptr<SoundDescriptor> descriptor, AudioDecoderSet* decoderSet) {
    if (!audio || !audio->channelsAllowed(kVoiceChannel) || descriptor->currentId == 0)
        return false;
    descriptor->decoderSet = decoderSet;
    entries_.push_back(std::move(descriptor));
    // Used ids have been popped, so a running front request stays at its present id.
    start();
    return true;
}

void VoiceQueue::start() {
    current_ = entries_.empty() ? nullptr : entries_.front().get();
    takeFirst();
}

void VoiceQueue::takeFirst() {
    currentId_ = current_ && !current_->ids.empty() ? current_->ids.front() : 0;
    if (current_)
        current_->currentId = currentId_;
    // The exhausted entry stays in entries_ until popDescriptor drops it.
    if (currentId_ == 0)
        current_ = nullptr;
}

void VoiceQueue::nextId() {
    if (!current_)
        return;
    if (!current_->ids.empty())
        current_->ids.pop_front();
    takeFirst();
}

SoundDescriptor* VoiceQueue::popDescriptor() {
    if (!entries_.empty())
        entries_.pop_front();
    start();
    return current_;
}

int32_t VoiceQueue::remainingIds() const {
    return current_ ? static_cast<int32_t>(current_->ids.size()) : 0;
}

bool VoiceQueue::contains(RES_ID id) const {
    if (id == currentId_)
        return true;
    for (const auto& entry : entries_) {
        if (entry->firstId == id)
            return true;
    }
    return false;
}
