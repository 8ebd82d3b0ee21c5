// Sound test fixtures made at test time: RIFF/WAVE bytes from chunks, Ogg Vorbis encoded with
// vorbisenc, files in a temporary folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

using Bytes = std::vector<uint8_t>;

void PutLe16(Bytes& out, uint16_t v);
void PutLe32(Bytes& out, uint32_t v);

// One RIFF chunk. declaredSize, when not -1, is written in place of the body's real size.
struct Chunk {
    std::string id;
    Bytes body;
    int64_t declaredSize = -1;
};

// The body of a "fmt " chunk: the 16 basic bytes, and when extra >= 0 the extra-bytes count and
// that many bytes (0x11, 0x12, ...). blockAlign 0xFFFF means channels * bits / 8.
Bytes FmtBody(uint16_t channels, uint32_t rate, uint16_t bits, int extra = -1, uint16_t tag = 1,
              uint32_t blockAlign = 0xFFFF);

// "RIFF", size, form, then the chunks, each padded to an even size.
Bytes Riff(const std::vector<Chunk>& chunks, const char* form = "WAVE");

// A plain PCM WAVE file: fmt then data.
Bytes SimpleWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples);

// n bytes counting up 0, 1, 2, ... (mod 256), so a read position shows in the bytes.
Bytes Ramp(size_t n, uint8_t first = 0);

// An Ogg Vorbis stream of a 440 Hz sine at half amplitude, frames per channel long, with the given
// "KEY=value" comments.
Bytes EncodeOggSine(int channels, long rate, long frames, const std::vector<std::string>& comments = {});

// A temporary folder, removed with its files when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    // Writes bytes to name inside the folder; returns the full path.
    std::string Write(const std::string& name, const Bytes& bytes) const;

private:
    std::string path_;
};

}  // namespace soundtest
