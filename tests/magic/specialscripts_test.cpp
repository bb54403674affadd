// The special routines that hand a spell to a script: each reaches the
// import entry its number names, with the caster and the target in the
// thread's variables. Ten probe routines note which of them ran and the
// fifteen words they got.
#include <array>
#include <string>

#include "core/resources/resources.h"
#include "magic/specials.h"
#include "tests/objects/tangible.h"

namespace {

constexpr int kImports = 10;
constexpr uint32_t kWordsAt = 2;  // after the probe's number

// Probe k is export entry k + 1.
std::string probeProgram() {
    // The exports are declared in order of k, which is what gives each probe its entry number.
    std::string text;
    for (int k = 0; k < kImports; ++k)
        text += "export P" + std::to_string(k) + "\n";
    // The data segment holds the probe's number at byte 0 and fifteen two-byte words from byte 2.
    text += "data\nwhich: word 0\nwords: space 30\ncode Specials\n";
    // Each probe leaves its own number on the stack and jumps to the shared tail, which must pop
    // it before copying anything.
    for (int k = 0; k < kImports; ++k)
        text += "P" + std::to_string(k) + ":\n enter 0\n pushconst " + std::to_string(k) +
                "\n jmp note\n";
    text += "note:\n popword data[which]\n";
    // Offsets count bytes, so word w lies at 2 * w: word 14 is read from var[28] and stored at
    // data byte 30.
    for (int w = 0; w < 15; ++w)
        text += " pushword var[" + std::to_string(2 * w) + "]\n popword data[words+" +
                std::to_string(2 * w) + "]\n";
    return text + " pushconst 77\n retval\n";
}

// Runs the probe program with an import table of its own in place of the loaded one, and puts the
// old table back afterwards.
class SpecialScriptTest : public TangibleTest {
protected:
    void SetUp() override {
        TangibleTest::SetUp();
        scripts.unload();
        scripts.loadAsm(probeProgram());
        // Import word k names probe k.
        savedImports_ = resImports;
        // The block is 20 bytes, and the loop below writes all of them.
        resImports = RMemAllocPtr(2 * kImports, nullptr, "test imports");
        for (int k = 0; k < kImports; ++k)
            putLE16(static_cast<uint8_t*>(resImports) + 2 * k, uint16_t(k + 1));
        place(kRock, rock, kWorld, {1010, 1000, 0});
    }
    // The test's table is freed while resImports still points to it; the saved one is back before
    // the base class tears down.
    void TearDown() override {
        RMemFreePtr(resImports);
        resImports = savedImports_;
        TangibleTest::TearDown();
    }

    static constexpr ObjectID kRock = 9;
    // k is a byte offset into the data segment. The signed result lets -32768 be compared
    // directly.
    static int16_t noted(uint32_t k) { return int16_t(spanWord(dataSpan().from(k))); }
    static int16_t probe() { return noted(0); }
    static int16_t word(int w) { return noted(kWordsAt + 2 * uint32_t(w)); }

private:
    void* savedImports_ = nullptr;
};

TEST_F(SpecialScriptTest, EachScriptNumberRunsItsImportEntry) {
    const struct {
        uint16_t sub;
        int16_t import;
    } cases[] = {{4, 8}, {6, 5}, {8, 4}, {9, 3}, {10, 5}, {11, 9}, {12, 7}};
    // Neighbouring cases expect different probes, so a number left over from the previous run
    // cannot pass for a new one.
    for (const auto& c : cases) {
        specialRoutine(c.sub)(obj(kActor), SpellTarget::object(kRock));
        EXPECT_EQ(probe(), c.import) << c.sub;
    }
}

TEST_F(SpecialScriptTest, TheScriptGetsTheCasterAndTheTargetOfEachKind) {
    const int16_t caster = int16_t(kActor);
    const int16_t none = -32768;
    // An object location arrives as a plain location: type 1 with its coordinates, and 0 in word 3
    // instead of the rock.
    const struct {
        SpellTarget target;
        // Words 2, 3, 5, 10, 11, 12 and 13.
        std::array<int16_t, 7> words;
    } cases[] = {
        {SpellTarget::location({100, 200, 8}), {caster, 0, 0x1FFF, 1, 100, 200, 8}},
        {SpellTarget::objectLocation({30, 40, 2}, kRock), {caster, 0, 0x1FFF, 1, 30, 40, 2}},
        {SpellTarget::object(kRock), {caster, int16_t(kRock), 0x1FFF, 2, none, none, none}},
        {SpellTarget::activeItem(0x0405), {caster, 0, 0x0405, 3, none, none, none}},
        {SpellTarget(), {caster, 0, 0x1FFF, 0, none, none, none}},
    };
    for (const auto& c : cases) {
        specialRoutine(9)(obj(kActor), c.target);
        const std::array<int16_t, 7> seen = {word(2),  word(3),  word(5), word(10),
                                             word(11), word(12), word(13)};
        EXPECT_EQ(seen, c.words) << int(c.target.type);
        EXPECT_EQ(word(0), 0);
    }
    // Word 14 takes the script's answer.
    ScriptArgs args;
    // Running the script directly keeps the arguments in reach after it returns. Import 3 holds
    // export entry 4, which is probe 3, and its 77 comes back in word 14.
    buildSpellScriptArgs(obj(kActor), SpellTarget(), args);
    runScript(importEntry(3), args);
    EXPECT_EQ(args.word[14], 77);
}

}  // namespace
