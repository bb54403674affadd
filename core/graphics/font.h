// Bitmap fonts.
#pragma once

struct Font;

// The default font of panels and of the screen port, 11 pixels high.
extern Font systemFont;
