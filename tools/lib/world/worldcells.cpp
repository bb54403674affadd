// Cell words of platforms and tile groups: "." for an empty cell, a tile or
// alias name, or GROUP/DU/DV for a cell of a tile group's block, then
// optionally @HEIGHT in units and !FLAGS in hexadecimal.
#include "tools/lib/world/worldreader.h"
#include "tools/lib/world/worldwords.h"

namespace {

// Bits of a group's cell that hold its place in the block.
constexpr uint8_t kGroupCellBits = 0x7F;

}  // namespace

// Reads the name before the first marker, then applies the markers from left to right. For
// "T@16!4" the name is T, the height 16 units (2 steps) and the flags 0x04. A later @ replaces the
// height, while each ! adds its bits.
TileRefCell WorldReader::cell(const std::string& word, bool groupAllowed) const {
    if (word == ".")
        return {};
    size_t at = word.find_first_of("@!");
    TileRefCell result = namedCell(word.substr(0, at), groupAllowed);
    while (at != std::string::npos) {
        const char marker = word[at];
        const size_t next = word.find_first_of("@!", at + 1);
        // After the last marker `next` is npos; the count is then huge and substr stops at the end
        // of the word.
        const std::string text = word.substr(at + 1, next - at - 1);
        if (marker == '@') {
            result.height = static_cast<uint8_t>(parseHeightSteps(text, 255, "height"));
        } else {
            const auto flags = static_cast<uint8_t>(parseNumber("0x" + text, 0, 255, "flags"));
            // A group's cell keeps its offsets in the low seven bits, so only 0x80 is free to it.
            // A plain tile may not set the instance bit, or its number would be read as a group's.
            const uint8_t reserved =
                (result.flags & TileRef::kInstanceCell) ? kGroupCellBits : TileRef::kInstanceCell;
            if (flags & reserved)
                throw HresError("flags !" + text + " take bits that mark a group's cell");
            result.flags |= flags;
        }
        at = next;
    }
    return result;
}

// An alias is tried first and its whole word read by cell() again, so it brings its own height and
// flags, on which the caller's markers then work.
TileRefCell WorldReader::namedCell(const std::string& name, bool groupAllowed) const {
    const auto alias = aliases_.find(name);
    if (alias != aliases_.end())
        return cell(alias->second, groupAllowed);
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        const auto tile = tiles_.find(name);
        if (tile == tiles_.end())
            throw HresError("no tile or alias \"" + name + "\" comes before");
        return {tile->second, 0, 0};
    }
    if (!groupAllowed)
        throw HresError("a group's cell cannot be a cell of a group");
    const size_t second = name.find('/', slash + 1);
    if (second == std::string::npos)
        throw HresError("a group's cell is GROUP/DU/DV");
    const std::string groupName = name.substr(0, slash);
    const auto group = names_.groups.find(groupName);
    if (group == names_.groups.end())
        throw HresError("no group \"" + groupName + "\" comes before in the map");
    const ActiveItemRecord& item = world_.maps.back().items[group->second];
    const auto du =
        parseNumber(name.substr(slash + 1, second - slash - 1), 0, item.uSize - 1, "du");
    const auto dv = parseNumber(name.substr(second + 1), 0, item.vSize - 1, "dv");
    // The tile field carries the group's item index here. With du 2 and dv 3 the offsets add 0x34
    // to the instance bit; each fits its three bits because a group is at most 8 tiles a side.
    return {group->second, static_cast<uint8_t>(TileRef::kInstanceCell | du << 1 | dv << 4), 0};
}
