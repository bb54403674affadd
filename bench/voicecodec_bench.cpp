// Voice decoding in samples a second: the engine's codec through its decoder
// functions, beside the reference decoder (libavcodec, with the stream found
// by libavformat's probe) on the same stream. The speech is the demo world's
// first voice. The reference wants a verbatim section before the first
// block, which the codec takes for the end of a stream, so each side gets the
// encoder's stream in the form it reads; the blocks are the same.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/voicememory.h"
#include "tools/lib/sound/wavfile.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Streams {
    Bytes plain;
    Bytes withVerbatim;
    int64_t samples = 0;
};

// The first demo voice, encoded with the highest linear predictor order
// given (0: the fixed orders only).
Streams speech(int32_t maxOrder) {
    WavAudio audio;
    std::string error;
    if (!readWav(std::string(QZV2_VOICE_DIR) + "/A001.wav", audio, error))
        throw std::runtime_error(error);
    VoicePcm pcm;
    for (size_t i = 0; i + 1 < audio.data.size(); i += 2)
        pcm.samples.push_back(static_cast<int16_t>(audio.data[i] | audio.data[i + 1] << 8));
    VoiceEncoding encoding;
    encoding.ownMagic = false;
    encoding.maxOrder = maxOrder;
    Streams streams;
    streams.plain = encodeVoice(pcm, encoding);
    Bytes header = wavBytes(audio);
    header.resize(44);
    encoding.verbatim = header;
    streams.withVerbatim = encodeVoice(pcm, encoding);
    streams.samples = static_cast<int64_t>(pcm.samples.size());
    return streams;
}

void VoiceCodec(benchmark::State& state) {
    const Streams streams = speech(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        VoiceMemorySource source(streams.plain);
        VoiceCountingTarget target(16384);
        voiceDecoderOpen(target, source);
        while (!(voiceDecoderRead(target, source) & kVoiceStreamEnded)) {
        }
        voiceDecoderClose(source);
        if (target.total != 2 * streams.samples)
            state.SkipWithError("the codec's output is short");
        benchmark::DoNotOptimize(target.total);
    }
    state.SetItemsProcessed(state.iterations() * streams.samples);
}
BENCHMARK(VoiceCodec)->Arg(0)->Arg(8);

// The reference reads the stream from memory through a custom reader.
struct Memory {
    const Bytes* bytes;
    size_t pos = 0;
};

int readMemory(void* opaque, uint8_t* to, int size) {
    auto* memory = static_cast<Memory*>(opaque);
    const size_t count = std::min(static_cast<size_t>(size), memory->bytes->size() - memory->pos);
    if (count == 0)
        return AVERROR_EOF;
    std::memcpy(to, memory->bytes->data() + memory->pos, count);
    memory->pos += count;
    return static_cast<int>(count);
}

int64_t referenceDecode(const Bytes& stream) {
    Memory memory{&stream};
    constexpr int kBufferSize = 4096;
    AVIOContext* io = avio_alloc_context(static_cast<uint8_t*>(av_malloc(kBufferSize)), kBufferSize,
                                         0, &memory, readMemory, nullptr, nullptr);
    AVFormatContext* format = avformat_alloc_context();
    format->pb = io;
    int64_t samples = -1;
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) == 0 &&
        avformat_find_stream_info(format, nullptr) >= 0) {
        const AVCodecParameters* parameters = format->streams[0]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, parameters);
        if (avcodec_open2(context, codec, nullptr) == 0) {
            samples = 0;
            AVPacket* packet = av_packet_alloc();
            AVFrame* frame = av_frame_alloc();
            const auto drain = [&] {
                while (avcodec_receive_frame(context, frame) == 0)
                    samples += frame->nb_samples;
            };
            while (av_read_frame(format, packet) >= 0) {
                avcodec_send_packet(context, packet);
                av_packet_unref(packet);
                drain();
            }
            avcodec_send_packet(context, nullptr);
            drain();
            av_frame_free(&frame);
            av_packet_free(&packet);
        }
        avcodec_free_context(&context);
    }
    avformat_close_input(&format);
    av_freep(&io->buffer);
    avio_context_free(&io);
    return samples;
}

void ReferenceDecoder(benchmark::State& state) {
    av_log_set_level(AV_LOG_ERROR);
    const Streams streams = speech(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        const int64_t samples = referenceDecode(streams.withVerbatim);
        if (samples != streams.samples)
            state.SkipWithError("the reference's output is short");
        benchmark::DoNotOptimize(samples);
    }
    state.SetItemsProcessed(state.iterations() * streams.samples);
}
BENCHMARK(ReferenceDecoder)->Arg(0)->Arg(8);

}  // namespace
