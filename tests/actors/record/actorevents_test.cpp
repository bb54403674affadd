// The words an actor's script gets when he is spoken to, given an idea or
// given a thing: a probe class notes the method and words 0 to 10, and
// answers 1.
#include <array>
#include <string>

#include "tests/objects/tangible.h"

namespace {

constexpr int kWordCount = 11;
constexpr uint32_t kWordsAt = 2;  // after the method's number

std::string probeProgram() {
    std::string text =
        "export Probe\ndata\nmethod: word 0\nwords: space 22\nclass Probe\n"
        " method 136 Talk\n method 137 Gift\n method 143 none\ncode Events\n"
        "Talk:\n enter 0\n pushconst 136\n jmp note\n"
        "Gift:\n enter 0\n pushconst 137\n jmp note\n"
        "note:\n popword data[method]\n";
    for (int w = 0; w < kWordCount; ++w)
        text += " pushword var[" + std::to_string(2 * w) + "]\n popword data[words+" +
                std::to_string(2 * w) + "]\n";
    return text + " pushone\n retval\n";
}

class ActorEventTest : public TangibleTest {
protected:
    static constexpr ObjectID kGiver = 9, kGift = 10, kIdea = 11;
    static constexpr int16_t kIdeaTopic = 4;

    void SetUp() override {
        TangibleTest::SetUp();
        scripts.unload();
        scripts.loadAsm(probeProgram());
        obj(kActor)->script = 1;
        asActor(obj(kActor))->effStats.vitality = 10;  // a dead actor takes what comes
        place(kGiver, rock, kWorld, {1010, 1000, 0});
        place(kGift, rock, kWorld, {1020, 1000, 0});
        // An idea the actor may be told about.
        ProtoObj* idea = replaceProto<MentalObjectProto<0x200>>(document);
        idea->lockType = kIdeaTopic;
        place(kIdea, document, kGiver, {0, 0, 0});
    }

    static int16_t noted(int k) { return int16_t(spanWord(dataSpan().from(uint32_t(k)))); }
    static std::array<int16_t, 5> seen() {
        // The method, then words 0, 2, 3 and 4 and 10.
        return {noted(0), noted(kWordsAt + 0), noted(kWordsAt + 4), noted(kWordsAt + 6),
                noted(kWordsAt + 8)};
    }
    static int16_t value() { return noted(kWordsAt + 20); }
    static int16_t id(ObjectID o) { return int16_t(o); }
};

// Spoken to, the actor gets no direct or indirect object; an idea or a gift
// comes as the direct object, the actor himself as the indirect one.
TEST_F(ActorEventTest, TheTalkAndGiftMethodsGetTheItemAsDirectAndTheActorAsIndirectObject) {
    auto* actorProto = static_cast<ActorProto*>(proto(kActor));
    actorProto->useActor(kActor, kGiver);
    EXPECT_EQ(seen(), (std::array<int16_t, 5>{136, id(kActor), id(kGiver), 0, 0}));
    EXPECT_EQ(value(), 3);

    EXPECT_TRUE(actorProto->acceptDropAction(kActor, kGiver, kIdea, 1));
    EXPECT_EQ(seen(), (std::array<int16_t, 5>{136, id(kActor), id(kGiver), id(kIdea), id(kActor)}));
    EXPECT_EQ(value(), kIdeaTopic + 3);

    EXPECT_TRUE(actorProto->acceptDropAction(kActor, kGiver, kGift, 1));
    EXPECT_EQ(seen(), (std::array<int16_t, 5>{137, id(kActor), id(kGiver), id(kGift), id(kActor)}));
    EXPECT_EQ(value(), 1);
}

}  // namespace
