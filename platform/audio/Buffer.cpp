// Sound buffer operations. Every field the mix reads is changed under the mixer's lock; the
// memory itself is written by Lock's caller outside it (the lock taken by Lock and Unlock orders
// those writes against the mix on either side).
#include <cstring>

#include "platform/audio/MixerCore.h"

namespace platform::audio {

Buffer::Buffer(std::shared_ptr<MixerCore> core, std::unique_ptr<BufferState> state)
    : core_(std::move(core)), state_(std::move(state)) {}

Buffer::~Buffer() {
    // Leave the mix before the memory goes.
    std::lock_guard<std::mutex> guard(core_->lock);
    auto& list = core_->buffers;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == state_.get()) {
            list[i] = list.back();
            list.pop_back();
            break;
        }
    }
}

uint32_t Buffer::Size() const { return state_->bytes; }
const PcmFormat& Buffer::Format() const { return state_->format; }

bool Buffer::Lock(uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2, uint32_t* n2, uint32_t flags) {
    if (!p1 || !n1) return false;
    const uint32_t size = state_->bytes;
    if (flags & kLockEntireBuffer) {
        offset = 0;
        bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    uint8_t* mem = state_->memory.get();
    const uint32_t first = std::min(bytes, size - offset);
    *p1 = mem + offset;
    *n1 = first;
    if (p2) *p2 = bytes > first ? mem : nullptr;
    if (n2) *n2 = p2 && bytes > first ? bytes - first : 0;
    return true;
}

bool Buffer::Unlock(void* p1, uint32_t n1, void* p2, uint32_t n2) {
    const uint8_t* mem = state_->memory.get();
    auto inside = [&](const void* p, uint32_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        return b >= mem && b <= mem + state_->bytes && n <= uint32_t(mem + state_->bytes - b);
    };
    if (!p1 || !inside(p1, n1) || (p2 && !inside(p2, n2))) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    return true;
}

bool Buffer::Play(bool looping) {
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->looping = looping;
    state_->playing = true;
    return true;
}

bool Buffer::Stop() {
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->playing = false;
    return true;
}

bool Buffer::SetLoopStart(uint32_t bytes) {
    if (bytes >= state_->bytes) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->loopStart = bytes / state_->format.blockAlign;
    return true;
}

bool Buffer::SetCurrentPosition(uint32_t bytes) {
    if (bytes >= state_->bytes) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->position = uint64_t{bytes / state_->format.blockAlign} << kFracBits;
    return true;
}

bool Buffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard<std::mutex> guard(core_->lock);
    const uint32_t at = uint32_t(state_->position >> kFracBits) * state_->format.blockAlign;
    if (play) *play = at;
    if (write) *write = at;
    return true;
}

bool Buffer::GetStatus(uint32_t* status) const {
    if (!status) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    *status = state_->playing ? kStatusPlaying | (state_->looping ? kStatusLooping : 0) : 0;
    return true;
}

bool Buffer::SetVolume(int32_t volume) {
    if (volume < kVolumeSilent || volume > kVolumeFull) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->volume = volume;
    UpdateMixParameters(*state_);
    return true;
}

bool Buffer::GetVolume(int32_t* volume) const {
    if (!volume) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    *volume = state_->volume;
    return true;
}

bool Buffer::SetPan(int32_t pan) {
    if (pan < kPanLeft || pan > kPanRight) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->pan = pan;
    UpdateMixParameters(*state_);
    return true;
}

bool Buffer::GetPan(int32_t* pan) const {
    if (!pan) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    *pan = state_->pan;
    return true;
}

bool Buffer::SetFrequency(uint32_t hz) {
    if (hz == 0) hz = state_->format.samplesPerSec;
    if (hz < kMinRate || hz > kMaxRate) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    state_->frequency = hz;
    UpdateMixParameters(*state_);
    return true;
}

bool Buffer::GetFrequency(uint32_t* hz) const {
    if (!hz) return false;
    std::lock_guard<std::mutex> guard(core_->lock);
    *hz = state_->frequency;
    return true;
}

}  // namespace platform::audio
