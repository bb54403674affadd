// The mana indicator of the control panel's individual view: the centre
// brother's six kinds of mana as stars (current mana) and rings (base mana)
// on tracks from the picture's centre to six wells. The composed picture is
// kept, so that drawing it again unchanged is a single copy.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/panels/controls/compimage.h"
#include "screens/panel/managlow.h"

struct gEvent;

// Mana values of the six colours.
using ManaValues = std::array<int16_t, kManaColours>;

class ManaIndicator : public gCompImage {
public:
    static constexpr Rect16 kExtent = {475, 315, 152, 135};
    static constexpr Point16 kWells[kManaColours] = {{25, 35}, {79, 3},   {131, 35},
                                                     {25, 96}, {79, 125}, {131, 96}};
    static constexpr Point16 kStarSizes[kGlowSizes] = {{10, 9},  {16, 15}, {20, 19}, {28, 27},
                                                       {32, 31}, {36, 35}, {46, 45}};
    static constexpr Point16 kRingSizes[kGlowSizes] = {{8, 7},   {12, 11}, {16, 15}, {22, 21},
                                                       {26, 25}, {32, 31}, {40, 39}};

    // On the list at its place, with the pictures of group MANA of the main
    // resource file: STA and RNG 0 to 6, BACK and WELL.
    explicit ManaIndicator(gPanelList& list);
    ~ManaIndicator() override;

    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;
    // Whether the centre brother's current or base mana differs from what
    // was drawn last, so that the indicator wants drawing again.
    bool needsRedraw() const;

    // How many colours were placed again by the last drawing (from the
    // first changed one on); 0 when the kept picture was drawn.
    int placedColours() const { return placedColours_; }

private:
    struct Glow {
        Point16 size;
        std::vector<uint8_t> levels;
        gPixelBuffer buffer() const { return {size, const_cast<uint8_t*>(levels.data())}; }
    };
    struct ColourPlace {
        GlowPlacement star, ring;
    };

    // Places again the colours from the first changed one on; false when
    // nothing changed.
    bool place(const ManaValues& current, const ManaValues& base);
    void compose();

    Glow stars_[kGlowSizes];
    Glow rings_[kGlowSizes];
    gImage back_ = nullptr;
    gImage well_ = nullptr;
    uint8_t* saveMap_ = nullptr;
    GlowWorkMaps work_;
    ColourPlace places_[kManaColours] = {};
    ManaValues lastMana_;
    ManaValues lastBaseMana_;
    int placedColours_ = 0;
};

// The centre brother's current mana (his actor's) and base mana (his
// player record's).
ManaValues centreCurrentMana();
ManaValues centreBaseMana();

// The hover text over the indicator: the colour under the pointer with the
// centre brother's current and base mana of it.
void manaIndicatorCallback(gEvent& event);
