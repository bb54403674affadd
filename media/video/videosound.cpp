/*
 * Decodes a video's audio through the AV library and plays it as a streamed sample. open fixes the
 * PCM form and the size of a half, and the later steps rely on both: takeSamples drops frames of
 * another form, and feed cuts the queue into pieces of that size. Packets may be added before
 * start, so the queue can fill first; feed does nothing until start has made the sample. A null
 * driver_ marks a track that is not to be heard, which add and start pass over.
 */
#include "media/video/videosound.h"

#include <algorithm>

#include "media/ail/ail.h"
#include "media/video/videomem.h"

namespace {

// A quarter of a second a half: enough for the gaps between the passes that
// feed it, small beside the game heap whatever the track's length.
constexpr int kHalvesASecond = 4;

}  // namespace

std::unique_ptr<VideoSound> VideoSound::open(const AvLibrary& av, const AVStream& track,
                                             AilDigitalDriver* driver) {
    const AVCodec* codec = av.avcodec_find_decoder(track.codecpar->codec_id);
    AVCodecContext* decoder = codec != nullptr ? av.avcodec_alloc_context3(codec) : nullptr;
    if (decoder == nullptr)
        return nullptr;
    // From here on the object owns the context, so the failing returns below free it through the
    // destructor.
    std::unique_ptr<VideoSound> sound(new VideoSound(av, decoder, driver));
    if (av.avcodec_parameters_to_context(decoder, track.codecpar) < 0 ||
        av.avcodec_open2(decoder, codec, nullptr) < 0)
        return nullptr;
    const auto format = static_cast<AVSampleFormat>(decoder->sample_fmt);
    sound->wide_ = format == AV_SAMPLE_FMT_S16 || format == AV_SAMPLE_FMT_S16P;
    const bool narrow = format == AV_SAMPLE_FMT_U8 || format == AV_SAMPLE_FMT_U8P;
    sound->channels_ = decoder->ch_layout.nb_channels;
    const int rate = decoder->sample_rate;
    if ((!sound->wide_ && !narrow) || (sound->channels_ != 1 && sound->channels_ != 2) ||
        rate <= 0 || rate > 192'000)
        return nullptr;
    sound->samples_ = av.av_frame_alloc();
    if (sound->samples_ == nullptr)
        return nullptr;
    const size_t frameBytes = size_t(sound->channels_) * (sound->wide_ ? 2 : 1);
    // At 22050 Hz in 16-bit stereo this is 5512 * 4 = 22048 bytes. Rounding to whole frames before
    // the multiplication keeps a half from splitting a frame, and the floor of 1 keeps a rate
    // below 4 from giving an empty half.
    sound->halfBytes_ = std::max<size_t>(1, size_t(rate) / kHalvesASecond) * frameBytes;
    return sound;
}

VideoSound::VideoSound(const AvLibrary& av, AVCodecContext* decoder, AilDigitalDriver* driver)
    : av_(av), decoder_(decoder), driver_(driver) {}

VideoSound::~VideoSound() {
    // The sample plays out of halves_, so it has to be ended and released before that block is
    // freed.
    if (sample_ != nullptr) {
        AIL_end_sample(sample_);
        AIL_release_sample_handle(sample_);
    }
    freeVideoMemory(halves_, true);
    av_.av_frame_free(&samples_);
    av_.avcodec_free_context(&decoder_);
}

void VideoSound::add(const AVPacket& packet) {
    if (driver_ == nullptr)
        return;
    // A packet the decoder refuses is a moment of silence less, not an end.
    if (av_.avcodec_send_packet(decoder_, &packet) != 0)
        return;
    // A packet can give several frames or none; reading until the decoder has no more leaves it
    // ready for the next packet.
    while (av_.avcodec_receive_frame(decoder_, samples_) == 0) {
        takeSamples(*samples_);
        av_.av_frame_unref(samples_);
    }
}

void VideoSound::takeSamples(const AVFrame& samples) {
    // The sample's type and halfBytes_ follow the form found at open, so a frame in another form
    // would be played with the wrong layout.
    if (samples.nb_samples <= 0 || samples.ch_layout.nb_channels != channels_ ||
        samples.format != decoder_->sample_fmt)
        return;
    const size_t width = wide_ ? 2 : 1;
    const auto count = size_t(samples.nb_samples);
    const auto format = static_cast<AVSampleFormat>(samples.format);
    if (format == AV_SAMPLE_FMT_U8 || format == AV_SAMPLE_FMT_S16) {
        const uint8_t* data = samples.data[0];
        queue_.insert(queue_.end(), data, data + count * size_t(channels_) * width);
        return;
    }
    // Planar frames keep each channel in a plane of its own, but the queue is interleaved: 16-bit
    // stereo takes two bytes from data[0], two from data[1], then the next sample.
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels_; ++c)
            for (size_t b = 0; b < width; ++b)
                queue_.push_back(samples.data[c][i * width + b]);
}

void VideoSound::start() {
    if (driver_ == nullptr || sample_ != nullptr)
        return;
    halves_ = static_cast<uint8_t*>(allocVideoMemory(2 * halfBytes_, "Smacker", true, true));
    sample_ = halves_ != nullptr ? AIL_allocate_sample_handle(driver_) : nullptr;
    if (sample_ == nullptr) {
        // Without a sample the track is passed over, not gathered.
        driver_ = nullptr;
        queue_.clear();
        return;
    }
    AIL_init_sample(sample_);
    const int32_t type =
        channels_ == 2 ? (wide_ ? kAilStereo16 : kAilStereo8) : (wide_ ? kAilMono16 : kAilMono8);
    AIL_set_sample_type(sample_, type, wide_ ? kAilSigned : 0);
    AIL_set_sample_playback_rate(sample_, decoder_->sample_rate);
    AIL_set_sample_volume(sample_, 127);
}

void VideoSound::feed(bool atEnd) {
    if (sample_ == nullptr || ended_)
        return;
    for (int32_t half; (half = AIL_sample_buffer_ready(sample_)) >= 0;) {
        // Until the end, a half is loaded only when it can be filled. With atEnd set, 30000 queued
        // bytes and halves of 22048 go out as 22048, 7952 and finally 0 bytes.
        if (queue_.size() < halfBytes_ && !atEnd)
            return;
        const size_t bytes = std::min(queue_.size(), halfBytes_);
        uint8_t* block = halves_ + size_t(half) * halfBytes_;
        std::copy_n(queue_.begin(), bytes, block);
        queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(bytes));
        // A half of no bytes tells the sample the track is over.
        AIL_load_sample_buffer(sample_, uint32_t(half), block, uint32_t(bytes));
        if (bytes == 0) {
            ended_ = true;
            return;
        }
    }
}
