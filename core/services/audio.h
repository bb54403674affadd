// What the core uses of the audio and video subsystem. Provided by media/.
#pragma once

#include <cstdint>

// The audio system with the 72 Hz game clock; 0 when it cannot be made or the
// player declined to go on without a driver.
int32_t createAudioInterface();
void cleanupAudio();
// Finds the video directory, asking the player while the file is missing;
// false when the videos cannot be played.
bool locateVideos(const char* name);
void createVideoPlayer();
void deleteVideoPlayer();
void initAudio();
// Closes the audio's resource groups, which must go before their files.
void closeAudioGroups();
void playIntroVideos();
// The interface's click sample n (1 or 2); nothing without sound.
void playClickSound(int16_t n);
// Serves the voice queue and now and then an ambient sound.
void updateAudio();
// Advances the running video; true while one plays.
bool serviceVideo();
void skipVideo();
void playRequestedEnding();

// The speech lines' handler of the play screen's response area: a click
// picks the choice under the pointer.
struct gEvent;
void speechMouseHandler(gEvent& event);

class SaveGameReader;
class SaveGameWriter;

// The game state of speech: the speech lines (SPCH).
void initSpeechTasks();
void saveSpeechTasks(SaveGameWriter& writer);
void loadSpeechTasks(SaveGameReader& saveGame);
void cleanupSpeechTasks();
