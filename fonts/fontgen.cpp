// Turns the fonts drawn as text in fonts/*.txt into the engine's font
// blocks, as C++ source: fontgen <output.cpp> <font.txt>...
//
// A font file gives `font <name>`, `height <rows>`, `baseline <row>` and
// `stride <bytes>`, then its glyphs: a line `char <c> [left <n>] [advance
// <n>]` (<c> one character, or `space`) followed by the glyph's rows drawn
// with '#' and '.', as many as the font's height and all of one width, or by
// none for an empty glyph. The left offset is 1 and the advance the width
// plus 1 unless given. Lines starting with "//" are comments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One character as drawn. `readFont` fills `rows` and the offsets, and `finishGlyph` derives
// `width` from the rows.
struct Glyph {
    int width = 0, left = 1, advance = 0;
    std::vector<std::string> rows;
};

struct FontText {
    std::string name;
    int height = 0, baseline = 0, stride = 0;
    // Keyed and sorted by character code, so `writeFont` lays the glyphs out in code order,
    // whatever order the text draws them in.
    std::map<int, Glyph> glyphs;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

// The test for emptiness is needed because the search also finds nothing wrong with an empty
// string.
bool isRow(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

// Runs when a glyph's rows are complete, which is known only at the next `char` line or the end of
// the file; `where` therefore names the glyph's own `char` line, not the line being read.
void finishGlyph(FontText& font, int code, Glyph& glyph, const std::string& where) {
    if (!glyph.rows.empty() && int(glyph.rows.size()) != font.height)
        fail(where, "a glyph needs " + std::to_string(font.height) + " rows");
    glyph.width = glyph.rows.empty() ? 0 : int(glyph.rows[0].size());
    for (const std::string& row : glyph.rows) {
        if (int(row.size()) != glyph.width)
            fail(where, "the rows of a glyph differ in width");
    }
    if (glyph.width > 255)
        fail(where, "a glyph is wider than 255 pixels");
    // INT32_MIN marks an advance that was not given. A glyph 7 wide then gets 8; one 127 wide
    // would get 128 and be refused just below, so a glyph that wide needs its advance spelled out.
    if (glyph.advance == INT32_MIN)
        glyph.advance = glyph.width + 1;
    // Both values must fit a signed byte.
    if (glyph.left < -128 || glyph.left > 127 || glyph.advance < -128 || glyph.advance > 127)
        fail(where, "left offset or advance out of range");
    // `emplace` leaves an existing entry alone and returns false for it, which shows up a second
    // drawing of one character.
    if (!font.glyphs.emplace(code, glyph).second)
        fail(where, "the character is drawn twice");
}

FontText readFont(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot be read");
    FontText font;
    std::string line;
    int number = 0;
    // Negative until the first `char` line, meaning that no glyph is open.
    int code = -1;
    Glyph glyph;
    std::string glyphWhere;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        // Line ends from Windows and trailing spaces go first, since either would stop a drawn row
        // from passing `isRow`.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (isRow(line)) {
            if (code < 0)
                fail(where, "a row outside a glyph");
            glyph.rows.push_back(line);
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "char") {
            // A new `char` line closes the glyph before it.
            if (code >= 0)
                finishGlyph(font, code, glyph, glyphWhere);
            // `finishGlyph` compares the number of rows with the height, so the height must be
            // known by now.
            if (font.height <= 0 || font.stride <= 0)
                fail(where, "height and stride come before the glyphs");
            std::string c;
            words >> c;
            if (c == "space")
                code = ' ';
            else if (c.size() == 1)
                code = static_cast<unsigned char>(c[0]);
            else
                fail(where, "unknown character \"" + c + "\"");
            // A fresh glyph drops the rows of the one before.
            glyph = Glyph{};
            glyph.advance = INT32_MIN;
            glyphWhere = where;
            std::string option;
            int value;
            while (words >> option >> value) {
                if (option == "left")
                    glyph.left = value;
                else if (option == "advance")
                    glyph.advance = value;
                else
                    fail(where, "unknown option \"" + option + "\"");
            }
            continue;
        }
        std::string value;
        // Text that is no number reads as 0 through `atoi`; for the height or the stride, the next
        // `char` line then refuses it.
        words >> value;
        if (key == "font")
            font.name = value;
        else if (key == "height")
            font.height = std::atoi(value.c_str());
        else if (key == "baseline")
            font.baseline = std::atoi(value.c_str());
        else if (key == "stride")
            font.stride = std::atoi(value.c_str());
        else
            fail(where, "unknown line");
    }
    // The last glyph has no `char` line after it to close it.
    if (code >= 0)
        finishGlyph(font, code, glyph, glyphWhere);
    if (font.name.empty())
        fail(path, "the font has no name");
    return font;
}

// Writes a braced list, 16 values to a line. The cast to int makes values of a character type come
// out as numbers.
template <typename Value>
void writeTable(std::ostream& out, const std::vector<Value>& values) {
    out << "{";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i % 16 == 0 ? "\n        " : " ") << int(values[i]) << ",";
    out << "}";
}

void writeFont(std::ostream& out, const FontText& font) {
    // Indexed by character code. Characters the font does not draw keep 0 in all four tables.
    std::vector<int> columns(256), widths(256), lefts(256), advances(256);
    // All glyphs side by side in one bitmap, row after row, with `stride` bytes to a row.
    std::vector<int> strip(size_t(font.height) * font.stride);
    int column = 0;
    for (const auto& [code, glyph] : font.glyphs) {
        // Rounded up to whole bytes: 9 pixels take 2 bytes, and an empty glyph takes none.
        const int bytes = (glyph.width + 7) / 8;
        // Checked before any pixel is set, as a glyph past the stride would spill into the next
        // row of the strip.
        if (column + bytes > font.stride)
            fail(font.name, "the glyphs need more than the stride");
        columns[code] = column;
        widths[code] = glyph.width;
        lefts[code] = glyph.left;
        advances[code] = glyph.advance;
        for (int row = 0; row < int(glyph.rows.size()); ++row) {
            for (int x = 0; x < glyph.width; ++x) {
                // The leftmost pixel is the highest bit. With stride 40 and column 3, the pixel at
                // row 2, x 10 sets bit 0x80 >> 2 = 0x20 of byte 2 * 40 + 3 + 1 = 84.
                if (glyph.rows[row][x] == '#')
                    strip[size_t(row) * font.stride + column + x / 8] |= 0x80 >> (x % 8);
            }
        }
        column += bytes;
    }
    const std::string block = font.name + "Block";
    // The inner braces hold the three measures and the four tables; the strip follows them as the
    // block's second member.
    out << "constexpr FontBlock<" << font.height << ", " << font.stride << "> " << block
        << " = {\n    {" << font.height << ", " << font.baseline << ", " << font.stride
        << ",\n     ";
    writeTable(out, columns);
    out << ",\n     ";
    writeTable(out, widths);
    out << ",\n     ";
    writeTable(out, lefts);
    out << ",\n     ";
    writeTable(out, advances);
    out << "},\n    ";
    writeTable(out, strip);
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fontgen <output.cpp> <font.txt>...\n");
        return 1;
    }
    // Every font is read and the whole text built in memory before the output is opened, so a
    // faulty font ends the run with the former output untouched.
    std::vector<FontText> fonts;
    for (int i = 2; i < argc; ++i)
        fonts.push_back(readFont(argv[i]));
    std::ostringstream out;
    out << "// Made by fontgen from the fonts drawn in fonts/; edit those instead.\n"
        << "#include \"core/graphics/font.h\"\n\nnamespace {\n\n";
    for (const FontText& font : fonts)
        writeFont(out, font);
    out << "}  // namespace\n\n";
    for (const FontText& font : fonts)
        out << "const Font& " << font.name << " = " << font.name << "Block.font;\n";
    std::ofstream file(argv[1]);
    file << out.str();
    // A stream that failed to open or to write stays failed, so this one test covers both.
    if (!file.flush())
        fail(argv[1], "cannot be written");
    return 0;
}
