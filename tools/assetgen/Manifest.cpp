#include "tools/assetgen/Manifest.h"

#include <set>

#include "tools/assetgen/ImageScript.h"
#include "tools/assetgen/Script.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Stage.h"
#include "tools/assetgen/Writers.h"

namespace assetgen {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<ManifestEntry> ReadManifest(const std::string& path) {
    Script script = Script::FromFile(path);
    std::vector<ManifestEntry> out;
    std::set<std::string> seen;
    while (auto cmd = script.Next()) {
        const Command& c = *cmd;
        c.AllowOptions({});
        if (c.words[0] != "file" && c.words[0] != "resource")
            c.Fail("lines read 'file PATH SOURCE' or 'resource PATH SOURCE'");
        if (c.words.size() != 3) c.Fail("'" + c.words[0] + "' takes PATH and SOURCE");
        ManifestEntry e{c.words[0] == "resource", c.words[1], c.words[2]};
        if (e.output.empty() || e.output[0] == '/' || e.output.find("..") != std::string::npos)
            c.Fail("output paths are relative and stay inside their folder");
        if (!seen.insert((e.resource ? "r:" : "f:") + e.output).second) c.Fail("'" + e.output + "' is made twice");
        out.push_back(e);
    }
    return out;
}

void Generate(const std::string& sourcePath, const std::string& outputPath) {
    Script script = Script::FromFile(sourcePath);
    if (EndsWith(sourcePath, ".img")) {
        WritePng(outputPath, RunImageScript(script));
    } else if (EndsWith(sourcePath, ".sfx")) {
        Effect e = RunEffectScript(script);
        WriteWave(outputPath, e.samples, 1, e.rate);
    } else if (EndsWith(sourcePath, ".mus")) {
        Song song = ParseSong(script);
        Music m = RenderSong(song);
        std::vector<std::pair<std::string, std::string>> comments;
        if (m.looped) {
            comments.push_back({"LOOPSTART", std::to_string(m.loopStartMs)});
            comments.push_back({"LOOPEND", std::to_string(m.loopEndMs)});
        }
        WriteOggVorbis(outputPath, m.samples, m.channels, m.rate, song.quality, comments);
    } else if (EndsWith(sourcePath, ".stg")) {
        WriteBytes(outputPath, RunStageScript(script).bytes);
    } else {
        throw SourceError(sourcePath + ": unknown source kind (.img, .sfx, .mus, .stg)");
    }
}

}  // namespace assetgen
