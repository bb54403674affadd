// The control panel's set-up and clean-up: its images and the controls of
// the trio view, the individual view and the play screen's bottom bar.
#include "screens/panel/controlpanel.h"

#include <new>

#include "core/errors/errors.h"
#include "core/panels/controls/compbutton.h"
#include "core/resources/imagcach.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "screens/panel/armorindicator.h"
#include "screens/panel/enchantindicator.h"
#include "screens/panel/manaindicator.h"
#include "screens/panel/panelactions.h"
#include "screens/panel/panelimages.h"
#include "screens/panel/portraits.h"
#include "world/neighbours/screens.h"

// Both lists, and playControls too, must exist before initControlPanel, which dereferences them
// unchecked.
gPanelList* trioControls = nullptr;
gPanelList* indivControls = nullptr;
ManaIndicator* manaIndicator = nullptr;
EncumbranceIndicator* panelPies = nullptr;
// Blocks 0 to 2 are the brothers' in the trio view; the one at kIndividualId belongs to the
// individual view.
BrotherBlock brotherBlocks[4] = {};
gStateCompButton* brotherSelectButtons[3] = {};
int16_t indivViewActive = 0;
int16_t indivBrother = 0;
int16_t uiDrawingEnabled = 0;

namespace {

constexpr RES_ID kImageGroup = MAKE_ID('I', 'M', 'A', 'G');
constexpr RES_ID kFaceGroup = MAKE_ID('F', 'A', 'C', 'E');
constexpr int16_t kFaces = 8;
constexpr const char* kFaceLetters[3] = {"TQR", "OQG", "FQW"};

// The button pairs, in the order the set-up loads them.
enum ButtonPair { kAggression, kCenter, kBanding, kMind, kOptions, kSelect0, kSelect1, kSelect2 };
// Indexed by ButtonPair, so the two must change together: kCenter is 1 and its pair starts at
// image 4, while kBanding is 2 and starts at image 2.
constexpr int16_t kPairFirst[8] = {0, 4, 2, 18, 20, 22, 24, 26};
constexpr int16_t kNamePlateFirst = 8;
constexpr int16_t kFrameImage = 15;
constexpr int16_t kArmorImage = 34;

// One set of images shared by all the controls made here. The arrays come from the image loaders
// and the single images from the cache, and each kind has its own way of release.
struct PanelImages {
    gImage* pairs[8] = {};
    gImage* faces[3] = {};
    gImage namePlates[3] = {};
    gImage frame = nullptr;
    gImage armor = nullptr;
    gImage selectFrame = nullptr;
};
PanelImages images;
gMultCompButton* portraitControls[3] = {};

// The group is open only during this function; the images stay held until releasePanelImages.
void loadPanelImages() {
    const ResourceGroup group(*resFile, kImageGroup, "image context");
    ResourceContext* context = group.get();
    for (int i = 0; i < 8; ++i)
        images.pairs[i] = loadButtonImages(context, kPairFirst[i], 2);
    images.selectFrame = imageCache.acquire(context, MAKE_ID('F', 'R', 'A', 'M'));
    // Brother i takes plate 8 + i, so the plates are images 8, 9 and 10.
    for (int16_t i = 0; i < 3; ++i)
        images.namePlates[i] = imageCache.acquire(context, imageId("BTN", kNamePlateFirst + i));
    images.frame = imageCache.acquire(context, imageId("BTN", kFrameImage));
    images.armor = imageCache.acquire(context, imageId("BTN", kArmorImage));
}

void loadFaces(ResourceContext* faces) {
    for (int i = 0; i < 3; ++i) {
        const char* l = kFaceLetters[i];
        images.faces[i] = loadImageArray(faces, 0, kFaces, l[0], l[1], l[2]);
    }
}

// The counts passed must match those used in loading: 2 for a button pair, kFaces for a set of
// faces. Each single image was acquired once and is released once, and the final reset leaves no
// stale pointers for brotherFaces or brotherNamePlate to return.
void releasePanelImages() {
    for (gImage*& pair : images.pairs) {
        freeImageArray(pair, 2);
        pair = nullptr;
    }
    for (gImage*& faces : images.faces) {
        freeImageArray(faces, kFaces);
        faces = nullptr;
    }
    for (gImage image : {images.frame, images.armor, images.selectFrame, images.namePlates[0],
                         images.namePlates[1], images.namePlates[2]})
        imageCache.release(image);
    images = {};
}

gStateCompButton* stateButton(gPanelList& list, const Rect16& r, ButtonPair pair, uint32_t id,
                              AppFunc action) {
    // Needs the images loaded already, as the pair's pointer is read here and handed to the
    // button.
    return required(new (std::nothrow)
                        gStateCompButton(list, r, images.pairs[pair], 2, uint16_t(id), action));
}

// A brother's block at its place in the strip, in the order of the
// layout: portrait, aggression, armour, center, banding, name plate, frame.
BrotherBlock makeBlock(gPanelList& list, int16_t faces, uint32_t id, int16_t place) {
    // The faces index picks the portrait and name plate, the id goes to the controls that have
    // callbacks, and the place sets the position. They are separate because the individual block
    // starts with brother 0's pictures but has its own id.
    BrotherBlock block;
    block.portrait = required(
        new (std::nothrow) gMultCompButton(list, inBlock(kPortraitRect, place), images.faces[faces],
                                           kFaces, 0, false, uint16_t(id), portraitCallback));
    block.portrait->setMousePoll(true);
    block.aggression = stateButton(list, inBlock(kAggressionRect, place), kAggression, id,
                                   aggressionButtonCallback);
    block.armor = required(new (std::nothrow) ArmorIndicator(
        list, inBlock(kArmorRect, place), images.armor, uint16_t(id), armorIndicatorCallback));
    block.center =
        stateButton(list, inBlock(kCenterRect, place), kCenter, id, centerButtonCallback);
    block.banding =
        stateButton(list, inBlock(kBandingRect, place), kBanding, id, bandingButtonCallback);
    block.namePlate = required(new (std::nothrow) gCompImage(list, inBlock(kNamePlateRect, place),
                                                             images.namePlates[faces], 0, nullptr));
    // The frame is made last and its pointer is not kept, since the block has no member for it.
    required(new (std::nothrow)
                 gCompImage(list, inBlock(kFrameRect, place), images.frame, 0, nullptr));
    return block;
}

void makeIndividualButtons() {
    required(new (std::nothrow) gCompButton(*indivControls, {485, 265, 44, 43}, images.pairs[kMind],
                                            2, kIndividualId, mentalInventoryCallback));
    // The buttons stand 49 pixels apart and are 44 wide, at x 482, 531 and 580. The last ends at
    // 624, just inside the frame image, which runs from 481 to 625.
    for (int16_t i = 0; i < 3; ++i)
        brotherSelectButtons[i] =
            stateButton(*indivControls, {int16_t(482 + 49 * i), 451, 44, 9},
                        ButtonPair(kSelect0 + i), uint32_t(i), brotherSelectCallback);
    required(new (std::nothrow) gCompImage(*indivControls, {481, 450, 144, 11}, images.selectFrame,
                                           kIndividualId, nullptr));
}

}  // namespace

// Images come first, since the controls take their pointers; then the blocks, the portrait set
// built from them, and the rest of the individual view. The refresh at the end runs once all of
// these exist.
void initControlPanel() {
    loadPanelImages();
    {
        // The face group stays open until the end of this block, after the last control is made.
        const ResourceGroup faces(*resFile, kFaceGroup, "face resources");
        loadFaces(faces.get());
        required(new (std::nothrow)
                     gCompButton(*playControls, kOptionsButtonRect, images.pairs[kOptions], 2, 0,
                                 optionsButtonCallback));
        required(new (std::nothrow) EnchantmentIndicator(*playControls));
        for (int16_t i = 0; i < 3; ++i)
            brotherBlocks[i] = makeBlock(*trioControls, i, uint32_t(i), i);
        // kIndividualId serves both as the index of this block and as the id of its controls. The
        // block takes place 0 in its own list.
        brotherBlocks[kIndividualId] = makeBlock(*indivControls, 0, kIndividualId, 0);
        // The portrait set is given this array, so it must be filled from the finished blocks
        // first.
        for (int16_t i = 0; i < 3; ++i)
            portraitControls[i] = brotherBlocks[i].portrait;
        portraitSet = required(new (std::nothrow) PortraitSet(
            portraitControls, brotherBlocks[kIndividualId].portrait, kFaces, 3));
        makeIndividualButtons();
        manaIndicator = required(new (std::nothrow) ManaIndicator(*indivControls));
        manaIndicator->setMousePoll(true);
    }
    updateAllUserControls();
}

// The portrait set is deleted before the face images are freed. The other controls are not deleted
// here: only the pointers to them are cleared, so nothing may use them through these globals
// afterwards.
void cleanupControlPanel() {
    uiDrawingEnabled = 0;
    delete portraitSet;
    portraitSet = nullptr;
    releasePanelImages();
    for (BrotherBlock& block : brotherBlocks)
        block = {};
    for (gStateCompButton*& button : brotherSelectButtons)
        button = nullptr;
    for (gMultCompButton*& portrait : portraitControls)
        portrait = nullptr;
    manaIndicator = nullptr;
}

// Gives the array of kFaces images that the panel still owns; the caller must not free it. The
// brother must be 0 to 2, which is not checked, and the result is null before set-up and after
// clean-up.
gImage* brotherFaces(int16_t brother) {
    return images.faces[brother];
}

// The same range and ownership hold here, for a single image from the cache.
gImage brotherNamePlate(int16_t brother) {
    return images.namePlates[brother];
}
