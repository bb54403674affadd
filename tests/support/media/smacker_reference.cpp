/*
 * Decodes a whole media file with FFmpeg, gathering pixels and a palette for each video frame and
 * the sound as one run of bytes. Slot 0 of the decoders and stream indexes is video, slot 1 audio.
 * Each packet goes to its stream's decoder and the frames it yields are taken at once; after the
 * last packet the decoders are drained.
 */
#include "tests/support/media/smacker_reference.h"

#include "media/video/avlibrary.h"

SmackerDecoding decodeSmacker(const std::string& path) {
    SmackerDecoding out;
    const AvLibrary* av = avLibrary(nullptr);
    AVFormatContext* format = nullptr;
    // A failed open leaves no format context to close, so the result goes back unfilled.
    if (av == nullptr || av->avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return out;
    AVCodecContext* decoders[2] = {};
    int indexes[2] = {av->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0),
                      av->av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)};
    for (int i = 0; i < 2; ++i) {
        // A stream that is not found leaves its decoder null, and the later loops skip it.
        if (indexes[i] < 0)
            continue;
        const AVCodecParameters& parameters = *format->streams[indexes[i]]->codecpar;
        const AVCodec* codec = av->avcodec_find_decoder(parameters.codec_id);
        decoders[i] = av->avcodec_alloc_context3(codec);
        av->avcodec_parameters_to_context(decoders[i], &parameters);
        av->avcodec_open2(decoders[i], codec, nullptr);
    }
    out.opened = decoders[0] != nullptr;
    AVFrame* frame = av->av_frame_alloc();
    auto take = [&](int i) {
        while (av->avcodec_receive_frame(decoders[i], frame) == 0) {
            if (i == 0) {
                // Rows are copied one by one because linesize may exceed the width; the padding
                // stays out.
                std::vector<uint8_t> pixels;
                for (int y = 0; y < frame->height; ++y)
                    pixels.insert(pixels.end(), frame->data[0] + y * frame->linesize[0],
                                  frame->data[0] + y * frame->linesize[0] + frame->width);
                out.frames.push_back(std::move(pixels));
                std::array<uint8_t, 768> palette{};
                const auto* colours = reinterpret_cast<const uint32_t*>(frame->data[1]);
                // Each colour is a 0xAARRGGBB word: c = 4 takes the green of colour 1 with a shift
                // of 8, and the last shift brings 0..255 down to 0..63.
                for (size_t c = 0; c < 768; ++c)
                    palette[c] = uint8_t((colours[c / 3] >> (16 - 8 * (c % 3)) & 0xFF) >> 2);
                out.palettes.push_back(palette);
            } else {
                const bool wide = frame->format == AV_SAMPLE_FMT_S16;
                out.soundBits = wide ? 16 : 8;
                out.soundRate = frame->sample_rate;
                out.soundChannels = frame->ch_layout.nb_channels;
                const size_t bytes =
                    size_t(frame->nb_samples) * size_t(out.soundChannels) * (wide ? 2 : 1);
                out.sound.insert(out.sound.end(), frame->data[0], frame->data[0] + bytes);
            }
            av->av_frame_unref(frame);
        }
    };
    for (;;) {
        AVPacket* packet = av->av_packet_alloc();
        const bool read = av->av_read_frame(format, packet) >= 0;
        for (int i = 0; i < 2 && read; ++i)
            if (decoders[i] != nullptr && packet->stream_index == indexes[i] &&
                av->avcodec_send_packet(decoders[i], packet) == 0)
                take(i);
        av->av_packet_free(&packet);
        if (!read)
            break;
    }
    for (int i = 0; i < 2; ++i) {
        // A null packet makes the decoder give out the frames it still holds back.
        if (decoders[i] != nullptr && av->avcodec_send_packet(decoders[i], nullptr) == 0)
            take(i);
        av->avcodec_free_context(&decoders[i]);
    }
    av->av_frame_free(&frame);
    av->avformat_close_input(&format);
    return out;
}
