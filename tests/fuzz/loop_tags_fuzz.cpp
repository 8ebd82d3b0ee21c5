// The loop tags of Ogg sounds: each input line becomes a comment of a short Vorbis stream that is
// loaded into the voice table, as a game's music is.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "library/Globals.h"
#include "library/sound/SoundVoiceTable.h"
#include "library/sound/SoundFixtures.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheVoiceTable = new SoundVoiceTable();
    if (!TheVoiceTable->CreateDevice("pull")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> comments;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line) && comments.size() < 16;) comments.push_back(line);
    static soundtest::Bytes ogg;
    ogg = soundtest::EncodeOggSine(1, 8000, 800, comments);
    platform::resources::Register("SOUND", "FUZZ", ogg.data(), ogg.size());
    if (LoadSoundResource(0, nullptr, "FUZZ")) {
        Ostrel::IVoice* voice = TheVoiceTable->GetVoice(0);
        if (!voice) std::abort();
        voice->SetLoop(true);
        voice->Play();
        int16_t out[2 * 2048];
        TheVoiceTable->GetDevice()->Pull(out, 2048);
        voice->Stop();
    }
    TheVoiceTable->ReleaseVoice(0);
    return 0;
}
