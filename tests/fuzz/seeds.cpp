// Writes the seed inputs of every fuzz target: fuzz_seeds DIR makes DIR/<target>/<seed>.
#include <ogg/ogg.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/sound/SoundFixtures.h"
#include "platform/image/Image.h"

namespace {

using Bytes = std::vector<uint8_t>;
std::filesystem::path root;

void Seed(const char* target, const char* name, const Bytes& bytes) {
    const auto dir = root / target;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
void Seed(const char* target, const char* name, const std::string& text) {
    Seed(target, name, Bytes(text.begin(), text.end()));
}

Bytes Image(platform::image::FileFormat format, bool alpha) {
    std::vector<uint32_t> pixels(6 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (alpha ? uint32_t(0x20 + i * 9) << 24 : 0xFF000000u) | uint32_t(i * 0x0A0B0C);
    platform::image::Source source{pixels.data(), 6, 4, 6 * 4, !alpha};
    Bytes out;
    platform::image::Encode(format, source, &out);
    return out;
}

// A datagram list as socket_fuzz reads it: each a length byte and its bytes.
std::string Datagrams(uint8_t mode, const std::vector<std::string>& list) {
    std::string s(1, char(mode));
    for (const auto& d : list) s += char(d.size()) + d;
    return s;
}

// An Ogg Vorbis file followed by a second link cut after its first page (a new serial number, the
// checksum made again): vorbisfile fails the open and loses a block it allocated for the second
// link, which nothing outside it can free (tests/sanitizer/lsan.supp). Kept as a seed so that the
// fuzz stage always meets it.
Bytes OggWithCutSecondLink() {
    Bytes file = soundtest::EncodeOggSine(1, 8000, 400, {"LOOPSTART=10"});
    const size_t header = 27 + size_t(file[26]);  // the fixed part and the segment table
    size_t body = 0;
    for (size_t i = 27; i < header; ++i) body += file[i];
    Bytes page(file.begin(), file.begin() + long(header + body));
    const uint32_t serial = 0x5EC0;
    for (int i = 0; i < 4; ++i) page[14 + i] = uint8_t(serial >> (8 * i));
    ogg_page p{page.data(), long(header), page.data() + header, long(body)};
    ogg_page_checksum_set(&p);
    file.insert(file.end(), page.begin(), page.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    root = argv[1];
    using platform::image::FileFormat;
    Seed("image", "alpha.png", Image(FileFormat::Png, true));
    Seed("image", "opaque.png", Image(FileFormat::Png, false));
    Seed("image", "alpha.bmp", Image(FileFormat::Bmp, true));
    Seed("image", "opaque.bmp", Image(FileFormat::Bmp, false));
    Seed("image", "alpha.tga", Image(FileFormat::Tga, true));
    Seed("image", "photo.jpg", Image(FileFormat::Jpg, false));

    // "テスト", a path whose second character has the trail byte 0x5C, plain ASCII.
    Seed("text", "katakana", std::string("\x10\x83\x65\x83\x58\x83\x67", 7));
    Seed("text", "path",
         std::string("\x08"
                     "data\\\x95\x5C\\a.dat"));
    Seed("text", "ascii",
         std::string("\x05"
                     "HIGH SCORES"));

    using namespace soundtest;
    Seed("sound_sources", "mono16.wav", SimpleWave(1, 8000, 16, Ramp(400)));
    Seed("sound_sources", "stereo8.wav", SimpleWave(2, 22050, 8, Ramp(300)));
    Seed("sound_sources", "extra.wav",
         Riff({{"fmt ", FmtBody(1, 11025, 16, 2)}, {"LIST", Ramp(10)}, {"data", Ramp(64)}}));
    Seed("sound_sources", "looped.ogg", EncodeOggSine(1, 8000, 1200, {"LOOPSTART=20", "LOOPLENGTH=50"}));
    Seed("sound_sources", "cut-second-link.ogg", OggWithCutSecondLink());

    Seed("loop_tags", "length", std::string("LOOPSTART=20\nLOOPLENGTH=50\n"));
    Seed("loop_tags", "end", std::string("LOOPSTART=0\nLOOPEND=90\nTITLE=x\n"));
    Seed("loop_tags", "huge", std::string("LOOPSTART= +5\nLOOPEND=99999999999999\nLOOPLENGTH=-3\n"));

    // Ops (8 bytes), then the file.
    const std::string ops("\x01\x07\x00\x09\x01\x22\x03\x05", 8);
    Seed("file_slots", "lines", ops + "first line\nsecond\r\n\nlast without newline");
    Seed("file_slots", "nul", ops + std::string("a\0b\nc\0\0d\n", 9));
    Seed("file_slots", "long", ops + std::string(3000, 'x') + "\nshort\n");

    Seed("socket", "receive", Datagrams(0x00, {"hello", "", std::string(200, 'z')}));
    Seed("socket", "allocated", Datagrams(0x02, {"one", "two"}));
    Seed("socket", "log", Datagrams(0x85, {"abcdef", "ghij"}));
    Seed("socket", "peers", Datagrams(0x07, {"\x01\x00\x00\x00\x02\x00\x00\x00", "\x01\x00\x00\x00"}));

    // The score file's length, its bytes, then four stages of 700 tiles.
    std::string sorvin(1, char(20));
    for (int32_t s : {120000, 5000, 300, 20, 0})
        for (int b = 0; b < 4; ++b) sorvin += char(s >> (8 * b));
    for (int t = 0; t < 4 * 700; ++t) sorvin += char(t % 700 >= 650 ? 0 : t % 97 == 0 ? 3 : 255);
    Seed("sorvin_files", "stages", sorvin);

    // Kadrun's best-score line (its text as the fuzz build compiles the game's literals).
    Seed("kadrun_score", "line", std::string("『足軽』戦闘 : 12345点"));
    Seed("kadrun_score", "short", std::string("『足軽』戦闘 :  350点"));

    // Whole sound files for the kit: a WAVE and an Ogg with a loop start.
    Seed("sound_decode", "wave", soundtest::SimpleWave(2, 22050, 16, soundtest::Ramp(64)));
    Seed("sound_decode", "ogg", soundtest::EncodeOggSine(1, 8000, 400, {"LOOPSTART=10"}));
    Seed("sound_decode", "cut-second-link.ogg", OggWithCutSecondLink());

    // Pomeli: data.dat's length, its bytes, then a stage file.
    std::string pomeli(1, char(120));
    for (int i = 0; i < 30; ++i) pomeli += char(i % 3 == 0);
    for (int i = 0; i < 90; ++i) pomeli += char(0x40);
    for (int i = 0; i < 10000; ++i) pomeli += char(i % 5000 < 400 && i % 2 == 0 ? i % 9 : 0);
    Seed("pomeli_files", "stage", pomeli);
    return 0;
}
