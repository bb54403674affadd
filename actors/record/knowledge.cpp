// An actor's knowledge: script classes that each rate what they would say
// when the actor is spoken to; the best-rated one answers.
#include "actors/record/actor.h"
#include "core/random.h"
#include "objects/neighbours/script.h"
#include "script/neighbours/actors.h"

namespace {

// Knowledge classes are of the built-in object type of export entries.
constexpr int16_t kKnowledgeType = -3;
constexpr int16_t kRateMethod = 0;
constexpr int16_t kRespondMethod = 1;
constexpr int kAnswerWord = 14;
constexpr int kResponseWord = 7;
constexpr int16_t kNothingToSay = 2;

}  // namespace

// The places are reached through the record, whose packed fields take no
// references.
bool Actor::addKnowledge(int16_t entry) {
    for (int i = 0; i < kKnowledgeEntries; i++) {
        if (knowledge[i] == 0) {
            knowledge[i] = entry;
            return true;
        }
    }
    return false;
}

bool Actor::removeKnowledge(int16_t entry) {
    for (int i = 0; i < kKnowledgeEntries; i++) {
        if (knowledge[i] == entry) {
            knowledge[i] = 0;
            return true;
        }
    }
    return false;
}

void Actor::clearKnowledge() {
    for (int i = 0; i < kKnowledgeEntries; i++)
        knowledge[i] = 0;
}

// A priority above 0 plus a random 0 to 3 makes the score; ties and near
// ties fall either way.
int16_t Actor::consultKnowledge(int16_t* args) {
    ScriptArgs block;
    int best = 0;
    int16_t bestEntry = 0;
    int16_t response = 0;
    for (int place = 0; place < kKnowledgeEntries; place++) {
        const int16_t entry = knowledge[place];
        if (entry == 0)
            continue;
        for (int i = 0; i < 15; i++)
            block.word[i] = args[i];
        if (runClassMethod(static_cast<uint16_t>(entry), kKnowledgeType, 0, kRateMethod, block) !=
            kScriptFinished)
            continue;
        const int16_t answer = block.word[kAnswerWord];
        const int priority = answer >> 8;
        if (priority <= 0)
            continue;
        const int score = priority + (qzv2::rand() & 3);
        if (score > best) {
            best = score;
            bestEntry = entry;
            response = static_cast<int16_t>(answer & 0xFF);
        }
    }
    if (best == 0) {
        args[kAnswerWord] = kNothingToSay;
        return 0;
    }
    args[kResponseWord] = response;
    for (int i = 0; i < 15; i++)
        block.word[i] = args[i];
    const uint8_t result =
        runClassMethod(static_cast<uint16_t>(bestEntry), kKnowledgeType, 0, kRespondMethod, block);
    for (int i = 0; i < 15; i++)
        args[i] = block.word[i];
    return result;
}

// What the missions ask: knowledge given to and taken from an actor.
bool addKnowledge(ObjectID actor, uint16_t classNum) {
    Actor* a = actorAddress(actor);
    return a && a->addKnowledge(static_cast<int16_t>(classNum));
}
void removeKnowledge(ObjectID actor, uint16_t classNum) {
    if (Actor* a = actorAddress(actor))
        a->removeKnowledge(static_cast<int16_t>(classNum));
}
