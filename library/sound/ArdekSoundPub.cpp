#include "library/sound/ArdekSoundPub.h"

#include "library/Edition.h"

#include "library/lifecycle/ArdekLibrary.h"
#include "library/Globals.h"
#include "library/sound/SoundVoiceTable.h"

namespace {

Ostrel::IVoice* VoiceOf(int number) { return TheVoiceTable ? TheVoiceTable->GetVoice(number) : nullptr; }

// Percent to the voice's fraction and back; the fraction is truncated back toward zero, so a few
// values (29, 57, 58) read back one lower, as they always have.
int ToPercent(double fraction) { return static_cast<int>(fraction * 100.0); }

}  // namespace

ArdekSoundPub::~ArdekSoundPub() = default;

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
bool ArdekSoundPub::LoadSoundResource(int number, HMODULE module, const char* name) {
    if (module == nullptr && TheLibrary != nullptr) module = TheLibrary->GetInstanceHandle();
    return ::LoadSoundResource(number, module, name);
}
#endif

bool ArdekSoundPub::LoadSoundFile(int number, const char* path, bool stream) {
    return ::LoadSoundFile(number, path, stream);
}

void ArdekSoundPub::UnloadSound(int number) {
    if (TheVoiceTable) TheVoiceTable->ReleaseVoice(number);
}

void ArdekSoundPub::UnloadAllSounds() {
    if (TheVoiceTable == nullptr) return;
    for (uint32_t i = 0; i < SoundVoiceTable::kVoiceCount; ++i) TheVoiceTable->ReleaseVoice(static_cast<int>(i));
}

bool ArdekSoundPub::Play(int number, bool loop) {
    Ostrel::IVoice* voice = VoiceOf(number);
    if (voice == nullptr) return false;
    if constexpr (edition::rules.playTakesLoop) voice->SetLoop(loop);
    voice->Play();
    return true;
}

#if ARDEK_EDITION != ARDEK_EDITION_FENDRO
bool ArdekSoundPub::IsPlaying(int number) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice != nullptr && voice->IsPlaying();
}
#endif

void ArdekSoundPub::Pause(int number) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->Pause();
}

void ArdekSoundPub::PauseAll() {
    for (uint32_t i = 0; i < SoundVoiceTable::kVoiceCount; ++i) Pause(static_cast<int>(i));
}

void ArdekSoundPub::Stop(int number) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->Stop();
}

void ArdekSoundPub::StopAll() {
    for (uint32_t i = 0; i < SoundVoiceTable::kVoiceCount; ++i) Stop(static_cast<int>(i));
}

int ArdekSoundPub::GetVolume(int number) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice ? ToPercent(voice->GetVolume()) : 0;
}

void ArdekSoundPub::SetVolume(int number, int percent) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->SetVolume(percent / 100.0);
}

int ArdekSoundPub::GetPan(int number) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice ? ToPercent(voice->GetPan()) : 0;
}

void ArdekSoundPub::SetPan(int number, int percent) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->SetPan(percent / 100.0);
}

uint32_t ArdekSoundPub::GetFrequency(int number) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice ? voice->GetFrequency() : 0;
}

void ArdekSoundPub::SetFrequency(int number, uint32_t hz) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->SetFrequency(hz);
}

uint32_t ArdekSoundPub::GetPosition(int number) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice ? voice->GetPosition() : 0;
}

void ArdekSoundPub::SetPosition(int number, uint32_t milliseconds) {
    if (Ostrel::IVoice* voice = VoiceOf(number)) voice->SetPosition(milliseconds);
}

bool ArdekSoundPub::GetLoopRange(int number, uint32_t* start, uint32_t* end) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice != nullptr && voice->GetLoopRange(start, end);
}

bool ArdekSoundPub::SetLoopRange(int number, uint32_t start, uint32_t end) {
    Ostrel::IVoice* voice = VoiceOf(number);
    return voice != nullptr && voice->SetLoopRange(start, end);
}
