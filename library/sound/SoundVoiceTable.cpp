#include "library/sound/SoundVoiceTable.h"

#include "library/Edition.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "library/sound/FileSources.h"
#include "library/Globals.h"
#include "library/sound/IAudioHandler.h"
#include "platform/audio/Audio.h"

namespace {

bool InRange(int number) { return static_cast<uint32_t>(number) < SoundVoiceTable::kVoiceCount; }

// A loop tag's value, read as atoi reads it (leading blanks, a sign, digits up to the first other
// character, 0 without digits), but without overflow: the value saturates just beyond the range
// of 32-bit milliseconds, so a huge value is out of range instead of wrapping.
int64_t ParseLoopValue(const std::string& text) {
    constexpr int64_t kBeyond = int64_t{1} << 32;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kBeyond) value = kBeyond;
    }
    return negative ? -value : value;
}

// Reads the loop tags from the decoder's comments and sets the voice's loop range from them.
// Returns whether a range was set.
bool ApplyLoopTags(Ostrel::IAudioHandler& decoder, Ostrel::IVoice& voice) {
    int64_t start = -1, end = -1, length = -1;
    const int count = decoder.GetCommentCount();
    for (int i = 0; i < count; ++i) {
        const std::string comment = decoder.GetComment(i);
        const size_t eq = comment.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = comment.substr(0, eq);
        const std::string value = comment.substr(eq + 1);
        if (key == "LOOPSTART") start = ParseLoopValue(value);
        else if (key == "LOOPEND") end = ParseLoopValue(value);
        else if (key == "LOOPLENGTH") length = ParseLoopValue(value);
    }
    constexpr int64_t kMaxMs = 0xFFFFFFFF;
    if (start < 0 || start > kMaxMs) return false;
    if (end > start && end <= kMaxMs)
        return voice.SetLoopRange(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
    if (length > 0) {
        // Added in 64 bits: a long length ends the range at the last millisecond, not before start.
        const int64_t last = std::min(start + length, kMaxMs);
        if (last > start) return voice.SetLoopRange(static_cast<uint32_t>(start), static_cast<uint32_t>(last));
    }
    return false;
}

// Steps 3 onwards of a load, shared by files and resources; the source is freed on every failure
// by whoever holds it then (this function, or the decoder that took it).
bool LoadSound(int number, std::unique_ptr<Ostrel::IFile> source) {
    SoundVoiceTable& table = *TheVoiceTable;
    const Ostrel::AudioFormat format = Ostrel::DetectAudioFormat(source.get());
    std::unique_ptr<Ostrel::IAudioHandler> decoder = Ostrel::CreateAudioHandler(format);
    if (!decoder) return false;
    if (!decoder->Open(source)) return false;

    // From here on the entry's earlier sound is gone, whatever happens next.
    table.ReleaseVoice(number);
    Ostrel::IVoice* voice =
        table.SetVoice(number, Ostrel::CreateVoice(table.GetDevice(), format != Ostrel::AudioFormatWave));
    if (voice == nullptr) return false;
    const bool ranged = ApplyLoopTags(*decoder, *voice);
    if constexpr (edition::rules.loopFlagFromTags) {
        if (ranged) voice->SetLoop(true);
    }
    if (!voice->Open(decoder)) return false;  // the unopened voice stays; the decoder is freed here
    table.MarkOpened(number);
    return true;
}

}  // namespace

SoundVoiceTable::SoundVoiceTable() = default;

SoundVoiceTable::~SoundVoiceTable() {
    for (Entry& e : entries_)
        if (e.voice) e.voice->Stop();
    for (Entry& e : entries_) e.voice.reset();
    device_.reset();
}

bool SoundVoiceTable::CreateDevice(const char* outputDriver) {
    if (device_) return false;
    device_ = platform::audio::Mixer::Open(outputDriver);
    return device_ != nullptr;
}

void SoundVoiceTable::ReleaseVoice(int number) {
    if (!InRange(number)) return;
    entries_[number].voice.reset();
    entries_[number].opened = false;
}

Ostrel::IVoice* SoundVoiceTable::GetVoice(int number) const {
    if (!InRange(number) || !entries_[number].opened) return nullptr;
    return entries_[number].voice.get();
}

Ostrel::IVoice* SoundVoiceTable::SetVoice(int number, std::unique_ptr<Ostrel::IVoice> voice) {
    if (!InRange(number)) return nullptr;
    entries_[number].voice = std::move(voice);
    entries_[number].opened = false;
    return entries_[number].voice.get();
}

void SoundVoiceTable::MarkOpened(int number) {
    if (InRange(number) && entries_[number].voice) entries_[number].opened = true;
}

bool CreateSoundDevice(HWND window) {
    if (TheVoiceTable == nullptr || !TheVoiceTable->CreateDevice(nullptr)) return false;
    // The device is kept either way; only its binding to a window can fail, as the cooperative
    // level of the original fails without a window.
    return window != nullptr;
}

bool LoadSoundFile(int number, const char* path, bool stream) {
    if (TheVoiceTable == nullptr || TheVoiceTable->GetDevice() == nullptr || !InRange(number)) return false;
    std::unique_ptr<Ostrel::IFile> source = Ostrel::CreateFileSource(path, !stream);
    if (!source) return false;
    return LoadSound(number, std::move(source));
}

bool LoadSoundResource(int number, HMODULE module, const char* name) {
    if (TheVoiceTable == nullptr || TheVoiceTable->GetDevice() == nullptr || !InRange(number)) return false;
    std::unique_ptr<Ostrel::IFile> source = Ostrel::CreateResourceSource(module, name);
    if (!source) return false;
    return LoadSound(number, std::move(source));
}
