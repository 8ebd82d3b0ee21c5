// Reading the files assetgen makes, for the games' asset tests: PNG images, WAVE effects and Ogg
// music with their loop tags, and the checks every game's sounds share.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace asset_test {

struct Png {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint8_t> rgba;
    // The pixel as 0xAARRGGBB.
    uint32_t At(int x, int y) const;
};
// False (with a test failure naming the file) when it is no readable PNG.
bool ReadPng(const std::string& path, Png* out);

struct Sound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;        // interleaved, full scale 1
    std::map<std::string, long> tags;  // Ogg comments with a number, LOOPSTART and LOOPEND among them
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    float Peak() const;
};
// 16-bit PCM WAVE; false (with a test failure) otherwise.
bool ReadWave(const std::string& path, Sound* out);
// Ogg Vorbis, decoded whole; false (with a test failure) when it does not open.
bool ReadOgg(const std::string& path, Sound* out);

// Music that loops by its tags: LOOPSTART before LOOPEND, the file ending at the loop end, and the
// jump from the loop end back to the loop start no larger a step than those inside the loop or
// within 5 ms of the jump on either side, nor the first way in from the lead-in.
void ExpectSeamlessLoop(const Sound& music, const std::string& name);

}  // namespace asset_test
