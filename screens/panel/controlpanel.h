// The control panel: the frame of controls beside and below the map view.
// The right-hand strip shows either the trio view (a block per brother) or
// the individual view (the centre brother's block with his pies and the
// brother-select buttons); the two are panel lists of the main window, of
// which exactly one is enabled.
#pragma once

#include <cstdint>

#include "core/panels/controls/compimage.h"

class ArmorIndicator;
class gMultCompButton;
class gPanelList;
class gStateCompButton;
class EncumbranceIndicator;
class ManaIndicator;

// The two lists of the strip, made by the start-up's panel-list step.
extern gPanelList* trioControls;
extern gPanelList* indivControls;

// The id of the individual view's controls, which stands for the brother it
// shows.
constexpr uint32_t kIndividualId = 3;

// The first brother's block of the trio view; each next block lies
// kBlockStep lower, and the individual view's block stands where the first
// one does.
constexpr int16_t kBlockStep = 150;
constexpr Rect16 kPortraitRect = {489, 22, 65, 72};
constexpr Rect16 kAggressionRect = {559, 86, 28, 27};
constexpr Rect16 kArmorRect = {592, 86, 28, 27};
constexpr Rect16 kCenterRect = {559, 56, 28, 27};
constexpr Rect16 kBandingRect = {592, 56, 28, 27};
constexpr Rect16 kNamePlateRect = {488, 94, 65, 15};
constexpr Rect16 kFrameRect = {487, 20, 69, 92};

// The options button, at the left of the bar below the map view.
constexpr Rect16 kOptionsButtonRect = {20, 445, 26, 15};

// A rectangle of the first block moved down to the block at `place` (0 to
// 2) of the trio view.
constexpr Rect16 inBlock(Rect16 r, int16_t place) {
    r.y = int16_t(r.y + kBlockStep * place);
    return r;
}

// One brother's block: the trio view's for brothers 0 to 2, the individual
// view's as entry 3.
struct BrotherBlock {
    gMultCompButton* portrait;
    gStateCompButton* aggression;
    ArmorIndicator* armor;
    gStateCompButton* center;
    gStateCompButton* banding;
    gCompImage* namePlate;
};

extern BrotherBlock brotherBlocks[4];
extern gStateCompButton* brotherSelectButtons[3];

// Whether the individual view is shown, and the brother it shows (saved);
// whether the update operations may touch the controls.
extern int16_t indivViewActive;
extern int16_t indivBrother;
extern int16_t uiDrawingEnabled;

// The individual view's mana picture.
extern ManaIndicator* manaIndicator;

// Made by the play mode's set-up before the rest of the panel.
extern EncumbranceIndicator* panelPies;

// Builds the panel's controls once the status line, the pies and the gauges
// exist, and brings them in line with the brothers; the clean-up stops the
// drawing and releases the images (the controls go with their lists).
void initControlPanel();
void cleanupControlPanel();

// A brother's eight faces and his name plate.
gImage* brotherFaces(int16_t brother);
gImage brotherNamePlate(int16_t brother);

// The brother a control's id stands for: 3 is the individual view's.
int16_t panelBrother(uint32_t id);
bool isIndividualView();
bool isBrotherDead(int16_t brother);

// Copy a brother's state into the individual view, and back; neither
// changes which list is shown.
void showIndividualView(int16_t brother);
void hideIndividualView();
// Enable one list of the strip and disable the other.
void showIndividualList();
void showTrioList();
