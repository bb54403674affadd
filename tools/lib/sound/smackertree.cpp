#include "tools/lib/sound/smackertree.h"

#include <algorithm>
#include <queue>
#include <set>
#include <utility>

#include "tools/lib/resources/hreswriter.h"

namespace {

// A byte tree: the bytes split in halves down to single leaves, so no code is
// longer than 8 bits. A tree of one byte would code it in no bits, which
// readers take for no tree: a second byte keeps the first in the tree.
std::vector<uint8_t> byteLeaves(const std::set<uint8_t>& used) {
    std::vector<uint8_t> leaves(used.begin(), used.end());
    if (leaves.size() == 1)
        leaves.push_back(uint8_t(leaves[0] ^ 1));
    std::sort(leaves.begin(), leaves.end());
    return leaves;
}

void byteCodes(const std::vector<uint8_t>& leaves, size_t from, size_t to, std::vector<bool>& path,
               std::map<uint8_t, std::vector<bool>>& codes) {
    if (to - from == 1) {
        codes[leaves[from]] = path;
        return;
    }
    const size_t middle = from + (to - from) / 2;
    path.push_back(false);
    byteCodes(leaves, from, middle, path, codes);
    path.back() = true;
    byteCodes(leaves, middle, to, path, codes);
    path.pop_back();
}

void writeByteTree(SmackerBits& bits, const std::vector<uint8_t>& leaves, size_t from, size_t to) {
    if (to - from == 1) {
        bits.putBit(false);
        bits.put(leaves[from], 8);
        return;
    }
    const size_t middle = from + (to - from) / 2;
    bits.putBit(true);
    writeByteTree(bits, leaves, from, middle);
    writeByteTree(bits, leaves, middle, to);
}

}  // namespace

SmackerTree::SmackerTree(const std::map<uint16_t, uint64_t>& counts) {
    if (counts.empty())
        return;
    // Huffman's construction: the two rarest joined until one tree is left.
    using Entry = std::pair<uint64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> rarest;
    std::set<uint8_t> lows, highs;
    for (const auto& [value, count] : counts) {
        rarest.emplace(count, int(nodes_.size()));
        nodes_.push_back({-1, -1, value});
        lows.insert(uint8_t(value));
        highs.insert(uint8_t(value >> 8));
    }
    while (rarest.size() > 1) {
        const Entry a = rarest.top();
        rarest.pop();
        const Entry b = rarest.top();
        rarest.pop();
        rarest.emplace(a.first + b.first, int(nodes_.size()));
        nodes_.push_back({a.second, b.second, 0});
    }
    // Leaves of the escape values stand for recently coded values; none are
    // written, so the escapes are values that no leaf has.
    for (int free = 0, i = 0; i < 3; ++free) {
        if (free > 0xFFFF)
            throw HresError("the video has too many different blocks");
        if (counts.count(uint16_t(free)) == 0)
            escapes_[i++] = uint16_t(free);
    }
    std::vector<std::pair<int, std::vector<bool>>> open = {{int(nodes_.size()) - 1, {}}};
    while (!open.empty()) {
        auto [node, path] = std::move(open.back());
        open.pop_back();
        if (nodes_[size_t(node)].zero < 0) {
            codes_[nodes_[size_t(node)].value] = path;
            continue;
        }
        std::vector<bool> one = path;
        one.push_back(true);
        path.push_back(false);
        open.emplace_back(nodes_[size_t(node)].zero, std::move(path));
        open.emplace_back(nodes_[size_t(node)].one, std::move(one));
    }
    lowBytes_ = byteLeaves(lows);
    highBytes_ = byteLeaves(highs);
    std::vector<bool> path;
    byteCodes(lowBytes_, 0, lowBytes_.size(), path, lowCodes_);
    byteCodes(highBytes_, 0, highBytes_.size(), path, highCodes_);
}

void SmackerTree::writeHeader(SmackerBits& bits) const {
    if (nodes_.empty()) {
        bits.putBit(false);
        return;
    }
    bits.putBit(true);
    for (const std::vector<uint8_t>* leaves : {&lowBytes_, &highBytes_}) {
        bits.putBit(true);
        writeByteTree(bits, *leaves, 0, leaves->size());
        bits.putBit(false);
    }
    for (uint16_t escape : escapes_)
        bits.put(escape, 16);
    writeNode(bits, int(nodes_.size()) - 1);
    bits.putBit(false);
}

void SmackerTree::writeNode(SmackerBits& bits, int node) const {
    const Node& at = nodes_[size_t(node)];
    if (at.zero < 0) {
        bits.putBit(false);
        bits.putCode(lowCodes_.at(uint8_t(at.value)));
        bits.putCode(highCodes_.at(uint8_t(at.value >> 8)));
        return;
    }
    bits.putBit(true);
    writeNode(bits, at.zero);
    writeNode(bits, at.one);
}
