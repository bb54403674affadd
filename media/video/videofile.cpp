#include "media/video/videofile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "core/graphics/screenpage.h"
#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "media/video/avlibrary.h"
#include "media/video/videosound.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr uint64_t kSlowestFrame = 1'000'000, kFastestFrame = 1000;

// The Smacker demuxer counts its time in frames.
uint64_t frameMicrosOf(const AVStream& stream) {
    const AVRational unit = stream.time_base;
    if (unit.num <= 0 || unit.den <= 0)
        return kSlowestFrame;
    const uint64_t micros = 1'000'000ull * uint64_t(unit.num) / uint64_t(unit.den);
    return std::clamp(micros, kFastestFrame, kSlowestFrame);
}

// A picture the screen can show: 8-bit palette pixels, no larger than it.
bool showable(const AVFrame& frame) {
    return frame.format == AV_PIX_FMT_PAL8 && frame.width <= kScreenWidth &&
           frame.height <= kScreenHeight && frame.data[1] != nullptr;
}

// The decoders a video may use: Smacker's own, and plain PCM for its sound.
bool allowedSound(AVCodecID codec) {
    return codec == AV_CODEC_ID_SMACKAUDIO || codec == AV_CODEC_ID_PCM_U8 ||
           codec == AV_CODEC_ID_PCM_S16LE;
}

void refuse(const char* hostFile, const char* why) {
    std::fprintf(stderr, "Video: cannot play %s: %s\n", hostFile, why);
}

}  // namespace

struct FileVideo::Stream {
    explicit Stream(const AvLibrary& library) : av(library) {}
    ~Stream() {
        sound.reset();
        for (AVPacket*& packet : ahead)
            av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.av_frame_free(&next);
        av.avcodec_free_context(&video);
        av.avformat_close_input(&format);
    }

    // Null when it opens: else why not.
    const char* open(const char* hostFile, AilDigitalDriver* driver);
    // Reads one packet of the file: a video packet goes to `ahead`, the sound
    // track's to the sound. False at the end of the file.
    bool readPacket();
    // Decodes the next picture into `frame`; false at the end or when the
    // rest cannot be decoded or shown, the current picture staying as it is.
    bool decodeNext();
    // Reads on while the sound wants more, and refills its halves.
    void feedSound();

    const AvLibrary& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* next = nullptr;
    int videoIndex = -1, soundIndex = -1;
    std::deque<AVPacket*> ahead;  // video packets read, not yet decoded
    bool atEnd = false;           // the file has been read to its end
    bool flushed = false;
    uint32_t frames = 0;
    uint64_t frameMicros = kSlowestFrame;
    std::unique_ptr<VideoSound> sound;
};

const char* FileVideo::Stream::open(const char* hostFile, AilDigitalDriver* driver) {
    // Only a local Smacker file is read: nothing in the file can make the
    // library open another file or a network address.
    AVDictionary* options = nullptr;
    av.av_dict_set(&options, "protocol_whitelist", "file", 0);
    av.av_dict_set(&options, "format_whitelist", "smk", 0);
    av.av_dict_set(&options, "codec_whitelist", "smackvid,smackaud,pcm_u8,pcm_s16le", 0);
    const int opened = av.avformat_open_input(&format, hostFile, nullptr, &options);
    av.av_dict_free(&options);
    if (opened < 0)
        return "not a Smacker file that can be read";
    videoIndex = av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
        return "no video stream";
    const AVStream& picture = *format->streams[videoIndex];
    if (picture.codecpar->codec_id != AV_CODEC_ID_SMACKVIDEO)
        return "a video decoder that is not allowed";
    if (picture.codecpar->width <= 0 || picture.codecpar->width > kScreenWidth ||
        picture.codecpar->height <= 0 || picture.codecpar->height > kScreenHeight)
        return "a picture larger than the screen";
    // The demuxer gives the header's frame count as the stream's length.
    const int64_t count = picture.nb_frames > 0 ? picture.nb_frames : picture.duration;
    if (count <= 0 || count > INT32_MAX)
        return "no frames";
    frames = uint32_t(count);
    frameMicros = frameMicrosOf(picture);
    const AVCodec* codec = av.avcodec_find_decoder(picture.codecpar->codec_id);
    video = codec != nullptr ? av.avcodec_alloc_context3(codec) : nullptr;
    if (video == nullptr || av.avcodec_parameters_to_context(video, picture.codecpar) < 0 ||
        av.avcodec_open2(video, codec, nullptr) < 0)
        return "the video decoder does not open";
    frame = av.av_frame_alloc();
    next = av.av_frame_alloc();
    if (frame == nullptr || next == nullptr)
        return "out of memory";
    const int track =
        av.av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (track >= 0) {
        if (!allowedSound(format->streams[track]->codecpar->codec_id))
            return "a sound decoder that is not allowed";
        if (driver != nullptr) {
            sound = VideoSound::open(av, *format->streams[track], driver);
            soundIndex = sound != nullptr ? track : -1;
        }
    }
    if (!decodeNext())
        return "the first frame cannot be decoded";
    return nullptr;
}

bool FileVideo::Stream::readPacket() {
    if (atEnd)
        return false;
    AVPacket* packet = av.av_packet_alloc();
    if (packet == nullptr || av.av_read_frame(format, packet) < 0) {
        av.av_packet_free(&packet);
        atEnd = true;
        return false;
    }
    if (packet->stream_index == videoIndex) {
        ahead.push_back(packet);
        return true;
    }
    if (packet->stream_index == soundIndex)
        sound->add(*packet);
    av.av_packet_free(&packet);
    return true;
}

bool FileVideo::Stream::decodeNext() {
    for (;;) {
        const int result = av.avcodec_receive_frame(video, next);
        if (result == 0) {
            if (!showable(*next))
                return false;
            av.av_frame_unref(frame);
            av.av_frame_move_ref(frame, next);
            return true;
        }
        if (result != AVERROR(EAGAIN))
            return false;
        while (ahead.empty() && readPacket()) {
        }
        if (!ahead.empty()) {
            // A packet the decoder refuses is passed over.
            AVPacket* packet = ahead.front();
            ahead.pop_front();
            av.avcodec_send_packet(video, packet);
            av.av_packet_free(&packet);
        } else if (!flushed) {
            av.avcodec_send_packet(video, nullptr);
            flushed = true;
        } else {
            return false;
        }
    }
}

void FileVideo::Stream::feedSound() {
    if (sound == nullptr)
        return;
    while (sound->wantsMore() && readPacket()) {
    }
    sound->feed(atEnd);
}

std::unique_ptr<FileVideo> FileVideo::open(const char* hostFile, AilDigitalDriver* driver) {
    const char* why = nullptr;
    const AvLibrary* av = avLibrary(&why);
    if (av == nullptr) {
        refuse(hostFile, why);
        return nullptr;
    }
    auto stream = std::make_unique<Stream>(*av);
    why = stream->open(hostFile, driver);
    if (why != nullptr) {
        refuse(hostFile, why);
        return nullptr;
    }
    std::unique_ptr<FileVideo> video(new FileVideo(std::move(stream)));
    video->takePalette();
    return video;
}

FileVideo::FileVideo(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

FileVideo::~FileVideo() = default;

uint32_t FileVideo::frameCount() const {
    return stream_->frames;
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
    if (!area.isEmpty() && svgaPage.width > 0) {
        const uint8_t* pixels = frame.data[0] + (area.y - y_) * frame.linesize[0] + (area.x - x_);
        svgaPage.putPixels(area, pixels, frame.linesize[0]);
    }
    std::memcpy(shownPalette_, palette_, sizeof palette_);
    anyShown_ = true;
    if (shown_++ == 0) {
        if (host::Host* machine = host::current())
            start_ = machine->clockMicros();
        if (stream_->sound != nullptr)
            stream_->sound->start();
    }
    stream_->feedSound();
}

void FileVideo::nextFrame() {
    // A frame that cannot be decoded leaves the last picture on the screen.
    if (stream_->decodeNext())
        takePalette();
}

int FileVideo::wait() {
    stream_->feedSound();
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
