// The sound rules of the saucer program's library: a sound repeats exactly when its loading found a
// loop range in its comments; Play's loop argument is not applied. Heard through the pull mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "library/Globals.h"
#include "library/sound/ArdekSoundPub.h"
#include "library/sound/SoundVoiceTable.h"
#include "platform/audio/Audio.h"
#include "tests/library/sound/SoundFixtures.h"
#include "tests/support/TestGame.h"

namespace {

using namespace soundtest;

constexpr uint32_t kRate = platform::audio::kOutputRate;
constexpr uint32_t kSoundFrames = kRate / 2;  // every sound lasts 0.5 s

class SoundRules : public ::testing::Test {
protected:
    void SetUp() override {
        testgame::Reset();
        library_ = std::make_unique<testgame::LibraryScope>();
        ASSERT_TRUE(TheVoiceTable->CreateDevice("pull"));
    }
    void TearDown() override { library_.reset(); }

    // The loudest sample of the next frames of output, left channel.
    int Peak(uint32_t frames) {
        std::vector<int16_t> out(frames * 2);
        EXPECT_EQ(TheVoiceTable->GetDevice()->Pull(out.data(), frames), frames);
        int peak = 0;
        for (uint32_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(int{out[2 * i]}));
        return peak;
    }

    // Pulls until the sound is heard (a streamed one once its thread has filled its first block,
    // which holds the whole of these short sounds); about five seconds at most.
    bool PullUntilHeard() {
        for (int i = 0; i < 1000; ++i) {
            if (Peak(64) > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    TempDir dir_;
    std::unique_ptr<testgame::LibraryScope> library_;
};

Bytes ConstantWave(int16_t value, uint32_t frames) {
    Bytes samples;
    for (uint32_t i = 0; i < frames; ++i) PutLe16(samples, static_cast<uint16_t>(value));
    return SimpleWave(1, kRate, 16, samples);
}

TEST_F(SoundRules, RepeatsExactlyWhenLoadingFoundALoopRange) {
    struct Case {
        const char* name;
        bool ogg;
        std::vector<std::string> comments;
        bool loop;  // Play's argument
        bool repeats;
    } cases[] = {
        {"TagsPlayedWithoutLoop", true, {"LOOPSTART=100", "LOOPEND=400"}, false, true},
        {"TagsPlayedWithLoop", true, {"LOOPSTART=100", "LOOPEND=400"}, true, true},
        {"StartAndLength", true, {"LOOPSTART=100", "LOOPLENGTH=300"}, false, true},
        {"NoTagsPlayedWithLoop", true, {}, true, false},
        {"StartAlone", true, {"LOOPSTART=100"}, true, false},
        {"WavePlayedWithLoop", false, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.ogg ? dir_.Write("s.ogg", EncodeOggSine(1, kRate, kSoundFrames, c.comments))
                                       : dir_.Write("s.wav", ConstantWave(12000, kSoundFrames));
        ASSERT_TRUE(SoundFacade->LoadSoundFile(7, path.c_str(), false));
        ASSERT_TRUE(SoundFacade->Play(7, c.loop));
        ASSERT_TRUE(PullUntilHeard());
        Peak(kRate * 3 / 4);  // past the sound's end (0.5 s)
        const int tail = Peak(kRate / 5);
        if (c.repeats) {
            EXPECT_GT(tail, 2000);
            const uint32_t at = SoundFacade->GetPosition(7);
            EXPECT_GE(at, 100u);  // within the loop range
            EXPECT_LE(at, 400u);
        } else {
            EXPECT_EQ(tail, 0);
        }
        SoundFacade->UnloadSound(7);
    }
}

}  // namespace
