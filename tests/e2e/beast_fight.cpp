/*
 * Builds a game folder whose sound file holds one sound that is not silence, the beast's cry, and
 * finds the times of sound in a recorded WAV. The constructor writes the samples and their list,
 * then runs the packer on them.
 */
#include "tests/e2e/beast_fight.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

FightDir::FightDir() {
    std::string ini = read("QZV2.INI");
    // The heading must be in the file: replace throws if find returns npos.
    ini.replace(ini.find("[Sound]\n"), 8, "[Sound]\nMusic=0\nLoops=0\nVoice=0\n");
    write("QZV2.INI", ini);
    write("quiet.raw", std::string(200, '\0'));
    std::string cry;
    for (int i = 0; i < 4410; ++i) {
        // The sign flips every 25 samples and no sample is zero, which is what heardAt looks for.
        const int16_t v = (i / 25) % 2 ? 8000 : -8000;
        cry += char(v & 0xFF);
        cry += char((v >> 8) & 0xFF);
    }
    write("cry.raw", cry);
    write("QZVSOUND.txt",
          "group LOUD\ndata CLK\\x01 quiet.raw\ndata CLK\\x02 quiet.raw\n"
          "data GNT\\x01 cry.raw\n");
    const std::string pack = std::string(QZV2_HRESPACK) + " " + (path() / "QZVSOUND.txt").string() +
                             " " + (path() / "QZVSOUND.HRS").string();
    packed = std::system(pack.c_str()) == 0;
}

std::vector<int> heardAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> times;
    const size_t data = wav.find("data");
    // A file that can't be opened also ends here, with an empty list.
    if (data == std::string::npos)
        return times;
    constexpr int kFrameRate = 22050;
    int last = -1000;
    for (size_t at = data + 8, frame = 0; at + 4 <= wav.size(); at += 4, ++frame) {
        const auto left = int16_t(uint8_t(wav[at]) | uint8_t(wav[at + 1]) << 8);
        const int ms = int(frame * 1000 / kFrameRate);
        // Only a listed time moves `last`, so a sound from 1000 to 1200 ms gives 1000 and 1100.
        if (left != 0 && ms - last >= 100)
            times.push_back(last = ms);
    }
    return times;
}
