/*
 * Prepares folders of game data, runs the program in them and turns what a run leaves behind, its
 * exit status, saves and screenshots, into values a test can compare. The folder types edit their
 * copied world or settings before the run. Playing a script writes it into the folder, runs it
 * headless, finds the saved slot and loads that save into the test's own process, where the state
 * of the previous load is cleared first.
 */
#include "tests/e2e/game_run.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/saveload.h"
#include "tests/e2e/game_process.h"

Outcome runGame(const ScopedTempDir& dir, const std::vector<std::string>& settings,
                const std::vector<std::string>& args) {
    GameProcess game(dir.path(), settings, kRunLimitSeconds, args);
    const int status = game.wait();
    // Standard error is read only after wait() has returned, when the program can write no more to
    // it.
    return {status, game.errors() + (game.timedOut() ? "(killed: it did not end)\n" : "")};
}

Picture readPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // The format is set before PNG_IMAGE_SIZE, which computes the buffer from it. Width and height
    // are filled in only after a full decode, so a broken file leaves them 0.
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        picture.width = image.width;
        picture.height = image.height;
    }
    return picture;
}

BuiltDemoDir::BuiltDemoDir() {
    copyDemoVideos(path());
}

void BuiltDemoDir::forgetLastGame() const {
    std::string ini = read("QZV2.INI");
    if (const size_t at = ini.find("LastGame="); at != std::string::npos)
        ini.erase(at, ini.find('\n', at) - at + 1);
    // The erased length counts the newline too: a key at 10 with its line ending at 21 loses 12
    // characters, and the next line moves up whole.
    write("QZV2.INI", ini);
}

DaylightDemoDir::DaylightDemoDir() {
    // The base constructor has already copied the world, so the settings are there to read.
    std::string ini = read("QZV2.INI");
    const size_t night = ini.find("Night=1");
    if (night != std::string::npos)
        ini.replace(night, 7, "Night=0");
    write("QZV2.INI", ini);
}

bool DaylightDemoDir::moveRock(const std::string& place) {
    // The words are little-endian: 5401 is 0x0154, or 340, and 1801 is 0x0118, or 280.
    return moveObject("54011801", place);
}

// The chest's record breaks its place across two words of the text.
bool DaylightDemoDir::moveChest(const std::string& place) {
    // "b801fc00" becomes "b801 fc00", keeping the space the record has between the two words.
    return moveObject("2c01 2c01", place.substr(0, 4) + " " + place.substr(4));
}

bool DaylightDemoDir::moveObject(const std::string& from, const std::string& place) {
    return packDemoObjectFile(path(), [&](std::string& objects) {
        // Only the first match is replaced, and the new place has to be as long as the old one to
        // keep the record's layout.
        const size_t found = objects.find(from);
        if (found == std::string::npos)
            return false;
        objects.replace(found, from.size(), place);
        return true;
    });
}

int firePixels(const Picture& picture, const Box& box) {
    return countPixels(picture, box,
                       [](int r, int g, int b) { return r >= 150 && r > g && b < 100; });
}

int roofPixels(const Picture& picture, const Box& box) {
    // Red must lead both others by more than 60: (150, 80, 80) counts, (150, 95, 80) does not.
    return countPixels(picture, box, [](int r, int g, int b) { return r > g + 60 && r > b + 60; });
}

int differingPixels(const Picture& a, const Picture& b, const Box& box) {
    int differ = 0;
    // The box's far edges are excluded, and colour() checks no bounds, so the box must lie inside
    // both pictures.
    for (unsigned y = box.y0; y < box.y1; ++y)
        for (unsigned x = box.x0; x < box.x1; ++x)
            differ += a.colour(x, y) != b.colour(x, y);
    return differ;
}

UnlockedDoorDir::UnlockedDoorDir() {
    const std::filesystem::path source = std::filesystem::path(QZV2_SOURCE_DIR) / "demo";
    std::filesystem::copy(source / "world", path() / "world");
    std::string village = read("world/village.txt");
    const size_t lock = village.find(" key=1 locked ");
    // The 14 characters are the whole match, spaces included; the door keeps its key and loses
    // only the lock.
    if (lock != std::string::npos)
        village.replace(lock, 14, " key=1 ");
    write("world/village.txt", village);
    const std::string build =
        std::string(QZV2_WORLDBUILD) + " " + (path() / "world/world.txt").string() + " " +
        QZV2_ART_DIR + " " + (path() / "QZVIMAGE.HRS").string() + " " +
        (source / "art/sprites.txt").string() + " " + QZV2_INTERFACE_DIR + "/QZVIMAGE.txt";
    // Without a lock found, the build command is not run at all.
    built = lock != std::string::npos && std::system(build.c_str()) == 0;
}

std::string reproFile(const std::string& name) {
    std::ifstream in(std::string(QZV2_SOURCE_DIR) + "/tests/e2e/repro/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string click(const std::string& place, int wait) {
    return "+" + std::to_string(wait) + " move " + place + "\n+200 click left\n";
}

std::string saveAndQuit(int wait) {
    return "+" + std::to_string(wait) +
           " key o\n+500 key s\n+800 key w\n+100 key enter\n+800 key esc\n"
           "+300 key ctrl+c\n+500 key y\n";
}

int16_t savedSlot(const ScopedTempDir& dir) {
    int16_t slot = -1;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 7 && name.substr(3) == ".SAV" && name != "999.SAV")
            slot = int16_t(std::stoi(name.substr(0, 3)));
    }
    return slot;
}

TilePoint placeIn(int16_t slot, ObjectID id) {
    clearGameState();
    readSavedGame(slot);
    // The place is returned by value, so it outlasts the next load and two slots can be compared.
    return GameObject::objectAddress(id)->getLocation();
}

void playAndLoad(const ScopedTempDir& dir, const std::string& script) {
    dir.write("play.txt", script);
    const Outcome outcome = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    // A failed ASSERT leaves only this function, so callers check HasFatalFailure() before they
    // use the loaded game.
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    const int16_t slot = savedSlot(dir);
    ASSERT_GE(slot, 0);
    clearGameState();
    readSavedGame(slot);
}

Picture shot(const ScopedTempDir& dir, const std::string& name) {
    return readPng((dir.path() / name).string());
}

std::string numberedShot(const std::string& prefix, int i) {
    // Adding 100 and dropping the first digit pads with a zero: 7 gives 107, then "07". This holds
    // for 0 to 99; 100 would give "00" again.
    return prefix + std::to_string(100 + i).substr(1) + ".png";
}
