// Sound files through each byte source and the decoder their first bytes choose: WAVE and Ogg
// Vorbis headers, chunks and pages, reads and seeks.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "library/sound/FileSources.h"
#include "library/sound/IAudioHandler.h"

namespace {

void Exercise(std::unique_ptr<Ostrel::IFile> source) {
    if (!source) return;
    std::unique_ptr<Ostrel::IAudioHandler> decoder =
        Ostrel::CreateAudioHandler(Ostrel::DetectAudioFormat(source.get()));
    if (!decoder || !decoder->Open(source)) return;
    uint8_t format[64];
    decoder->GetFormat(format, sizeof format);
    const uint32_t size = decoder->GetSize();
    std::vector<uint8_t> pcm(4096);
    // At most 1 MiB of PCM: a small file may decode to much more, which tells nothing new.
    for (uint32_t total = 0; total < (1u << 20);) {
        const uint32_t got = decoder->Read(pcm.data(), uint32_t(pcm.size()));
        if (got > pcm.size()) std::abort();
        if (got == 0) break;
        total += got;
    }
    for (uint32_t at : {size / 2, size, 0u, size + 1000}) {
        decoder->Seek(at, false);
        if (decoder->Tell() > size) std::abort();
        decoder->Read(pcm.data(), uint32_t(pcm.size()));
    }
    for (int i = -1, n = decoder->GetCommentCount(); i <= n; ++i) decoder->GetComment(i);
    decoder->Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Exercise(std::make_unique<Ostrel::ResourceFile>(data, uint32_t(size)));
    // The file sources read the same bytes from a file in memory.
    const int fd = memfd_create("fuzz", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (write(fd, data, size) == ssize_t(size)) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        Exercise(Ostrel::CreateFileSource(path.c_str(), true));
        Exercise(Ostrel::CreateFileSource(path.c_str(), false));
    }
    close(fd);
    return 0;
}
