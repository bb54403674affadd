// The video files of the demo, written with FFmpeg's encoders and AVI muxer.
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/videosource.h"

namespace {

constexpr int kSoundRate = 22050;

// Everything an encoding holds, freed however it ends.
struct Encoding {
    ~Encoding() {
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&samples);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        if (output != nullptr && output->pb != nullptr)
            avio_closep(&output->pb);
        avformat_free_context(output);
    }

    AVFormatContext* output = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
};

void check(int result, const char* what) {
    if (result < 0)
        throw HresError(std::string("the video cannot be written: ") + what);
}

AVCodecContext* openEncoder(AVCodecID id, AVFormatContext* output,
                            void (*configure)(AVCodecContext&, const VideoSource&),
                            const VideoSource& source, AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (codec == nullptr)
        throw HresError("the video cannot be written: the encoder is missing");
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr)
        throw HresError("out of memory");
    configure(*context, source);
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    stream = avformat_new_stream(output, nullptr);
    if (stream == nullptr || avcodec_open2(context, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, context) < 0) {
        avcodec_free_context(&context);
        throw HresError("the video cannot be written: an encoder does not open");
    }
    stream->time_base = context->time_base;
    return context;
}

// Sends a frame (null: the end) and writes every packet that comes of it.
void encode(Encoding& e, AVCodecContext* context, AVStream* stream, AVFrame* frame) {
    check(avcodec_send_frame(context, frame), "encoding");
    while (avcodec_receive_packet(context, e.packet) == 0) {
        av_packet_rescale_ts(e.packet, context->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        check(av_interleaved_write_frame(e.output, e.packet), "writing");
    }
}

void writePicture(Encoding& e, const VideoSource& source, int n) {
    check(av_frame_make_writable(e.picture), "a frame");
    const std::vector<uint8_t> pixels = drawVideoFrame(source, n);
    for (int row = 0; row < source.height; ++row)
        std::memcpy(e.picture->data[0] + row * e.picture->linesize[0],
                    pixels.data() + row * source.width, size_t(source.width));
    const std::array<uint8_t, 768> palette = videoFramePalette(source, n);
    auto* colours = reinterpret_cast<uint32_t*>(e.picture->data[1]);
    for (int i = 0; i < 256; ++i) {
        auto widen = [](uint8_t six) { return uint32_t(six << 2 | six >> 4); };
        colours[i] = 0xFF000000u | widen(palette[size_t(3 * i)]) << 16 |
                     widen(palette[size_t(3 * i + 1)]) << 8 | widen(palette[size_t(3 * i + 2)]);
    }
    e.picture->pts = n;
    encode(e, e.video, e.videoStream, e.picture);
}

// The sound of frame n's time, silence past the track's end.
void writeSound(Encoding& e, const VideoSource& source, int n) {
    const auto first = int64_t(n) * kSoundRate / source.rate;
    const auto count = int((int64_t(n) + 1) * kSoundRate / source.rate - first);
    e.samples->nb_samples = count;
    check(av_frame_get_buffer(e.samples, 0), "a sound frame");
    auto* out = reinterpret_cast<int16_t*>(e.samples->data[0]);
    for (int i = 0; i < count; ++i) {
        const auto at = size_t(first + i);
        out[i] = at < source.sound.size() ? source.sound[at] : 0;
    }
    e.samples->pts = first;
    encode(e, e.sound, e.soundStream, e.samples);
    av_frame_unref(e.samples);
    e.samples->format = AV_SAMPLE_FMT_S16;
    e.samples->sample_rate = kSoundRate;
    av_channel_layout_default(&e.samples->ch_layout, 1);
}

}  // namespace

void writeVideoFile(const VideoSource& source, const std::string& path) {
    Encoding e;
    check(avformat_alloc_output_context2(&e.output, nullptr, "avi", path.c_str()), "the muxer");
    e.video = openEncoder(
        AV_CODEC_ID_ZMBV, e.output,
        [](AVCodecContext& c, const VideoSource& s) {
            c.width = s.width;
            c.height = s.height;
            c.pix_fmt = AV_PIX_FMT_PAL8;
            c.time_base = {1, s.rate};
            c.framerate = {s.rate, 1};
            c.gop_size = s.rate;
        },
        source, e.videoStream);
    if (!source.sound.empty())
        e.sound = openEncoder(
            AV_CODEC_ID_PCM_S16LE, e.output,
            [](AVCodecContext& c, const VideoSource&) {
                c.sample_fmt = AV_SAMPLE_FMT_S16;
                c.sample_rate = kSoundRate;
                av_channel_layout_default(&c.ch_layout, 1);
                c.time_base = {1, kSoundRate};
            },
            source, e.soundStream);
    e.packet = av_packet_alloc();
    e.picture = av_frame_alloc();
    e.samples = av_frame_alloc();
    if (e.packet == nullptr || e.picture == nullptr || e.samples == nullptr)
        throw HresError("out of memory");
    e.picture->format = AV_PIX_FMT_PAL8;
    e.picture->width = source.width;
    e.picture->height = source.height;
    check(av_frame_get_buffer(e.picture, 0), "a frame");
    e.samples->format = AV_SAMPLE_FMT_S16;
    e.samples->sample_rate = kSoundRate;
    av_channel_layout_default(&e.samples->ch_layout, 1);
    check(avio_open(&e.output->pb, path.c_str(), AVIO_FLAG_WRITE), path.c_str());
    check(avformat_write_header(e.output, nullptr), "the header");
    for (int n = 0; n < source.frames; ++n) {
        writePicture(e, source, n);
        if (e.sound != nullptr)
            writeSound(e, source, n);
    }
    encode(e, e.video, e.videoStream, nullptr);
    if (e.sound != nullptr)
        encode(e, e.sound, e.soundStream, nullptr);
    check(av_write_trailer(e.output), "the trailer");
}
