// Effect sources (.sfx) and music sources (.mus).
//
// Effect:  rate HZ | peak LEVEL | length SECONDS | layer <layer options>   (layers are summed)
//
// Music:   rate HZ | tempo BPM | peak LEVEL | quality Q | echo delay=S feedback=F mix=M
//          instrument NAME [pan=-1..1] [gate=0..1] <layer options>     (one layer; "layer NAME ..." adds more)
//          section NAME  (block of "INSTRUMENT: notes" lines; every part of a section has one length)
//          song A B | C D   ("|" marks where the loop starts; without it the song plays once)
//
// Notes: c d e f g a b with # or b, an optional octave (c5), a length (/4, /8., /4+16), rests r,
// chords c4,e4,g4/2, "o4" octave, "l8" default length, ">" "<" octave up and down, "v0.7" loudness,
// "( ... )3" repeats. A whole note is 192 ticks, so /3, /6, /12 and /24 give triplets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Script.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {

struct Effect {
    int rate = 44100;
    std::vector<float> samples;  // mono
};
Effect RunEffectScript(Script& script);  // throws SourceError

struct NoteEvent {
    int tick = 0, length = 0;  // ticks, 48 to a quarter note
    std::vector<int> notes;    // MIDI numbers; empty for a rest
    double velocity = 1.0;
};

// One part's notes; throws SourceError (naming `where`) on a bad token.
std::vector<NoteEvent> ParseNotes(const std::string& text, const std::string& where, int* lengthTicks);

struct Instrument {
    std::vector<Layer> layers;
    double pan = 0, gate = 0.9;
};

struct Song {
    int rate = 44100;
    double tempo = 120;
    double peak = 0.85;
    float quality = 0.5f;
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;
    std::map<std::string, Instrument> instruments;
    struct Part {
        std::string instrument;
        std::vector<NoteEvent> events;
    };
    struct Section {
        int length = 0;  // ticks
        std::vector<Part> parts;
    };
    std::map<std::string, Section> sections;
    std::vector<std::string> order;
    int loopIndex = -1;  // index into order where the loop starts; -1: no loop
};
Song ParseSong(Script& script);  // throws SourceError

struct Music {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved stereo
    bool looped = false;
    int loopStartMs = 0, loopEndMs = 0;  // when looped; sample frames = rate * ms / 1000, truncated
    size_t loopStartFrame = 0, loopEndFrame = 0;
};

// Renders the song. With a loop, the file ends at the loop end, and whatever rings past it is added
// back at the loop start, so a player that jumps from the loop end to the loop start hears the same
// sound as a song that really went on. The lead-in stops at the loop start, fading over its last
// 50 ms into the sound of the loop's end. `repeats` > 1 renders the loop that many times without folding
// (for comparison); it needs a loop.
Music RenderSong(const Song& song, int repeats = 1);

}  // namespace assetgen
