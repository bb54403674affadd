// The plain audio buffer and the work buffer of a decoder.
#include "media/audio/audiobuf.h"

#include <cstring>

#include "core/memory/rmem.h"
#include "media/audio/sounddesc.h"

uint8_t* allocateAudioData(int32_t size, const char* label) {
    void* block = RMemAllocPtr(static_cast<size_t>(size), nullptr, label);
    if (!block)
        block = failHandler(static_cast<size_t>(size), label);
    RMemLockPages(block);
    return static_cast<uint8_t*>(block);
}

void freeAudioData(uint8_t* block) {
    RMemUnlockPages(block);
    RMemFreePtr(block);
}

AudioDataBuffer::AudioDataBuffer(int32_t size) : capacity(size) {
    data[0] = allocateAudioData(size, "Audio data buffer");
    emptyOnto(0);
}

AudioDataBuffer::~AudioDataBuffer() {
    if (ownsData)
        freeAudioData(data[0]);
}

void AudioDataBuffer::emptyOnto(int16_t part) {
    pending = 0;
    room = capacity;
    putPos = getPos = data[part];
}

// getPos moves only while bytes are left. Once the last byte is taken it stays put, and the next
// emptyOnto sets it back to the start of a part.
void AudioDataBuffer::advanceGet(int32_t count) {
    pending -= count;
    if (pending > 0)
        getPos += count;
}

void AudioDataBuffer::advancePut(int32_t count) {
    room -= count;
    pending += count;
    if (room > 0)
        putPos += count;
}

void AudioDataBuffer::reset() {
    emptyOnto(0);
}

bool AudioDataBuffer::busy() {
    if (readyPart() == -1)
        return true;
    selectPart(0);
    return false;
}

void AudioDataBuffer::written(int32_t count) {
    advancePut(count);
}

void AudioDataBuffer::consumed(int32_t count) {
    advanceGet(count);
    // Both counts reach 0 only when the part was filled to the end and then emptied: with a
    // capacity of 100, 100 written and 100 consumed. After 40 written and 40 consumed, room is
    // still 60, so the part is not rewound and writing goes on at offset 40.
    if (pending + room == 0)
        selectPart(0);
}

void AudioDataBuffer::submit() {
    if (pending) {
        load(0);
        selectPart(0);
    }
}

int16_t AudioDataBuffer::readyPart() {
    if (pending + room == 0)
        emptyOnto(0);
    return 0;
}

void AudioDataBuffer::load(int16_t) {
    consumeAll();
}

void AudioDataBuffer::selectPart(int16_t) {
    if (readyPart() != -1)
        emptyOnto(0);
}

AudioWorkBuffer::AudioWorkBuffer(int32_t size, int16_t channel)
    : AudioDataBuffer(size), channelNumber(channel) {}

void AudioWorkBuffer::reset() {
    consumeAll();
    selectPart(0);
}

int16_t AudioWorkBuffer::readyPart() {
    if (pending + room == 0)
        currentPart = 0;
    return AudioDataBuffer::readyPart();
}

void AudioWorkBuffer::selectPart(int16_t part) {
    AudioDataBuffer::selectPart(part);
    currentPart = 0;
}

void AudioWorkBuffer::compact(int16_t part) {
    uint8_t* start = data[part];
    // The two ranges may overlap, hence memmove. With a capacity of 1000 and 200 bytes pending at
    // offset 700, room grows from 100 to 800 and putPos lands on offset 200.
    if (pending > 0 && getPos != start)
        std::memmove(start, getPos, static_cast<size_t>(pending));
    getPos = start;
    putPos = start + pending;
    room = capacity - pending;
}

int32_t sampleType(const SoundDescriptor& descriptor) {
    // Relies on the library numbering a 16-bit type one above the 8-bit type with the same number
    // of channels.
    const int32_t sixteen = descriptor.sixteenBit ? 1 : 0;
    return descriptor.stereo ? kAilStereo8 + sixteen : kAilMono8 + sixteen;
}

uint32_t sampleFlags(const SoundDescriptor& descriptor) {
    // In pcmFlags the value 2 marks signed samples and 4 the other byte order, so 6 sets both
    // flags.
    const uint32_t isSigned = descriptor.pcmFlags & 2 ? kAilSigned : 0;
    return descriptor.pcmFlags & 4 ? isSigned | kAilOtherByteOrder : isSigned;
}
