/*
 * Turns a text description into an HresWriter, one line at a time, and can write the result out.
 * readDescription skips blank and # lines, splits the others into words and passes them to
 * readLine, where the first word picks the call on the writer. Order matters: data, bytes and
 * external lines go into the group started by the last group line. readLine's errors carry no
 * position; readDescription adds the path and line number.
 */
#include "tools/lib/resources/hresdesc.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "core/resources/resfile.h"
#include "tools/lib/resources/residtext.h"
#include "tools/lib/resources/textwords.h"

namespace {

namespace fs = std::filesystem;

RES_ID idOf(const std::string& word) {
    const std::optional<RES_ID> id = parseResId(word);
    if (!id)
        throw HresError("\"" + word + "\" is not a four-character identifier");
    return *id;
}

std::vector<uint8_t> hexBytes(const std::vector<std::string>& words) {
    std::vector<uint8_t> bytes;
    // The first two words are the verb and the identifier. The words 0aFF 10 give the bytes 0x0A,
    // 0xFF, 0x10, and no further words give an empty resource.
    for (size_t w = 2; w < words.size(); ++w) {
        const std::string& word = words[w];
        // Checked before stoul, which would accept a sign and would report bad digits with an
        // exception that readDescription does not catch.
        if (word.size() % 2 != 0 || word.find_first_not_of("0123456789abcdefABCDEF") != word.npos)
            throw HresError("\"" + word + "\" is not hexadecimal bytes");
        for (size_t i = 0; i < word.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoul(word.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A description far longer than any resource file needs is a mistake.
constexpr size_t kMostDescriptionBytes = 16u << 20;

std::vector<uint8_t> fileBytes(const fs::path& path) {
    const std::string bytes = readToolFile(path.string(), "resource", kMostResourceSize);
    return {bytes.begin(), bytes.end()};
}

uint32_t fileSize(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        throw HresError("cannot read " + path.string());
    // Compared before the cast, which would cut a size of 4 GB or more down to a smaller number.
    if (size > kMostResourceSize)
        throw HresError(path.string() + " is larger than 16 MB");
    return static_cast<uint32_t>(size);
}

void readLine(HresWriter& writer, const std::vector<std::string>& words, const fs::path& folder) {
    const std::string& verb = words[0];
    // count includes the verb itself.
    auto expect = [&](size_t count, const char* form) {
        if (words.size() != count)
            throw HresError(std::string("expected \"") + form + "\"");
    };
    if (verb == "group") {
        expect(2, "group <id>");
        writer.addGroup(idOf(words[1]));
    } else if (verb == "data") {
        expect(3, "data <id> <file>");
        // An absolute path in the line replaces the folder, as the path operator / does.
        writer.addResource(idOf(words[1]), fileBytes(folder / words[2]));
    } else if (verb == "bytes") {
        if (words.size() < 2)
            throw HresError("expected \"bytes <id> <hex>...\"");
        writer.addResource(idOf(words[1]), hexBytes(words));
    } else if (verb == "external") {
        expect(4, "external <id> <name> <file>");
        if (!isPlainExternalName(words[2]))
            throw HresError("the external name \"" + words[2] +
                            "\" does not stay below its folder");
        // Only the size of the file is taken; its bytes stay outside the resource file, which
        // records the name.
        writer.addExternal(idOf(words[1]), words[2], fileSize(folder / words[3]));
    } else {
        throw HresError("unknown line \"" + verb + "\"");
    }
}

}  // namespace

HresWriter readDescription(const std::string& path) {
    std::istringstream in(readToolFile(path, "description", kMostDescriptionBytes));
    const fs::path folder = fs::path(path).parent_path();
    HresWriter writer;
    std::string line;
    // Skipped lines are counted too, so that the number in a message is the line's place in the
    // text.
    for (int number = 1; std::getline(in, line); ++number) {
        // The carriage return is listed so that an empty line of a CRLF text still counts as
        // blank.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        try {
            readLine(writer, splitWords(line), folder);
        } catch (const HresError& error) {
            throw HresError(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return writer;
}

void packResourceFile(const std::string& descriptionPath, const std::string& outputPath) {
    // The whole description is read before write opens the output, so a mistake in it leaves an
    // existing file untouched.
    readDescription(descriptionPath).write(outputPath);
}
