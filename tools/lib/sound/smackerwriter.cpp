/*
 * Encodes a movie of 8-bit palette pictures, with at most one sound track, as the bytes of a
 * Smacker file. The work takes two passes: the first turns each picture into symbols and counts
 * them over the whole movie, the second writes those symbols with the Huffman codes built from the
 * counts. The codes cannot be known before the last frame is counted, so the symbols are kept in
 * between. The file header is put together last, because it holds the sizes of the trees, the
 * frames and the largest piece of sound.
 */
#include "tools/lib/sound/smackerwriter.h"

#include <algorithm>
#include <map>
#include <string>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/smackertree.h"

namespace {

// These values go into the file as the low two bits of a type symbol.
enum Kind : uint16_t { kMono = 0, kFull = 1, kVoid = 2, kSolid = 3 };
// The order is that of the trees in the header's bit stream, and it also indexes `counts` and
// `trees`; moving an entry changes the file's layout. kTables is the number of tables.
enum Table { kMonoMaps, kMonoColours, kFullPixels, kTypes, kTables };

// The block counts a type code may give: 1 to 59, then 128 to 2048.
constexpr int kRuns[64] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,   16,
                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,  29,  30,  31,   32,
                           33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  46,  47,   48,
                           49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

// One value to be coded, with the tree that codes it.
struct Symbol {
    Table table;
    uint16_t value;
};

// A 4 by 4 block of pixels. `colour` stays 0 unless the block is solid, which lets frameSymbols
// compare it for every kind.
struct Block {
    Kind kind;
    uint16_t colour = 0;         // a solid block's
    std::vector<uint16_t> data;  // a mono block's colours and map, a full block's pixel pairs
};

// Tries the cheapest kind first: unchanged, one colour, two colours, then all 16 pixels. `last` is
// null for the first frame, so that frame has no unchanged blocks. The caller must keep x and y on
// blocks that lie wholly inside the picture, as nothing is checked here.
Block classify(const std::vector<uint8_t>& pixels, const std::vector<uint8_t>* last, int width,
               int x, int y) {
    uint8_t p[16];
    bool same = last != nullptr;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const size_t at = size_t(y + row) * size_t(width) + size_t(x + column);
            p[row * 4 + column] = pixels[at];
            same = same && (*last)[at] == pixels[at];
        }
    if (same)
        return {kVoid, 0, {}};
    const uint8_t lo = p[0];
    const uint8_t* other = std::find_if(p, p + 16, [&](uint8_t c) { return c != lo; });
    if (other == p + 16)
        return {kSolid, lo, {}};
    // The first pixel is `lo` and the first one that differs is `hi`, whatever their values. A
    // block of 5s with a 9 as its third pixel gives the colours 0x0905 and the map 0x0004.
    const uint8_t hi = *other;
    if (std::all_of(p, p + 16, [&](uint8_t c) { return c == lo || c == hi; })) {
        uint16_t map = 0;
        for (int i = 0; i < 16; ++i)
            if (p[i] == hi)
                map |= uint16_t(1u << i);
        return {kMono, 0, {uint16_t(hi << 8 | lo), map}};
    }
    Block full{kFull, 0, {}};
    for (int row = 0; row < 4; ++row) {
        const uint8_t* r = p + row * 4;
        // The right pair of a row goes before the left one, each with its left pixel in the low
        // byte: a row 1 2 3 4 gives 0x0403, then 0x0201.
        full.data.push_back(uint16_t(r[2] | r[3] << 8));
        full.data.push_back(uint16_t(r[0] | r[1] << 8));
    }
    return full;
}

// A frame's picture as the symbols it is coded in.
std::vector<Symbol> frameSymbols(const SmackerMovie& movie, size_t n) {
    const std::vector<uint8_t>* last = n > 0 ? &movie.frames[n - 1] : nullptr;
    std::vector<Block> blocks;
    for (int y = 0; y < movie.height; y += 4)
        for (int x = 0; x < movie.width; x += 4)
            blocks.push_back(classify(movie.frames[n], last, movie.width, x, y));
    std::vector<Symbol> symbols;
    for (size_t i = 0; i < blocks.size();) {
        // Runs go on across the ends of block rows, since the blocks are one flat list. Solid
        // blocks of different colours do not join.
        size_t end = i + 1;
        while (end < blocks.size() && blocks[end].kind == blocks[i].kind &&
               blocks[end].colour == blocks[i].colour)
            ++end;
        // The run in the longest pieces the type codes can give.
        while (i < end) {
            // Ends at the latest at index 0, a count of 1, because at least one block is left. A
            // run of 200 is split into 128, 59 and 13.
            int index = 63;
            while (size_t(kRuns[index]) > end - i)
                --index;
            // Bits 0 and 1 hold the kind, 2 to 7 the index into kRuns and the high byte the
            // colour. 128 solid blocks of colour 5 give 3 | 59 << 2 | 5 << 8 = 0x05EF.
            symbols.push_back(
                {kTypes, uint16_t(blocks[i].kind | index << 2 | blocks[i].colour << 8)});
            // The data of each block in the piece follows its type symbol in the order it will be
            // read; unchanged and solid blocks add nothing.
            for (size_t b = i; b < i + size_t(kRuns[index]); ++b) {
                const std::vector<uint16_t>& data = blocks[b].data;
                if (blocks[b].kind == kMono) {
                    symbols.push_back({kMonoColours, data[0]});
                    symbols.push_back({kMonoMaps, data[1]});
                }
                if (blocks[b].kind == kFull)
                    for (uint16_t pair : data)
                        symbols.push_back({kFullPixels, pair});
            }
            i += size_t(kRuns[index]);
        }
    }
    return symbols;
}

// The palette chunk: unchanged colours skipped, the rest given anew; its
// first byte is its length in units of 4 bytes.
std::vector<uint8_t> paletteChunk(const std::array<uint8_t, 768>& palette,
                                  const std::array<uint8_t, 768>* last) {
    // Holds the place of the length, which is filled in at the end.
    std::vector<uint8_t> chunk = {0};
    for (int i = 0; i < 256;) {
        auto unchanged = [&](int c) {
            return last != nullptr &&
                   std::equal(palette.begin() + 3 * c, palette.begin() + 3 * c + 3,
                              last->begin() + 3 * c);
        };
        int skip = 0;
        while (i + skip < 256 && skip < 128 && unchanged(i + skip))
            ++skip;
        if (skip > 0) {
            // The low seven bits hold the count less one, so 0xFF skips 128 colours and a longer
            // stretch takes another skip byte.
            chunk.push_back(uint8_t(0x80 | (skip - 1)));
            i += skip;
            continue;
        }
        // Colour parts are kept to 6 bits. With its top bit clear, the first byte of a colour
        // cannot be taken for a skip.
        for (int c = 0; c < 3; ++c)
            chunk.push_back(uint8_t(palette[size_t(3 * i + c)] & 0x3F));
        ++i;
    }
    // Rounds up to a multiple of 4 with zeros. A full palette takes 1 + 768 = 769 bytes, padded to
    // 772, so the length byte is 193; skips only shorten the chunk, so the length fits in a byte.
    chunk.resize((chunk.size() + 3) / 4 * 4);
    chunk[0] = uint8_t(chunk.size() / 4);
    return chunk;
}

// Appends the value lowest byte first, whatever the byte order of the machine.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// The encoder relies on these rules without testing again: classify reads whole blocks with no
// bounds check, and every frame has a palette at its own index. The sound rate must fit in 24 bits
// because the header keeps flags above it in the same word. Without sound bytes the other sound
// fields are ignored.
void check(const SmackerMovie& movie) {
    const SmackerSound& sound = movie.sound;
    if (movie.width <= 0 || movie.height <= 0 || movie.width % 4 != 0 || movie.height % 4 != 0)
        throw HresError("a video's width and height are multiples of 4");
    if (movie.rate <= 0 || movie.rate > 1000)
        throw HresError("a video's rate is 1 to 1000 frames a second");
    if (movie.frames.empty() || movie.palettes.size() != movie.frames.size())
        throw HresError("a video has frames, each with a palette");
    for (const std::vector<uint8_t>& pixels : movie.frames)
        if (pixels.size() != size_t(movie.width) * size_t(movie.height))
            throw HresError("a frame has the video's size");
    if (!sound.bytes.empty() &&
        ((sound.channels != 1 && sound.channels != 2) || (sound.bits != 8 && sound.bits != 16) ||
         sound.rate <= 0 || sound.rate > 0xFFFFFF))
        throw HresError("a sound track is 8 or 16 bits, mono or stereo");
}

}  // namespace

std::vector<uint8_t> encodeSmacker(const SmackerMovie& movie) {
    check(movie);
    const SmackerSound& sound = movie.sound;
    const size_t count = movie.frames.size();
    std::vector<std::vector<Symbol>> pictures;
    std::map<uint16_t, uint64_t> counts[kTables];
    for (size_t n = 0; n < count; ++n) {
        pictures.push_back(frameSymbols(movie, n));
        for (const Symbol& symbol : pictures.back())
            ++counts[symbol.table][symbol.value];
    }
    std::vector<SmackerTree> trees;
    SmackerBits header;
    // The trees share one bit stream with no alignment between them. A table with no symbols still
    // gets a tree, written as a single zero bit.
    for (int t = 0; t < kTables; ++t) {
        trees.emplace_back(counts[t]);
        trees.back().writeHeader(header);
    }

    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> types;
    uint32_t largestSound = 0;
    const size_t frameBytes = size_t(sound.channels) * size_t(sound.bits / 8);
    for (size_t n = 0; n < count; ++n) {
        std::vector<uint8_t> frame;
        uint8_t type = 0;
        // An unchanged palette is left out. The first frame has no earlier palette to skip from,
        // so it carries all 256 colours.
        if (n == 0 || movie.palettes[n] != movie.palettes[n - 1]) {
            frame = paletteChunk(movie.palettes[n], n > 0 ? &movie.palettes[n - 1] : nullptr);
            type |= 1;
        }
        if (!sound.bytes.empty()) {
            // Both ends are rounded down from the start of the movie, so each piece begins where
            // the last one ended and no error builds up. At 22050 Hz and 12 frames a second, frame
            // 0 takes samples 0 to 1837 and frame 1 takes 1837 to 3675.
            const auto first = uint64_t(n) * uint64_t(sound.rate) / uint64_t(movie.rate);
            const auto end = uint64_t(n + 1) * uint64_t(sound.rate) / uint64_t(movie.rate);
            // Starts as silence, which is 0x80 for 8-bit samples, so a track shorter than the
            // movie is filled out. Sound past the last frame is not written.
            std::vector<uint8_t> samples(size_t(end - first) * frameBytes,
                                         sound.bits == 8 ? 0x80 : 0);
            const size_t from = size_t(first) * frameBytes;
            if (from < sound.bytes.size())
                std::copy_n(sound.bytes.begin() + std::ptrdiff_t(from),
                            std::min(samples.size(), sound.bytes.size() - from), samples.begin());
            // The length counts its own 4 bytes.
            put32(frame, uint32_t(4 + samples.size()));
            frame.insert(frame.end(), samples.begin(), samples.end());
            largestSound = std::max(largestSound, uint32_t(samples.size()));
            type |= 2;
        }
        // Can stay empty: when the whole movie uses a single type symbol, the code of that symbol
        // has no bits.
        SmackerBits picture;
        // The lookup throws for a value the tree lacks, but these are the very symbols that were
        // counted.
        for (const Symbol& symbol : pictures[n])
            picture.putCode(trees[size_t(symbol.table)].code(symbol.value));
        // The decoder wants at least one byte of picture, and a frame's size
        // is a multiple of 4: its low bits are flags.
        std::vector<uint8_t> bits = picture.bytes();
        bits.resize(std::max<size_t>(bits.size(), 1));
        frame.insert(frame.end(), bits.begin(), bits.end());
        frame.resize((frame.size() + 3) / 4 * 4);
        frames.push_back(std::move(frame));
        types.push_back(type);
    }

    std::vector<uint8_t> out = {'S', 'M', 'K', '2'};
    put32(out, uint32_t(movie.width));
    put32(out, uint32_t(movie.height));
    put32(out, uint32_t(count));
    // Negative: the frame time in units of 10 microseconds.
    put32(out, uint32_t(-int32_t(100'000 / movie.rate)));
    put32(out, 0);  // no ring frame, no interlacing or doubling
    // The header has room for seven tracks; only the first is used, and the others are written as
    // zeros.
    for (int track = 0; track < 7; ++track)
        put32(out, track == 0 ? largestSound : 0);
    put32(out, uint32_t(header.bytes().size()));
    put32(out, trees[kMonoMaps].tableBytes());
    put32(out, trees[kMonoColours].tableBytes());
    put32(out, trees[kFullPixels].tableBytes());
    put32(out, trees[kTypes].tableBytes());
    for (int track = 0; track < 7; ++track) {
        // The rate shares its word with the flags for a track present, 16 bits and stereo: 22050
        // Hz, 16 bits and mono give 0x60005622.
        uint32_t rate = 0;
        if (track == 0 && !sound.bytes.empty())
            rate = uint32_t(sound.rate) | 0x40000000u | (sound.bits == 16 ? 0x20000000u : 0) |
                   (sound.channels == 2 ? 0x10000000u : 0);
        put32(out, rate);
    }
    put32(out, 0);
    // Frame sizes are multiples of 4, which leaves bit 0 free to mark the first frame, the one
    // coded without reference to another.
    for (size_t n = 0; n < count; ++n)
        put32(out, uint32_t(frames[n].size()) | (n == 0 ? 1 : 0));
    // The type bytes, the trees and the frames follow the size table in this fixed order.
    out.insert(out.end(), types.begin(), types.end());
    out.insert(out.end(), header.bytes().begin(), header.bytes().end());
    for (const std::vector<uint8_t>& frame : frames)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}
