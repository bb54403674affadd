#include "media/video/videofile.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include "core/graphics/screenpage.h"
#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "media/ail/ail.h"
#include "media/video/videomem.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr uint64_t kSlowestFrame = 1'000'000, kFastestFrame = 1000;
constexpr uint64_t kDefaultFrame = 100'000;

uint64_t frameMicrosOf(const AVStream& stream) {
    AVRational rate = stream.avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream.r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return kDefaultFrame;
    const uint64_t micros = 1'000'000ull * uint64_t(rate.den) / uint64_t(rate.num);
    return std::clamp(micros, kFastestFrame, kSlowestFrame);
}

// A picture the screen can show: 8-bit palette pixels, no larger than it.
bool showable(const AVFrame& frame) {
    return frame.format == AV_PIX_FMT_PAL8 && frame.width <= kScreenWidth &&
           frame.height <= kScreenHeight && frame.data[1] != nullptr;
}

AVCodecContext* openDecoder(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr)
        return nullptr;
    if (avcodec_parameters_to_context(context, stream.codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

}  // namespace

struct FileVideo::Stream {
    ~Stream() {
        for (AVPacket*& packet : packets)
            av_packet_free(&packet);
        av_frame_free(&frame);
        av_frame_free(&next);
        avcodec_free_context(&video);
        avformat_close_input(&format);
        freeVideoMemory(sound, true);
    }

    // Decodes the next picture into `frame`; false at the end or when the
    // rest cannot be decoded or shown, the current picture staying as it is.
    bool decodeNext();
    // Reads the whole file: video packets kept, the sound track decoded.
    bool readPackets(int videoIndex, int soundIndex);
    void addSound(const AVFrame& samples);

    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* next = nullptr;
    std::vector<AVPacket*> packets;
    size_t nextPacket = 0;
    bool flushed = false;
    uint64_t frameMicros = kDefaultFrame;
    AilDigitalDriver* driver = nullptr;
    // The sound track: 16-bit samples, mono or stereo, gathered while reading
    // and then moved to a block of video memory.
    std::vector<int16_t> gathered;
    int16_t* sound = nullptr;
    uint32_t soundBytes = 0;
    int channels = 0, rate = 0;
};

bool FileVideo::Stream::decodeNext() {
    for (;;) {
        const int result = avcodec_receive_frame(video, next);
        if (result == 0) {
            if (!showable(*next))
                return false;
            av_frame_unref(frame);
            av_frame_move_ref(frame, next);
            return true;
        }
        if (result != AVERROR(EAGAIN))
            return false;
        if (nextPacket < packets.size()) {
            // A packet the decoder refuses is passed over.
            avcodec_send_packet(video, packets[nextPacket++]);
        } else if (!flushed) {
            avcodec_send_packet(video, nullptr);
            flushed = true;
        } else {
            return false;
        }
    }
}

void FileVideo::Stream::addSound(const AVFrame& samples) {
    const int count = samples.nb_samples;
    const auto format = static_cast<AVSampleFormat>(samples.format);
    if (count <= 0 || samples.ch_layout.nb_channels != channels)
        return;
    if (format == AV_SAMPLE_FMT_S16) {
        const auto* data = reinterpret_cast<const int16_t*>(samples.data[0]);
        gathered.insert(gathered.end(), data, data + size_t(count) * size_t(channels));
    } else if (format == AV_SAMPLE_FMT_S16P) {
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                gathered.push_back(reinterpret_cast<const int16_t*>(samples.data[c])[i]);
    }
}

bool FileVideo::Stream::readPackets(int videoIndex, int soundIndex) {
    AVCodecContext* decoder = nullptr;
    if (soundIndex >= 0 && driver != nullptr) {
        decoder = openDecoder(*format->streams[soundIndex]);
        if (decoder != nullptr) {
            channels = decoder->ch_layout.nb_channels;
            rate = decoder->sample_rate;
            if ((channels != 1 && channels != 2) || rate <= 0)
                avcodec_free_context(&decoder);
        }
    }
    AVFrame* samples = decoder != nullptr ? av_frame_alloc() : nullptr;
    for (;;) {
        AVPacket* packet = av_packet_alloc();
        if (packet == nullptr || av_read_frame(format, packet) < 0) {
            av_packet_free(&packet);
            break;
        }
        if (packet->stream_index == videoIndex) {
            packets.push_back(packet);
            continue;
        }
        if (packet->stream_index == soundIndex && samples != nullptr &&
            avcodec_send_packet(decoder, packet) == 0) {
            while (avcodec_receive_frame(decoder, samples) == 0)
                addSound(*samples);
        }
        av_packet_free(&packet);
    }
    av_frame_free(&samples);
    avcodec_free_context(&decoder);
    if (!gathered.empty()) {
        soundBytes = uint32_t(gathered.size() * sizeof(int16_t));
        sound = static_cast<int16_t*>(allocVideoMemory(soundBytes, "Smacker", true, true));
        if (sound == nullptr)
            return false;
        std::memcpy(sound, gathered.data(), soundBytes);
        gathered = {};
    }
    return !packets.empty();
}

std::unique_ptr<FileVideo> FileVideo::open(const char* hostFile, AilDigitalDriver* driver) {
    // What the library finds wrong with a file is a failed open, not a message.
    av_log_set_level(AV_LOG_QUIET);
    auto stream = std::make_unique<Stream>();
    stream->driver = driver;
    // Only a local file in the video format is read: nothing in the file can
    // make the library open another file or a network address.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    const int opened = avformat_open_input(&stream->format, hostFile, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(stream->format, nullptr) < 0)
        return nullptr;
    const int videoIndex =
        av_find_best_stream(stream->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
        return nullptr;
    const AVStream& picture = *stream->format->streams[videoIndex];
    if (picture.codecpar->width <= 0 || picture.codecpar->width > kScreenWidth ||
        picture.codecpar->height <= 0 || picture.codecpar->height > kScreenHeight)
        return nullptr;
    stream->frameMicros = frameMicrosOf(picture);
    stream->video = openDecoder(picture);
    stream->frame = av_frame_alloc();
    stream->next = av_frame_alloc();
    if (stream->video == nullptr || stream->frame == nullptr || stream->next == nullptr)
        return nullptr;
    const int soundIndex =
        av_find_best_stream(stream->format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (!stream->readPackets(videoIndex, soundIndex) || !stream->decodeNext())
        return nullptr;
    std::unique_ptr<FileVideo> video(new FileVideo(std::move(stream)));
    video->takePalette();
    return video;
}

FileVideo::FileVideo(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

FileVideo::~FileVideo() {
    if (sample_ != nullptr) {
        AIL_end_sample(sample_);
        AIL_release_sample_handle(sample_);
    }
}

uint32_t FileVideo::frameCount() const {
    return uint32_t(stream_->packets.size());
}

bool FileVideo::paletteIsNew() const {
    return !anyShown_ || std::memcmp(palette_, shownPalette_, sizeof palette_) != 0;
}

void FileVideo::takePalette() {
    const auto* colours = reinterpret_cast<const uint32_t*>(stream_->frame->data[1]);
    for (int i = 0; i < 256; ++i) {
        palette_[3 * i] = uint8_t((colours[i] >> 16 & 0xFF) >> 2);
        palette_[3 * i + 1] = uint8_t((colours[i] >> 8 & 0xFF) >> 2);
        palette_[3 * i + 2] = uint8_t((colours[i] & 0xFF) >> 2);
    }
}

void FileVideo::decodeFrame() {
    const AVFrame& frame = *stream_->frame;
    Rect16 area = {x_, y_, int16_t(frame.width), int16_t(frame.height)};
    area = Rect16::intersect(area, {0, 0, kScreenWidth, kScreenHeight});
    if (area.width > 0 && area.height > 0 && svgaPage.width > 0) {
        const uint8_t* pixels = frame.data[0] + (area.y - y_) * frame.linesize[0] + (area.x - x_);
        svgaPage.putPixels(area, pixels, frame.linesize[0]);
    }
    std::memcpy(shownPalette_, palette_, sizeof palette_);
    anyShown_ = true;
    if (shown_++ == 0) {
        if (host::Host* machine = host::current())
            start_ = machine->clockMicros();
        startSound();
    }
}

void FileVideo::nextFrame() {
    // A frame that cannot be decoded leaves the last picture on the screen.
    if (stream_->decodeNext())
        takePalette();
}

int FileVideo::wait() {
    host::Host* machine = host::current();
    if (machine == nullptr || shown_ == 0)
        return 0;
    const uint64_t due = start_ + uint64_t(shown_) * stream_->frameMicros;
    const uint64_t now = machine->clockMicros();
    if (now >= due)
        return 0;
    endHostPass(false);
    const uint64_t later = machine->clockMicros();
    return later == now || later >= due ? 0 : 1;
}

void FileVideo::startSound() {
    if (stream_->sound == nullptr || stream_->driver == nullptr)
        return;
    sample_ = AIL_allocate_sample_handle(stream_->driver);
    if (sample_ == nullptr)
        return;
    AIL_init_sample(sample_);
    AIL_set_sample_type(sample_, stream_->channels == 2 ? kAilStereo16 : kAilMono16, kAilSigned);
    AIL_set_sample_playback_rate(sample_, stream_->rate);
    AIL_set_sample_volume(sample_, 127);
    AIL_set_sample_address(sample_, stream_->sound, stream_->soundBytes);
    AIL_set_sample_loop_count(sample_, 1);
    AIL_start_sample(sample_);
}
