// The hue of a colour, as a player tells colours apart: red, orange,
// yellow, green, blue or purple.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

// Degrees round the colour wheel from red (0) through yellow (60), green
// (120) and blue (240) to purple (about 280); none for a colour too near a
// grey (components 0 to 255 less than 32 apart) to have a hue one sees.
inline std::optional<double> hueOf(int r, int g, int b) {
    const int most = std::max({r, g, b}), least = std::min({r, g, b});
    const double chroma = most - least;
    if (chroma < 32)
        return std::nullopt;
    double hue = most == r   ? (g - b) / chroma
                 : most == g ? 2 + (b - r) / chroma
                             : 4 + (r - g) / chroma;
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

// Whether a hue lies on the wheel from `from` to `to` degrees, going up
// (`from` may be below 0, for the reds either side of 0).
inline bool hueWithin(double hue, double from, double to) {
    return std::fmod(hue - from + 720, 360) <= to - from;
}
