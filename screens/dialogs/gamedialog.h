// What the game's own dialogs share: their resource group, fonts and pens,
// the result pair through which their buttons end them, and the way they are
// run.
#pragma once

#include <cstdint>
#include <functional>

#include "core/graphics/drawport.h"
#include "core/panels/controls/compimage.h"
#include "core/resources/resgroup.h"

struct Font;
struct gEvent;
class DialogWindow;

// The group of the dialogs' buttons and decorations, open (ResourceGroup)
// for as long as one dialog runs.
constexpr RES_ID kDialogGroup = MAKE_ID('D', 'I', 'A', 'L');
inline constexpr const char* kDialogGroupLabel = "dialog resources";

// The pairs of button images of the group: normal, then pressed.
enum DialogButtonImages : int16_t {
    kScrollUpImages = 0,
    kScrollDownImages = 2,
    kTextButtonImages = 4,
    kCheckBoxImages = 6,
    kSliderImages = 8,  // four images
};

// The dialogs' fonts: titles and placards, button labels and messages, the
// options' labels, and documents and the status line.
extern const Font& titleFont;
extern const Font& smallFont;
extern const Font& labelFont;
extern const Font& bookFont;

// Shadow, highlight and face of the normal state, then of the highlighted.
extern const uint8_t dialogPens[6];

// The caller's side of a running dialog: `running` drops to 0 when an action
// ends it with `result`. The dialog window's user data points at it.
struct DialogResult {
    int16_t running = 1;
    int16_t result = -1;
};

// Whether a button's event is an activation: a new value or a key, and for
// the actions that close or open something a nonzero value too.
bool isActivation(const gEvent& event, bool needsValue = true);
// The closing action of a button: on an activation it ends its dialog with
// the button's id as the result.
void closeDialogAction(gEvent& event);
// Ends the dialog of a panel's window with a result.
void endDialog(gPanel& panel, int16_t result);

// Opens the window on the result pair, does what the dialog does once it is
// open (when given), runs the modal loop until an action ends it, and
// returns the result. The caller then deletes the window and has the main
// window redraw the area (finishDialog).
int16_t runDialog(DialogWindow& window, DialogResult& pair,
                  const std::function<void()>& whenOpen = {});
// Has the play screen redraw what a dialog covered.
void finishDialog(const Rect16& covered);

// count consecutive images "BTN" first, first + 1, ... of the group, held
// through the image cache while one dialog runs.
class ButtonImages {
public:
    ButtonImages(ResourceContext* group, int16_t first, int16_t count);
    ~ButtonImages();
    ButtonImages(const ButtonImages&) = delete;
    ButtonImages& operator=(const ButtonImages&) = delete;
    gImage* get() const { return images_; }

private:
    gImage* images_;
    int16_t count_;
};
