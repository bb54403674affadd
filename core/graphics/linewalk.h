// The Bresenham walk shared by the ports' lines: every pixel from (x1, y1)
// to (x2, y2), both ends included. The minor axis steps when the error is
// above 0, or also when it is 0 with `stepOnTie` (the screen port's lines).
// `visit(x, y)` answers false to stop the walk.
#pragma once

#include <cstdint>
#include <cstdlib>

template <typename Visit>
void walkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool stepOnTie, Visit visit) {
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t stepX = x2 >= x1 ? 1 : -1, stepY = y2 >= y1 ? 1 : -1;
    auto minorSteps = [stepOnTie](int32_t error) { return stepOnTie ? error >= 0 : error > 0; };
    int32_t x = x1, y = y1;
    if (dy < dx) {
        int32_t error = dy - dx / 2;
        for (int32_t i = 0; i <= dx; ++i) {
            if (!visit(x, y))
                return;
            if (minorSteps(error)) {
                y += stepY;
                error -= dx;
            }
            x += stepX;
            error += dy;
        }
    } else {
        int32_t error = dx - dy / 2;
        for (int32_t i = 0; i <= dy; ++i) {
            if (!visit(x, y))
                return;
            if (minorSteps(error)) {
                x += stepX;
                error -= dy;
            }
            y += stepY;
            error += dx;
        }
    }
}
