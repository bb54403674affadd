/*
 * Wraps a caller's body in fixed assembly text, assembles that and writes it as a resource file.
 * The exports stand in the order the header's constants count, from 1: Things, Main,
 * MissionMembers.
 */
#include "tests/support/script/builtin_program.h"

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/scripts/scriptasm.h"

std::string builtinProgramText(const std::string& body) {
    std::string text =
        "export Things\n"
        "export Main\n"
        "export MissionMembers\n"
        "class Things\n"
        "    method 143 none\n";
    // Runs from method 144 for built-in 0 to method 255 for built-in 111.
    for (int k = 0; k < 112; ++k) {
        text += "    method " + std::to_string(kMemberMethodBase + k) + " builtin " +
                std::to_string(k) + "\n";
    }
    // The strings follow the order of BuiltinString, so one added here needs its enumerator at the
    // same place.
    text +=
        "class MissionMembers\n"
        "    method 0 builtin 0\n"
        "    method 1 builtin 1\n"
        "    method 2 builtin 2\n"
        "code Code\n"
        "    string hello \"hello %d and %x%%\"\n"
        "    string named \"%n!\"\n"
        "    string traveller \"TRV\"\n"
        "    string letters \"B5\"\n"
        "    string letterOnly \"A\"\n"
        "    string sound \"NOSUCHSOUND\"\n"
        "Main:\n"
        "    enter 0\n";
    return text + body + "    retval\n";
}

std::string pushWords(std::initializer_list<int> words) {
    std::string text;
    // Goes last to first: {1, 2} gives pushconst 2, then pushconst 1.
    for (auto it = std::rbegin(words); it != std::rend(words); ++it)
        text += "    pushconst " + std::to_string(*it) + "\n";
    return text;
}

void writeBuiltinProgram(const std::string& body, const char* path) {
    HresWriter writer;
    addScriptGroup(writer, assembleScript(builtinProgramText(body), "builtins"));
    writer.write(path);
}
