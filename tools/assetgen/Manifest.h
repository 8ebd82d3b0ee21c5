// The manifest of a game's assets (assets/NAME/assets.txt): one output per line.
//
//   file PATH SOURCE        PATH under the output folder (the game's working folder)
//   resource PATH SOURCE    PATH under the resource folder (files embedded into the program)
//
// The source's extension picks the generator: .img -> PNG, .sfx -> WAVE, .mus -> Ogg Vorbis,
// .stg -> stage bytes.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    bool resource = false;
    std::string output;  // relative path
    std::string source;  // relative to the manifest's folder
};

std::vector<ManifestEntry> ReadManifest(const std::string& path);  // throws SourceError

// Makes one output from its source; throws SourceError or std::runtime_error naming the fault.
void Generate(const std::string& sourcePath, const std::string& outputPath);

}  // namespace assetgen
