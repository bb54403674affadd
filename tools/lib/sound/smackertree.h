// The pieces of a Smacker file's Huffman coding: a bit writer that fills
// bytes from their lowest bit, as the format reads them, and the header's
// trees. A big tree codes the 16-bit values of one kind (block types, mono
// colours, mono maps, full pixels); each of its leaves is written in the
// header through two byte trees, one for the low bytes and one for the high.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class SmackerBits {
public:
    void put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            putBit((value >> i & 1) != 0);
    }
    void putBit(bool bit) {
        if (used_ % 8 == 0)
            bytes_.push_back(0);
        if (bit)
            bytes_.back() |= uint8_t(1u << (used_ % 8));
        ++used_;
    }
    void putCode(const std::vector<bool>& code) {
        for (bool bit : code)
            putBit(bit);
    }
    // The bytes written, the last one filled with zero bits.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
};

class SmackerTree {
public:
    // A tree for values counted by how often they are coded; none: the tree
    // is left out of the file and decodes as 0.
    explicit SmackerTree(const std::map<uint16_t, uint64_t>& counts);

    // Writes the tree into the header's bit stream.
    void writeHeader(SmackerBits& bits) const;
    // The bytes a reader sets aside for the tree, as the header gives them.
    uint32_t tableBytes() const { return uint32_t(4 * (nodes_.size() + 3)); }
    const std::vector<bool>& code(uint16_t value) const { return codes_.at(value); }

private:
    struct Node {
        int zero = -1, one = -1;  // children; -1 for both in a leaf
        uint16_t value = 0;
    };
    void writeNode(SmackerBits& bits, int node) const;

    std::vector<Node> nodes_;  // the root last
    std::map<uint16_t, std::vector<bool>> codes_;
    std::map<uint8_t, std::vector<bool>> lowCodes_, highCodes_;
    std::vector<uint8_t> lowBytes_, highBytes_;
    uint16_t escapes_[3] = {};
};
