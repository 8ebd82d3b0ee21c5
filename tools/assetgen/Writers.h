// The file formats assetgen writes: PNG (8-bit RGBA), WAVE (16-bit PCM), Ogg Vorbis with comments.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Each throws std::runtime_error naming the path when the file cannot be written.
void WritePng(const std::string& path, const Canvas& canvas);

// The bytes of a canonical RIFF/WAVE file: 44-byte header ("fmt " of 16 bytes, then "data").
// Samples are interleaved frames in -1..1, clipped, rounded to 16 bits.
std::vector<uint8_t> EncodeWave(const std::vector<float>& samples, int channels, int rate);
void WriteWave(const std::string& path, const std::vector<float>& samples, int channels, int rate);

// Ogg Vorbis (VBR, quality -0.1..1) of interleaved frames, with "KEY=value" comments.
void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality,
                    const std::vector<std::pair<std::string, std::string>>& comments);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Makes every missing folder of the path's parent.
void MakeParentFolders(const std::string& path);

}  // namespace assetgen
