// Draws the launcher's picture, a moor under the moon with a tower on its
// hill, as a 24-bit Windows bitmap, and the same scene as the program's
// 32x32 icon.
//
//   discpicture <picture.bmp> <icon.ico>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A fixed sequence of numbers, so that every build draws the same stars.
class Sequence {
public:
    double next() {
        state_ = state_ * 1103515245u + 12345u;
        return double((state_ >> 8) & 0xffff) / 65536.0;
    }

private:
    std::uint32_t state_ = 20240601u;
};

const Colour kSkyTop{12, 16, 44};
const Colour kSkyLow{118, 74, 96};
const Colour kMoon{242, 234, 196};
const Colour kFarHills{46, 44, 78};
const Colour kHill{24, 28, 36};
const Colour kRim{92, 96, 120};
const Colour kHeather{74, 42, 66};
const Colour kWindow{255, 206, 96};

// Heights of the skyline, as fractions of the picture's height from the top.
double farHillTop(double x) {
    return 0.58 + 0.05 * std::sin(x * 7.0 + 1.0) + 0.03 * std::sin(x * 17.0);
}
double hillTop(double x) {
    return 0.66 - 0.16 * std::exp(-std::pow((x - 0.32) / 0.22, 2));
}
double moorTop(double x) {
    return 0.84 + 0.02 * std::sin(x * 11.0 + 2.0);
}

// The tower stands on the hill's crest: its walls, battlements and window.
enum class TowerPart { none, wall, window };
TowerPart tower(double x, double y) {
    const double left = 0.27, right = 0.37, top = 0.30;
    if (x < left || x > right || y < top - 0.03 || y > hillTop(x) + 0.01)
        return TowerPart::none;
    if (y < top && int((x - left) / 0.02) % 2 == 1)
        return TowerPart::none;  // the gaps between the battlements
    if (x > 0.31 && x < 0.33 && y > 0.36 && y < 0.41)
        return TowerPart::window;
    return TowerPart::wall;
}

std::vector<Colour> drawScene(int width, int height) {
    std::vector<Colour> pixels(std::size_t(width) * height);
    const double moonX = 0.74, moonY = 0.20, moonRadius = 0.08;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const double x = (px + 0.5) / width, y = (py + 0.5) / height;
            const double moonDistance = std::hypot((x - moonX) * width / height, y - moonY);
            Colour c = mix(kSkyTop, kSkyLow, (y - 0.05) / 0.6);
            c = mix(c, kMoon, 0.35 * (1.0 - (moonDistance - moonRadius) / 0.12));  // its glow
            if (moonDistance < moonRadius)
                c = mix(kMoon, Colour{200, 190, 160}, (x - moonX + moonRadius) / (4 * moonRadius));
            if (y > farHillTop(x))
                c = mix(kFarHills, kHill, (y - farHillTop(x)) / 0.3);
            if (y > hillTop(x)) {
                // The moon lights the crest from the right.
                const double rim = 1.0 - (y - hillTop(x)) * height / 3.0;
                c = mix(kHill, kRim, x > 0.32 ? rim : 0.0);
            }
            if (y > moorTop(x)) {
                const double tuft = 0.5 + 0.5 * std::sin(px * 1.7 + std::sin(py * 0.9) * 3.0);
                c = mix(kHeather, Colour{30, 18, 28}, (y - moorTop(x)) * 4.0 + 0.3 * tuft);
            }
            switch (tower(x, y)) {
                case TowerPart::wall:
                    c = mix(Colour{18, 20, 26}, Colour{60, 62, 80}, x > 0.34 ? 1.0 : 0.0);
                    break;
                case TowerPart::window:
                    c = kWindow;
                    break;
                case TowerPart::none:
                    break;
            }
            pixels[std::size_t(py) * width + px] = c;
        }
    }
    // Stars, in the sky only.
    Sequence sequence;
    const int stars = width * height / 600;
    for (int i = 0; i < stars; ++i) {
        const double x = sequence.next(), y = sequence.next() * 0.5, light = sequence.next();
        const int px = int(x * width), py = int(y * height);
        if (y < farHillTop(x) - 0.05 && std::hypot((x - moonX) * width / height, y - moonY) > 0.15)
            pixels[std::size_t(py) * width + px] = mix(kSkyLow, Colour{255, 255, 240}, 0.4 + light);
    }
    return pixels;
}

void put16(std::string& out, unsigned value) {
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

void put32(std::string& out, unsigned value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The bitmap's information header and its rows, bottom-up, each padded to
// four bytes; `rowsInHeader` is twice the height in an icon, whose mask
// follows the colours.
std::string deviceIndependentBitmap(const std::vector<Colour>& pixels, int width, int height,
                                    int rowsInHeader) {
    std::string out;
    const int stride = (width * 3 + 3) & ~3;
    put32(out, 40);
    put32(out, unsigned(width));
    put32(out, unsigned(rowsInHeader));
    put16(out, 1);   // planes
    put16(out, 24);  // bits per pixel
    put32(out, 0);   // not compressed
    put32(out, unsigned(stride * height));
    put32(out, 2835);  // 72 dots an inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int py = height - 1; py >= 0; --py) {
        for (int px = 0; px < width; ++px) {
            const Colour& c = pixels[std::size_t(py) * width + px];
            out += char(std::lround(std::clamp(c.b, 0.0, 255.0)));
            out += char(std::lround(std::clamp(c.g, 0.0, 255.0)));
            out += char(std::lround(std::clamp(c.r, 0.0, 255.0)));
        }
        out.append(std::size_t(stride - width * 3), '\0');
    }
    return out;
}

std::string bitmapFile(int width, int height) {
    const std::string image =
        deviceIndependentBitmap(drawScene(width, height), width, height, height);
    std::string out = "BM";
    put32(out, unsigned(14 + image.size()));
    put32(out, 0);
    put32(out, 14 + 40);
    return out + image;
}

std::string iconFile(int size) {
    std::string image = deviceIndependentBitmap(drawScene(size, size), size, size, 2 * size);
    image.append(std::size_t(size * ((size / 8 + 3) & ~3)), '\0');  // the mask: all opaque
    std::string out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, 1);  // of one image
    out += char(size);
    out += char(size);
    out += char(0);  // no palette
    out += char(0);
    put16(out, 1);
    put16(out, 24);
    put32(out, unsigned(image.size()));
    put32(out, 6 + 16);
    return out + image;
}

bool write(const char* path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file)
        std::fprintf(stderr, "discpicture: cannot write %s\n", path);
    return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: discpicture <picture.bmp> <icon.ico>\n");
        return 2;
    }
    // The picture fills the dialog's left part, clear of the buttons.
    const bool ok = write(argv[1], bitmapFile(200, 210)) && write(argv[2], iconFile(32));
    return ok ? 0 : 1;
}
