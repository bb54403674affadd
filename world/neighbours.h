// What the world map uses of the subsystems above it. Those subsystems
// provide these; what the world shares with the game objects is in
// objects/neighbours.h.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"
#include "world/sprites/appearance.h"
#include "world/sprites/sprite.h"

// Game screens: builds the auto map's place markers, once the maps are loaded.
void initMapMarkers();

// Actors: the damage types an actor ignores now, bit n for type n.
uint16_t actorImmunity(const GameObject* actor);
// Game screens: copies the back buffer to the screen and updates the whole
// window area.
void refreshFullScreen();
// Game screens: redraws every control of the control panel.
void updateAllUserControls();

// Audio: the resource id of a sound name (four letters, or three letters, a
// colon and a number), 0 when it does not parse.
uint32_t parseSoundID(const char* name);
// Audio: plays a sound resource at a place of a map, attenuated by its
// distance from the view centre.
void playSoundAt(uint32_t soundId, const Location& where);
// Actors: moves the centre actor and the player actors banded with him to a
// place, in another world too.
void transportCenterBand(const Location& loc);

// Audio: tells the music selection whether it is day (nonzero) or night.
void setMusicDaylight(int16_t day);
// Audio: tells the music selection which map is shown.
void setMusicMapFlag(int16_t mapNum);
// Audio: the ambient loop of the nearest ambient metatile or script source
// around the centre actor.
void updateAmbientSound();
// Audio: starts and times the speech lines and draws their text into the
// map view.
void updateSpeech();
// Audio: stops the music and the ambient loops while the screen is paused or
// handed to a video, and starts them again afterwards.
void stopAudioForVideo();
void restoreAudioAfterVideo();

// Actors: an actor's appearance as the display holds it: given one (its
// first bank requested) when it has none, given back when it leaves the
// view; and its idle animation, advanced by the elapsed ticks.
void holdActorAppearance(GameObject* actor);
void releaseActorAppearance(GameObject* actor);
void updateActorAppearance(GameObject* actor, int16_t ticks);
// Actors: what the drawing of an actor reads and keeps in its record: its
// appearance (null when it has none), facing (0 to 7), animation and frame,
// the pose last drawn, the flag that holds its animation while the bank of
// its next pose loads, the bubble frame while it is under water, and the
// colour table of its scheme. The records lie packed at odd addresses, so
// their fields are read and written by value.
ActorAppearance* actorAppearance(const GameObject* actor);
uint8_t actorFacing(const GameObject* actor);
int16_t actorAnimation(const GameObject* actor);
int16_t actorPose(const GameObject* actor);
ActorPose actorPoseInfo(const GameObject* actor);
void setActorPoseInfo(GameObject* actor, const ActorPose& pose);
void setActorFramePending(GameObject* actor, bool pending);
int16_t actorBubbleCounter(const GameObject* actor);
void setActorBubbleCounter(GameObject* actor, int16_t counter);
void actorColorTranslation(const GameObject* actor, uint8_t* table);

// Magic: what the display reads and sets of a spell's particle: its flags
// (bit 0 hidden, bit 1 finished), its place and its point in the view, its
// sprite in the spell sprites with the colour table its display prototype
// builds, the marks it gets when it lies outside the drawn area, its update.
class EffectParticle;
enum ParticleFlags : uint16_t { kParticleHidden = 0x01, kParticleFinished = 0x02 };
uint16_t particleFlags(const EffectParticle* particle);
TilePoint particleLocation(const EffectParticle* particle);
Point16 particleScreenPoint(const EffectParticle* particle);
void setParticleScreenPoint(EffectParticle* particle, Point16 point);
void markParticleOffScreen(EffectParticle* particle);
int16_t particleSprite(const EffectParticle* particle);
void particleColorMap(const EffectParticle* particle, uint8_t* table);
void updateParticle(EffectParticle* particle, int16_t ticks);
// Magic: the active spells: their per-frame update (each spell links its
// particles into the draw list), the deletion of the finished ones, and the
// spell effects' sprite set (empty while it is not loaded).
void updateActiveSpells(int16_t ticks);
void removeFinishedSpells();
SpriteSet spellSpriteSet();

// --- What the tile mode and its world step use ---

class gPanelList;
class ResourceContext;
struct gEvent;

// Actors: the per-step actor update, the task update, their pause
// switches, and the player actors' combat mode.
void updateActors();
void pauseActors();
void resumeActors();
void setCombatMode(bool on);
void updateActorTasks();
void pauseActorTasks();
void resumeActorTasks();
// Actors: the updates until an actor can be interrupted (0 when it can);
// whether it is afraid.
uint8_t actorActionCounter(const GameObject* actor);
bool actorIsAfraid(const GameObject* actor);
// Player actors: whether player 0 to 2 is aggressive; the aggression of the
// brothers from the hostiles near them; the under-attack notice of a player
// and the clearing of all three.
bool isAggressive(int16_t player);
void updateAutoAggression();
void handlePlayerActorAttacked(int16_t player);
void clearAttackNotices();

// Motion: one step of every motion task; the pause of the interruptable
// ones; an actor standing still for a few frames.
void updateMotionTasks();
void pauseInterruptableMotions();
void resumeInterruptableMotions();
void startWaitMotion(GameObject* actor);

// Game screens: the play screen's panel lists of the main window and its
// group of interface images (null while it has none open).
extern gPanelList* playControls;
extern gPanelList* tileControls;
extern ResourceContext* imageRes;
// Game screens: the status line's turn; the container windows' requests and
// the name of the item under the pointer in one of them.
void updateStatusLine();
void updateContainerNodes();
void updateContainerHover();
// Game screens: the commands of the play keys.
void toggleIndividualView();
void optionsDialog(int16_t fromMenu);
void setCenterBrother(int16_t brother);
void toggleAggression(int16_t player, bool all);
void toggleBanding(int16_t player, bool all);
void openMindContainer(int16_t player, int16_t open, int16_t kind);
// Game screens: show a play option's new state in the options dialog.
void updateAutoAggressionToggle(int16_t state);
void updateAutoWieldToggle(int16_t state);

// Audio: the music selection's inputs and choice; the speech on screen.
void setMusicAggressive(int16_t aggressive);
void clearMusicRegionCounts();
void countMusicRegion(GameObject* actor);
void chooseMusicTheme();
void skipSpeech();
// The lines of speech text on the screen, 0 when none.
int16_t speechTextLines();
void audioKeyCommand();

// Map-view input: the map view panel's events; the pick under the pointer
// once a world step; a walk started when its delay ran out; the end of an
// automatic walk (the space key).
void mapViewMouse(gEvent& event);
void updatePointerPick();
void serveDeferredWalk();
void cancelAutoWalk();
