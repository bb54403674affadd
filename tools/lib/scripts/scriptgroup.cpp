/*
 * Carries a script program to and from the script group of a resource file. Writing adds the
 * segments in vector order and reading walks the entries by index, so a segment's position, which
 * serves as its number, comes from the directory order. Reading turns a GameError or EngineError
 * into a ScriptToolError that starts with the path.
 */
#include "tools/lib/scripts/scriptgroup.h"

#include <memory>

#include "core/errors/errors.h"

// Segment 42 gets S042. Just the last three digits count, so 1002 gives S002, as 2 does.
RES_ID defaultSegmentId(size_t n) {
    return MAKE_ID('S', static_cast<char>('0' + n / 100 % 10), static_cast<char>('0' + n / 10 % 10),
                   static_cast<char>('0' + n % 10));
}

void addScriptGroup(HresWriter& writer, const ScriptProgram& program) {
    writer.addGroup(kScriptGroupId);
    for (const ScriptSegment& segment : program)
        writer.addResource(segment.id, segment.bytes);
}

ScriptProgram readScriptGroup(const std::string& path) {
    try {
        ResourceFile file(path.c_str(), nullptr, "script tool");
        if (!file.valid())
            throw ScriptToolError(path + ": not a resource file");
        std::unique_ptr<ResourceContext> group(file.openGroup(kScriptGroupId, "script tool"));
        ScriptProgram program;
        for (int16_t i = 0; i < group->entryCount(); ++i) {
            const ResourceEntry entry = group->entry(i);
            if (entry.external)
                throw ScriptToolError(path + ": a script segment is an external file");
            ScriptSegment segment{entry.id, std::vector<uint8_t>(entry.size)};
            // An empty segment is kept, since leaving it out would renumber those after it.
            if (entry.size > 0)
                file.readAt(entry.offset, segment.bytes.data(), entry.size);
            program.push_back(std::move(segment));
        }
        file.close();
        return program;
    } catch (const GameError& error) {
        throw ScriptToolError(path + ": " + error.detail + ": " + error.text);
    } catch (const EngineError&) {
        throw ScriptToolError(path + ": no script group VASK");
    }
}
