// The fourteen effect kinds of the spell display and the particles' step.
// Each kind is a particle count and six rules; the rules are small functions
// over the particle, which reaches its spell's target, display prototype and
// phase through its spell.
#include "magic/speldraw.h"

#include <cstdlib>

#include "core/random.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "magic/speldefs.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"
#include "world/neighbours/magic.h"
#include "world/view/mapview.h"

namespace {

// Builds the table of spell effect kinds and steps each particle through the rules of its spell's
// current phase. An initialiser gives a particle its start, velocity and lifetime; from then on
// update ages it, asks the status rule whether it shows, and only then asks for sprite, size and
// next location. Rules keep no state of their own: they work from the particle's index and age, so
// the initialiser, location and status rules of a phase must agree on how the index is split into
// pairs, lanes or waves. The terrain tests decide whether a step hits something, and the plain
// functions at the end give the map view its access to a particle.
constexpr TilePoint kZero = {0, 0, 0};
constexpr TilePoint kUnit = {1, 1, 0};

// Offsets of the rings and the square, in u and v.
constexpr TilePoint smallRingOffsets[8] = {{2, 0, 0},  {1, 1, 0},   {0, 2, 0},  {-1, 2, 0},
                                           {-2, 0, 0}, {-1, -1, 0}, {0, -2, 0}, {1, -1, 0}};
// Only the direction of an entry counts, because initBurst rescales each one to the same reach.
// The entries go once round the circle, so consecutive indices are neighbours on the ring.
constexpr TilePoint ringOffsets[24] = {
    {4, 0, 0},  {4, 1, 0},   {3, 2, 0},   {3, 3, 0},   {2, 3, 0},   {1, 4, 0},
    {0, 4, 0},  {-1, 4, 0},  {-2, 3, 0},  {-3, 3, 0},  {-3, 2, 0},  {-4, 1, 0},
    {-4, 0, 0}, {-4, -1, 0}, {-3, -2, 0}, {-3, -3, 0}, {-2, -3, 0}, {-1, -4, 0},
    {0, -4, 0}, {1, -4, 0},  {2, -3, 0},  {3, -3, 0},  {3, -2, 0},  {4, -1, 0}};
// The border of a square reaching 4 from its centre, in order round it. Unlike the ring's entries,
// these keep their differing lengths when initBurst scales them, which is what keeps the corners.
constexpr TilePoint squareOffsets[32] = {
    {4, 0, 0},   {4, 1, 0},   {4, 2, 0},   {4, 3, 0},   {4, 4, 0},   {3, 4, 0},   {2, 4, 0},
    {1, 4, 0},   {0, 4, 0},   {-1, 4, 0},  {-2, 4, 0},  {-3, 4, 0},  {-4, 4, 0},  {-4, 3, 0},
    {-4, 2, 0},  {-4, 1, 0},  {-4, 0, 0},  {-4, -1, 0}, {-4, -2, 0}, {-4, -3, 0}, {-4, -4, 0},
    {-3, -4, 0}, {-2, -4, 0}, {-1, -4, 0}, {0, -4, 0},  {1, -4, 0},  {2, -4, 0},  {3, -4, 0},
    {4, -4, 0},  {4, -3, 0},  {4, -2, 0},  {4, -1, 0}};

// Terrain that stops a particle outright, and terrain over which its
// height against the ground decides.
constexpr int32_t kParticleBlockers = 0x80078;
constexpr int32_t kParticleFloors = 0x20687;

int16_t mag(const TilePoint& v) {
    return quickMagnitude(v);
}

TilePoint targetOf(const EffectParticle& p) {
    return p.spell->target.getPoint();
}

// The particle's lifetime: the spell's when it has one, else n.
uint16_t spellLife(const EffectParticle& p, uint16_t n) {
    return p.spell->lifetime != 0 ? uint16_t(p.spell->lifetime) : n;
}

// Sprite x of a range of the spell's sprites, counted round the range.
int32_t spriteOfRange(int32_t first, uint8_t count, int32_t x) {
    // The zero test also guards the remainder against division by zero. With first 10 and count 4,
    // x = 6 gives sprite 12.
    return count == 0 ? first : first + x % count;
}
int32_t firstRangeSprite(const EffectParticle& p, int32_t x) {
    return spriteOfRange(p.spell->dProto->firstSprite, p.spell->dProto->firstSpriteCount, x);
}
int32_t secondRangeSprite(const EffectParticle& p, int32_t x) {
    return spriteOfRange(p.spell->dProto->secondSprite, p.spell->dProto->secondSpriteCount, x);
}

// The vector's ground part scaled to n of its length.
TilePoint groundScaled(const TilePoint& v, int32_t n, int32_t m) {
    // The product is formed in 32 bits and divided last, so precision is lost only once. m must
    // not be zero; spreadOf makes sure of that for the side vectors passed here.
    return {int16_t(v.u * n / m), int16_t(v.v * n / m), 0};
}

// A draw for z (always 0), then v and u, each -1, 0 or 1.
TilePoint jitter() {
    TilePoint r;
    // The remainder is 0 whatever is drawn, but the call still advances the generator, so removing
    // it would change the numbers that v and u receive.
    r.z = int16_t(qzv2::rand() % 1);
    r.v = int16_t(qzv2::rand() % 3 - 1);
    r.u = int16_t(qzv2::rand() % 3 - 1);
    return r;
}

// The forward vector of a spray, fan or line, `length` long on the ground,
// and its side vector.
struct Spread {
    TilePoint forward, side;
    int16_t sideMag;
};

// Measures from p.origin, so an initialiser must set the origin before calling this. The ground
// part is scaled to the length while the height difference stays whole. If mag gives 100 for a
// target at (100, 0, 0), forward is (192, 0, 0) for length 192 and side is (0, 192, 0), a quarter
// turn from it.
Spread spreadOf(const EffectParticle& p, int32_t length) {
    TilePoint d = targetOf(p) - p.origin;
    // A target on the origin has no direction and would make m zero, so the diagonal stands in.
    if (mag(d) == 0)
        d = kUnit;
    const int32_t m = mag(d);
    Spread s;
    s.forward = {int16_t(d.u * length / m), int16_t(d.v * length / m), d.z};
    s.side = {int16_t(-s.forward.v), s.forward.u, 0};
    // A target straight above or below leaves forward with no ground part, and so no side either;
    // callers divide by sideMag, so a substitute is needed here too.
    if (mag(s.side) == 0)
        s.side = kUnit;
    s.sideMag = mag(s.side);
    return s;
}

// Initialisers. Each also clears the unused vector.
void initNone(EffectParticle& p) {
    // Lifetime and location can stay as they are, since finishedAtOnce ends the particle at its
    // first step, before a location or size rule runs.
    p.velocity = p.auxVector = kZero;
}

// The velocity stays zero because the aura does not travel by itself: onTarget puts it back on the
// target's current point at each step, so it follows a moving target.
void initAura(EffectParticle& p) {
    p.auxVector = kZero;
    p.lifetime = spellLife(p, 20);
    p.location = targetOf(p);
    p.velocity = kZero;
}

void initOffsetAura(EffectParticle& p) {
    p.auxVector = kZero;
    p.lifetime = spellLife(p, 20);
    // This point holds only until the first step, when offsetFromTarget places the particle 8 back
    // in u and v.
    p.location = targetOf(p) - kUnit;
    p.velocity = kZero;
}

// Needs the location already set to the starting point. The flight goes at about 20 a step
// whatever lifetime the spell has: a magnitude of 100 gives 6 steps, each a sixth of the way. The
// added 1 keeps the divisor above zero when start and target coincide.
void initMissile(EffectParticle& p) {
    p.auxVector = kZero;
    p.origin = p.location;
    const TilePoint d = targetOf(p) - p.origin;
    p.lifetime = uint16_t(mag(d) / 20 + 1);
    p.velocity = d / int16_t(p.lifetime);
}

// Even particles fly from start to target and odd ones the opposite way, at about 10 a step.
// Indices 2k and 2k + 1 form a pair that sets out together.
void initPairs(EffectParticle& p) {
    p.auxVector = kZero;
    const TilePoint start = p.location, target = targetOf(p);
    const bool even = p.index % 2 == 0;
    p.origin = even ? start : target;
    const TilePoint d = (even ? target : start) - p.origin;
    p.lifetime = uint16_t(mag(d) / 10 + 1);
    p.velocity = d / int16_t(p.lifetime);
    // The pair's waiting time is added only after the velocity is worked out; added earlier, it
    // would make later pairs slower and not just later.
    p.lifetime = uint16_t(p.lifetime + p.index / 2);
    p.location = p.origin;
}

void initSpray(EffectParticle& p) {
    p.auxVector = kZero;
    p.age = 0;
    p.lifetime = spellLife(p, 7);
    p.origin = p.location;
    const Spread s = spreadOf(p, 192);
    // Gives three lanes: index % 3 of 0, 1 and 2 yields -5, 0 and 5 after integer division.
    // randomLaneSprite relies on the same split to know the middle lane.
    const int32_t side = ((p.index % 3) * 32 - 32) / 6;
    p.origin = p.origin + groundScaled(s.side, side, s.sideMag);
    p.velocity = s.forward / int16_t(p.lifetime) + jitter();
    p.location = p.origin;
}

// The fans: `Wave` particles a wave, spread `Step` apart across the cone,
// each living `Life` steps.
template <int Wave, int Step, uint16_t Life>
void initFan(EffectParticle& p) {
    p.auxVector = kZero;
    p.age = 0;
    p.lifetime = Life;
    p.origin = p.location;
    const Spread s = spreadOf(p, 128);
    // Centres the wave on the forward line. With Wave 9 and Step 8 the places run from -32 to 32;
    // with 17 and 16, from -128 to 128.
    const int32_t side = (p.index % Wave) * Step - (Wave / 2) * Step;
    const TilePoint end = p.origin + s.forward + groundScaled(s.side, side, s.sideMag);
    p.velocity = (end - p.origin) / int16_t(p.lifetime) + jitter();
}

void initLine(EffectParticle& p) {
    p.auxVector = kZero;
    p.age = 0;
    p.lifetime = spellLife(p, 20);
    p.origin = p.location;
    const Spread s = spreadOf(p, 192);
    const int32_t life = p.lifetime;
    // Spreads the particles along the line by index: with a lifetime of 20, particle 10 sits
    // halfway, 96 out on the ground. The lifetime doubles as the number of places, and the line
    // rule drops indices beyond it.
    p.origin = p.origin + TilePoint{int16_t(s.forward.u * p.index / life),
                                    int16_t(s.forward.v * p.index / life),
                                    int16_t(s.forward.z * p.index / life)};
    // Not a motion: flicker takes each component as the widest swing to either side of the origin,
    // so the particle trembles across the line.
    p.velocity = groundScaled(s.side, 8, s.sideMag);
    p.location = p.origin;
}

void initSmallRing(EffectParticle& p) {
    p.auxVector = kZero;
    p.lifetime = spellLife(p, 20);
    const TilePoint o = smallRingOffsets[p.index % 8];
    // Here the velocity holds a fixed offset from the target, which aroundTarget adds to the
    // target's point at each step. An entry (2, 0) becomes (21, 0), and (1, 1) becomes (10, 10).
    p.velocity = groundScaled(o, 32, 3);
    p.location = targetOf(p) + p.velocity;
}

// The bursts: each particle heads out from the phase's start to its place,
// `reach` along its offset, in a lifetime that grows with `slowness`.
void initBurst(EffectParticle& p, TilePoint o, bool square, int slowness) {
    p.auxVector = kZero;
    p.age = 0;
    p.origin = p.location;
    // Both divisions below are by this magnitude, so it must not be zero.
    if (mag(o) == 0)
        o = kUnit;
    // A ring's places lie 48 out; a square's lie on its border, farther
    // out at its corners.
    const int32_t reach = square ? mag(o) * 48 / 4 : 48;
    // For a square the magnitude cancels out: reach is 12 times mag(o), so (4, 0) ends at (48, 0)
    // and the corner (4, 4) at (48, 48). For a ring, reach stays 48 in each direction.
    const TilePoint end =
        p.origin + TilePoint{int16_t(o.u * reach / mag(o)), int16_t(o.v * reach / mag(o)), o.z};
    const TilePoint d = end - p.location;
    // For a distance of 48, slowness 1 gives 5 steps and slowness 2 gives 10, so the slower burst
    // covers the same ground at about half the pace.
    p.lifetime = uint16_t(mag(d) * slowness / 10 + 1);
    p.velocity = d / int16_t(p.lifetime);
    p.velocity.z = 0;
}

// The ring has 24 places, matching the node count of the phases that use this; the remainder keeps
// the table access in range for higher indices.
template <int Slowness>
void initRingBurst(EffectParticle& p) {
    initBurst(p, ringOffsets[p.index % 24], false, Slowness);
}

void initSquareBurst(EffectParticle& p) {
    initBurst(p, squareOffsets[p.index % 32], true, 1);
}

// Location rules.
TilePoint onTarget(EffectParticle& p) {
    // update refreshes targetPoint before it calls the rules, so this is the target's place at the
    // current step.
    return p.targetPoint;
}
TilePoint offsetFromTarget(EffectParticle& p) {
    return p.targetPoint - TilePoint{8, 8, 0};
}
TilePoint aroundTarget(EffectParticle& p) {
    return targetOf(p) + p.velocity;
}
TilePoint move(EffectParticle& p) {
    return p.location + p.velocity;
}
// Uses the same test as the pairs status rule, so a particle begins to move on the very step it
// first shows.
TilePoint moveAfterPairs(EffectParticle& p) {
    return p.age < p.index / 2 ? p.location : p.location + p.velocity;
}
// The waiting test mirrors the one in waves. Wave 0 moves from age 1, wave 1 from age 2 and so on;
// Wave must be the same number in both rules.
template <int Wave>
TilePoint moveAfterWave(EffectParticle& p) {
    return p.index / Wave >= p.age ? p.location : p.location + p.velocity;
}
// Offsets are taken from the origin and not from the last location, so the trembling never drifts
// away. A component of 8 gives -8 to 8; a component of 0 gives a modulus of 1, hence 0, and still
// uses up a draw.
TilePoint flicker(EffectParticle& p) {
    auto around = [](int16_t w) {
        const int32_t a = std::abs(w);
        return int16_t(qzv2::rand() % (2 * a + 1) - a);
    };
    TilePoint j;
    j.z = around(p.velocity.z);
    j.v = around(p.velocity.v);
    j.u = around(p.velocity.u);
    return p.origin + j;
}

// Sprite rules.
int32_t randomFirstSprite(const EffectParticle& p) {
    return firstRangeSprite(p, qzv2::rand());
}
int32_t firstSpriteByAge(const EffectParticle& p) {
    return firstRangeSprite(p, p.age);
}
// Both particles of a pair have the same index / 2, so they show the same sprite.
int32_t firstSpriteByHalfIndex(const EffectParticle& p) {
    return firstRangeSprite(p, p.index / 2);
}
// The first range in the spell's first phase, the second in later ones.
int32_t phaseSpriteByAge(const EffectParticle& p) {
    return p.spell->phase == 0 ? firstRangeSprite(p, p.age) : secondRangeSprite(p, p.age);
}
int32_t randomPhaseSprite(const EffectParticle& p) {
    return p.spell->phase == 0 ? firstRangeSprite(p, qzv2::rand())
                               : secondRangeSprite(p, qzv2::rand());
}
// The first range for the middle lane, the second for the outer two.
int32_t randomLaneSprite(const EffectParticle& p) {
    return p.index % 3 == 1 ? firstRangeSprite(p, qzv2::rand())
                            : secondRangeSprite(p, qzv2::rand());
}
// The first range for the first wave, the second for the later ones.
template <int Wave>
int32_t randomWaveSprite(const EffectParticle& p) {
    return p.index / Wave == 0 ? firstRangeSprite(p, qzv2::rand())
                               : secondRangeSprite(p, qzv2::rand());
}

// Status rules.
uint32_t finishedAtOnce(const EffectParticle&) {
    return particleFinished;
}
// The comparison is strict, so a particle starting at age 0 is drawn for ages 1 to lifetime and
// finishes on the step after.
uint32_t life(const EffectParticle& p) {
    return p.age > p.lifetime ? particleFinished : 0;
}
uint32_t pairs(const EffectParticle& p) {
    if (p.age < p.index / 2)
        return particleHidden;
    // The lifetime already includes the wait. For index 4 and a flight of 11 steps it is 13:
    // hidden at age 1, moving at ages 2 to 12, finished at 13.
    return p.age >= p.lifetime ? particleFinished : 0;
}
// Each wave starts one step after the one before and lives equally long. For index 18 in waves of
// 9, d is 2: with a lifetime of 5 it is hidden at ages 1 and 2, moves at 3 to 7 and finishes at 8.
// The subtraction is done in int, so an age below d gives a negative number and does not wrap.
template <int Wave>
uint32_t waves(const EffectParticle& p) {
    const int32_t d = p.index / Wave;
    if (p.age - d > p.lifetime)
        return particleFinished;
    return d >= p.age ? particleHidden : 0;
}
uint32_t line(const EffectParticle& p) {
    // The index test removes particles placed past the line's end: with a lifetime of 10, index 10
    // stands at the far end and 11 to 19 finish at their first step.
    return p.index > p.lifetime || p.age > p.lifetime ? particleFinished : 0;
}

// Size rules.
uint8_t growing(const EffectParticle& p) {
    const int32_t over = p.age - p.lifetime;
    if (over <= 0)
        return 8;
    return over <= 8 ? uint8_t(over * 8) : 0;
}
uint8_t one(const EffectParticle&) {
    return 1;
}
uint8_t zero(const EffectParticle&) {
    return 0;
}

// The count and the rule pointers have no defaults in the struct, so each must be given here. One
// size rule serves both height and half-width. A count above kSpellNodes would make the saved-game
// reader reject the spell.
std::unique_ptr<EffectDisplayPrototype> phase(int16_t count,
                                              EffectDisplayPrototype::Initialiser init,
                                              EffectDisplayPrototype::LocationRule location,
                                              EffectDisplayPrototype::SpriteRule sprite,
                                              EffectDisplayPrototype::StatusRule status,
                                              EffectDisplayPrototype::SizeRule size) {
    auto proto = std::make_unique<EffectDisplayPrototype>();
    proto->nodeCount = count;
    proto->init = init;
    proto->location = location;
    proto->sprite = sprite;
    proto->status = status;
    proto->height = proto->halfWidth = size;
    return proto;
}

// Five kinds start this way. Each gets an object of its own, because a kind owns its prototype and
// may have a different second phase chained to it.
std::unique_ptr<EffectDisplayPrototype> missile() {
    return phase(1, initMissile, move, randomFirstSprite, life, one);
}

bool blockedAt(const EffectParticle& p, const TilePoint& n) {
    const GameObject* world =
        p.spell->world == Nothing ? nullptr : GameObject::objectAddress(p.spell->world);
    // A spell without a world gets map -1, for which particleGroundHeight answers 0.
    const int16_t mapNum = world ? static_cast<const GameWorld*>(world)->mapNum : -1;
    return particleBlocked(mapNum, n, p.halfWidth, p.height);
}

}  // namespace

// Unlinks the chain one phase at a time. Each phase has handed on its successor before it is
// destroyed, so destructors do not nest along the chain.
EffectDisplayPrototype::~EffectDisplayPrototype() {
    while (next)
        next = std::move(next->next);
}

void buildEffectDisplayPrototypes() {
    std::unique_ptr<EffectDisplayPrototype> kinds[kEffectDisplayKindCount];
    kinds[kindFlash] = phase(1, initNone, onTarget, randomFirstSprite, finishedAtOnce, growing);
    kinds[kindAura] = phase(1, initAura, onTarget, phaseSpriteByAge, life, growing);
    kinds[kindMissile] = missile();
    kinds[kindPairs] = phase(12, initPairs, moveAfterPairs, firstSpriteByHalfIndex, pairs, one);
    // The wave size must be the same in the location, status and any wave sprite rule of a phase.
    // Here 36 particles make four waves of 9; the fan's 24 make 9, 9 and 6, and the wide fan's 24
    // make 17 and 7.
    kinds[kindSpray] = phase(36, initSpray, moveAfterWave<9>, randomLaneSprite, waves<9>, one);
    kinds[kindFan] =
        phase(24, initFan<9, 8, 5>, moveAfterWave<9>, randomWaveSprite<9>, waves<9>, zero);
    kinds[kindBall] = missile();
    kinds[kindSquare] = missile();
    kinds[kindWideFan] =
        phase(24, initFan<17, 16, 7>, moveAfterWave<17>, randomWaveSprite<17>, waves<17>, zero);
    kinds[kindLargeBall] = missile();
    kinds[kindMissileAura] = missile();
    kinds[kindOffsetAura] =
        phase(1, initOffsetAura, offsetFromTarget, phaseSpriteByAge, life, growing);
    kinds[kindLine] = phase(20, initLine, flicker, randomFirstSprite, line, one);
    kinds[kindRing] = phase(8, initSmallRing, aroundTarget, firstSpriteByAge, life, one);
    // The list numbers its entries in the order they come, which is the kinds'.
    EffectDisplayPrototypeList& list = effectDisplayPrototypes;
    for (std::unique_ptr<EffectDisplayPrototype>& kind : kinds)
        list.add(std::move(kind));
    // Second phases come after the loop because append finds the first phase by its kind number,
    // which must already be in the list.
    list.append(phase(24, initRingBurst<1>, move, randomPhaseSprite, life, growing), kindBall);
    list.append(phase(32, initSquareBurst, move, randomPhaseSprite, life, one), kindSquare);
    list.append(phase(24, initRingBurst<2>, move, randomPhaseSprite, life, growing), kindLargeBall);
    list.append(phase(1, initOffsetAura, offsetFromTarget, phaseSpriteByAge, life, growing),
                kindMissileAura);
}

void EffectParticle::update(int16_t ticks) {
    timeAccumulator += ticks;
    if (timeAccumulator <= 1)
        return;
    // Surplus ticks are dropped, not carried over: one call with 10 ticks makes a single step,
    // just as two calls with 1 tick do.
    timeAccumulator = 0;
    stepCount++;
    targetPoint = spell->target.getPoint();
    // Ageing comes before the rules, so a particle that starts at age 0 is first judged at age 1;
    // the waiting tests of pairs and waves count on this.
    age++;
    const EffectDisplayPrototype& kind = *spell->effect;
    // Replaces the previous step's flags, which is how a hidden particle comes into view once its
    // wait is over.
    flags = kind.status(*this);
    if (flags & (particleHidden | particleFinished))
        return;
    sprite = uint32_t(kind.sprite(*this)) & 0xFFFF;
    // Both sizes must be set before blockedAt, which reads them from the particle.
    height = kind.height(*this);
    halfWidth = kind.halfWidth(*this);
    const TilePoint n = kind.location(*this);
    if (blockedAt(*this, n)) {
        switch (spell->dProto->hitAction) {
            case SpellDisplayPrototype::hitBounce:
                velocity = kZero - velocity;
                flags |= particleFinished;
                break;
            case SpellDisplayPrototype::hitFinish:
                flags |= particleFinished;
                break;
            case SpellDisplayPrototype::hitStop:
                // The particle still takes the blocked point below, then rests there under the
                // move rules until its status rule ends it.
                velocity = kZero;
                break;
            default:
                break;
        }
    }
    location = n;
    tileToScreenCoords(n, screenPoint);
}

bool particleBlocked(int16_t mapNum, const TilePoint& p, int16_t halfWidth, int16_t height) {
    const int32_t m = squareTerrain(mapNum, p, halfWidth, height);
    if (m & kParticleBlockers)
        return true;
    // The comparison is strict, so a particle exactly at ground level passes. Over no surface at
    // all the ground counts as 0: a point at z = -3 is blocked, one at z = 0 is not.
    if ((m & kParticleFloors) || p.z <= 0)
        return particleGroundHeight(mapNum, p, height) > p.z;
    return false;
}

// Takes the highest surface no higher than the particle's top; failing that, the lowest one above
// it; failing that, 0. With surfaces at 0, 40 and 100, a particle at z = 35 of height 8 reaches up
// to 43 and gets 40, which particleBlocked then finds above 35.
int16_t particleGroundHeight(int16_t mapNum, const TilePoint& p, int16_t height) {
    if (!mapList || mapNum < 0 || mapNum >= worldCount)
        return 0;
    MapInfo& map = mapList[mapNum];
    const int16_t metaU = int16_t(p.u >> kMetaTileShift), metaV = int16_t(p.v >> kMetaTileShift);
    MetaTile* meta = map.lookupMeta({metaU, metaV});
    if (!meta)
        return 0;
    // The mask keeps the tile's position within its platform and works only while platformWidth is
    // a power of two.
    const TileCoords cell = {int16_t((p.u >> kTileShift) & (platformWidth - 1)),
                             int16_t((p.v >> kTileShift) & (platformWidth - 1))};
    const TileCoords origin = {int16_t(metaU * platformWidth), int16_t(metaV * platformWidth)};
    const TileCoords inside = {int16_t(p.u & 15), int16_t(p.v & 15)};
    int32_t below = -100, above = 32767;
    bool foundBelow = false, foundAbove = false;
    for (int16_t layer = 0; layer < maxPlatforms; layer++) {
        Platform* platform = meta->fetchPlatform(mapNum, layer);
        if (!platform || !(platform->flags & Platform::kDrawable))
            continue;
        TileSurface surface{};
        const TileInfo* info = platform->fetchTileRecord(mapNum, cell, origin, surface);
        if (!info)
            continue;
        const int32_t terrain = pointTerrain(info, p);
        if (terrain & terrainNotGround)
            continue;
        int32_t s = surface.height;
        // Raised blocks are tested first, so terrain marked both raised and sunken counts as
        // raised. Other ground follows the slope between the tile's corners.
        if (terrain & kParticleBlockers)
            s += info->terrainHeight;
        else if (terrain & terrainSunken)
            s -= info->terrainHeight;
        else
            s += interpolatedTileHeight(inside, info->cornerHeight);
        if (s <= p.z + height && s >= below) {
            below = s;
            foundBelow = true;
        } else if (!foundBelow && s <= above) {
            above = s;
            foundAbove = true;
        }
    }
    return int16_t(foundBelow ? below : foundAbove ? above : 0);
}

// What the map view reads and sets of a particle.
uint16_t particleFlags(const EffectParticle* particle) {
    return uint16_t(particle->flags);
}
TilePoint particleLocation(const EffectParticle* particle) {
    return particle->location;
}
Point16 particleScreenPoint(const EffectParticle* particle) {
    return particle->screenPoint;
}
void setParticleScreenPoint(EffectParticle* particle, Point16 point) {
    particle->screenPoint = point;
}
void markParticleOffScreen(EffectParticle* particle) {
    particle->drawRect.width = particle->drawRect.height = -1;
}
int16_t particleSprite(const EffectParticle* particle) {
    return int16_t(particle->sprite);
}
void particleColorMap(const EffectParticle* particle, uint8_t* table) {
    particle->spell->dProto->getColorMap(table, *particle);
}
void updateParticle(EffectParticle* particle, int16_t ticks) {
    particle->update(ticks);
}
