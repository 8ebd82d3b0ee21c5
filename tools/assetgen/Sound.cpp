#include "tools/assetgen/Sound.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace assetgen {

namespace {

// Scales the loudest sample to `peak`; a peak of 0 or less leaves the samples as rendered.
void Normalise(std::vector<float>& s, double peak) {
    if (peak <= 0) return;
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v = float(v * peak / m);
}

int NoteIndex(char c) {
    switch (c) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    }
    return -1;
}

}  // namespace

Effect RunEffectScript(Script& script) {
    Effect e;
    double peak = 0.8, length = -1;
    std::vector<Layer> layers;
    while (auto cmd = script.Next()) {
        const Command& c = *cmd;
        const std::string& op = c.words[0];
        if (op == "rate") {
            e.rate = c.Int(1);
            if (e.rate < 8000 || e.rate > 96000) c.Fail("rate out of range");
        } else if (op == "peak") {
            peak = c.Number(1);
        } else if (op == "length") {
            length = c.Number(1);
        } else if (op == "layer") {
            layers.push_back(ParseLayer(c));
            if (layers.back().gate < 0) c.Fail("an effect layer needs dur=");
        } else {
            c.Fail("unknown effect command '" + op + "'");
        }
    }
    if (layers.empty()) throw SourceError("effect source has no layer");
    if (length < 0) {
        length = 0;
        for (const Layer& l : layers) length = std::max(length, LayerLength(l, 0));
    }
    e.samples.assign(size_t(std::ceil(length * e.rate)), 0.f);
    for (const Layer& l : layers) RenderLayer(l, l.f0, 0, e.rate, 1.f, e.samples.data(), e.samples.size());
    // A few milliseconds of fade at the very end, so a cut-off tail never clicks.
    size_t fade = std::min<size_t>(e.samples.size(), size_t(e.rate / 200));
    for (size_t i = 0; i < fade; ++i) e.samples[e.samples.size() - 1 - i] *= float(i) / fade;
    Normalise(e.samples, peak);
    return e;
}

std::vector<NoteEvent> ParseNotes(const std::string& text, const std::string& where, int* lengthTicks) {
    std::vector<std::string> tokens;
    {
        std::string cur;
        for (char ch : text) {
            if (std::isspace(static_cast<unsigned char>(ch))) {
                if (!cur.empty()) tokens.push_back(cur), cur.clear();
            } else {
                cur += ch;
            }
        }
        if (!cur.empty()) tokens.push_back(cur);
    }
    auto fail = [&](const std::string& tok, const std::string& why) -> void {
        throw SourceError(where + ": '" + tok + "': " + why);
    };
    int octave = 4, defLength = 48;
    double velocity = 1.0;
    int tick = 0;
    std::vector<NoteEvent> events;
    std::vector<std::pair<size_t, int>> groups;  // (first event index, start tick) of open "("
    auto parseLength = [&](const std::string& tok, size_t pos) {
        if (pos >= tok.size()) return defLength;
        if (tok[pos] != '/') fail(tok, "a length starts with '/'");
        int total = 0;
        size_t i = pos + 1;
        while (i <= tok.size()) {
            size_t j = i;
            while (j < tok.size() && std::isdigit(static_cast<unsigned char>(tok[j]))) ++j;
            if (j == i) fail(tok, "a length is a number");
            int n = std::stoi(tok.substr(i, j - i));
            if (n <= 0 || 192 % n) fail(tok, "length /" + std::to_string(n) + " is not a whole number of ticks");
            int t = 192 / n;
            if (j < tok.size() && tok[j] == '.') {
                if (t % 2) fail(tok, "a dotted length must halve evenly");
                t += t / 2, ++j;
            }
            total += t;
            if (j == tok.size()) break;
            if (tok[j] != '+') fail(tok, "lengths are joined with '+'");
            i = j + 1;
        }
        return total;
    };
    for (const std::string& tok : tokens) {
        char c0 = tok[0];
        if (tok == "(") {
            groups.push_back({events.size(), tick});
        } else if (c0 == ')') {
            if (groups.empty()) fail(tok, "')' without '('");
            int times = tok.size() > 1 ? std::atoi(tok.c_str() + 1) : 2;
            if (times < 1 || times > 64) fail(tok, "repeat count out of range");
            auto [first, startTick] = groups.back();
            groups.pop_back();
            std::vector<NoteEvent> body(events.begin() + long(first), events.end());
            int span = tick - startTick;
            for (int k = 1; k < times; ++k)
                for (NoteEvent e : body) {
                    e.tick += span * k;
                    events.push_back(e);
                }
            tick = startTick + span * times;
        } else if (c0 == '>') {
            ++octave;
        } else if (c0 == '<') {
            --octave;
        } else if (c0 == 'o' && tok.size() == 2 && std::isdigit(static_cast<unsigned char>(tok[1]))) {
            octave = tok[1] - '0';
        } else if (c0 == 'l') {
            defLength = parseLength("/" + tok.substr(1), 0);
        } else if (c0 == 'v') {
            velocity = ParseNumber(tok.substr(1), where);
        } else if (c0 == 'r') {
            int len = parseLength(tok, 1);
            events.push_back({tick, len, {}, velocity});
            tick += len;
        } else if (NoteIndex(c0) >= 0) {
            size_t slash = tok.find('/');
            std::string notes = tok.substr(0, slash);
            int len = parseLength(tok, slash == std::string::npos ? tok.size() : slash);
            NoteEvent e{tick, len, {}, velocity};
            size_t start = 0;
            while (start <= notes.size()) {
                size_t comma = notes.find(',', start);
                std::string n = notes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (n.empty() || NoteIndex(n[0]) < 0) fail(tok, "not a note");
                int pitch = NoteIndex(n[0]);
                size_t i = 1;
                if (i < n.size() && n[i] == '#') ++pitch, ++i;
                else if (i < n.size() && n[i] == 'b') --pitch, ++i;
                int oct = octave;
                if (i < n.size()) {
                    if (!std::isdigit(static_cast<unsigned char>(n[i])) || i + 1 != n.size()) fail(tok, "bad octave");
                    oct = n[i] - '0';
                }
                e.notes.push_back(12 * (oct + 1) + pitch);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            events.push_back(e);
            tick += len;
        } else {
            fail(tok, "unknown token");
        }
    }
    if (!groups.empty()) throw SourceError(where + ": '(' without ')'");
    *lengthTicks = tick;
    return events;
}

Song ParseSong(Script& script) {
    Song song;
    while (auto cmd = script.Next()) {
        const Command& c = *cmd;
        const std::string& op = c.words[0];
        if (op == "rate") {
            song.rate = c.Int(1);
        } else if (op == "tempo") {
            song.tempo = c.Number(1);
            if (song.tempo < 20 || song.tempo > 400) c.Fail("tempo out of range");
        } else if (op == "peak") {
            song.peak = c.Number(1);
        } else if (op == "quality") {
            song.quality = float(c.Number(1));
        } else if (op == "echo") {
            c.AllowOptions({"delay", "feedback", "mix"});
            song.echoDelay = c.NumberOption("delay", 0.3);
            song.echoFeedback = std::clamp(c.NumberOption("feedback", 0.3), 0.0, 0.9);
            song.echoMix = c.NumberOption("mix", 0.2);
        } else if (op == "instrument") {
            Instrument ins;
            ins.layers.push_back(ParseLayer(c, {"pan", "gate"}));
            ins.pan = std::clamp(c.NumberOption("pan", 0), -1.0, 1.0);
            ins.gate = std::clamp(c.NumberOption("gate", 0.9), 0.05, 1.0);
            song.instruments[c.Word(1)] = ins;
        } else if (op == "layer") {
            auto it = song.instruments.find(c.Word(1));
            if (it == song.instruments.end()) c.Fail("no instrument '" + c.Word(1) + "'");
            it->second.layers.push_back(ParseLayer(c));
        } else if (op == "section") {
            c.AllowOptions({});
            const std::string name = c.Word(1);
            if (song.sections.count(name)) c.Fail("section '" + name + "' is given twice");
            std::map<std::string, std::string> text;
            std::vector<std::string> partOrder;
            for (const std::string& line : script.Block(c)) {
                if (line.empty() || line[0] == ';') continue;
                size_t colon = line.find(':');
                if (colon == std::string::npos) c.Fail("section lines read 'INSTRUMENT: notes', got '" + line + "'");
                std::string ins = line.substr(0, colon);
                while (!ins.empty() && ins.back() == ' ') ins.pop_back();
                if (!song.instruments.count(ins)) c.Fail("no instrument '" + ins + "'");
                if (!text.count(ins)) partOrder.push_back(ins);
                text[ins] += " " + line.substr(colon + 1);
            }
            Song::Section sec;
            for (const std::string& ins : partOrder) {
                int len = 0;
                Song::Part p{
                    ins, ParseNotes(text[ins], c.file + ":" + std::to_string(c.line) + ": section " + name + ", " + ins,
                                    &len)};
                if (!sec.parts.empty() && len != sec.length)
                    c.Fail("section " + name + ": part " + ins + " lasts " + std::to_string(len) + " ticks, part " +
                           sec.parts[0].instrument + " " + std::to_string(sec.length));
                sec.length = len;
                sec.parts.push_back(std::move(p));
            }
            if (sec.length == 0) c.Fail("section " + name + " is empty");
            song.sections[name] = std::move(sec);
        } else if (op == "song") {
            c.AllowOptions({});
            for (size_t i = 1; i < c.words.size(); ++i) {
                if (c.words[i] == "|") {
                    if (song.loopIndex >= 0) c.Fail("only one '|' in a song");
                    song.loopIndex = int(song.order.size());
                    continue;
                }
                if (!song.sections.count(c.words[i])) c.Fail("no section '" + c.words[i] + "'");
                song.order.push_back(c.words[i]);
            }
            if (song.loopIndex == int(song.order.size())) c.Fail("'|' must come before a section");
        } else {
            c.Fail("unknown music command '" + op + "'");
        }
    }
    if (song.order.empty()) throw SourceError("music source has no 'song'");
    return song;
}

Music RenderSong(const Song& song, int repeats) {
    Music m;
    m.rate = song.rate;
    bool loop = song.loopIndex >= 0;
    if (repeats > 1 && !loop) throw SourceError("repeats need a loop");
    // The order as played: the loop's sections once more for each repeat.
    std::vector<std::string> order = song.order;
    for (int k = 1; k < repeats; ++k) order.insert(order.end(), song.order.begin() + song.loopIndex, song.order.end());
    int introTicks = 0, bodyTicks = 0;
    for (size_t i = 0; i < song.order.size(); ++i)
        (int(i) < song.loopIndex || !loop ? introTicks : bodyTicks) += song.sections.at(song.order[i]).length;
    double tickSeconds = 60.0 / (song.tempo * 48);
    // Loop points are whole milliseconds; the tempo stretches by a fraction of a sample so that
    // the players' millisecond-to-frame rule lands exactly on the musical loop points.
    auto msToFrame = [&](long ms) { return size_t((long long)(ms)*song.rate / 1000); };
    double startFrame, bodyFrames;
    if (loop) {
        m.loopStartMs = int(std::lround(introTicks * tickSeconds * 1000));
        m.loopEndMs = int(std::lround((introTicks + bodyTicks) * tickSeconds * 1000));
        m.loopStartFrame = msToFrame(m.loopStartMs);
        m.loopEndFrame = msToFrame(m.loopEndMs);
        startFrame = double(m.loopStartFrame);
        bodyFrames = double(m.loopEndFrame - m.loopStartFrame);
    } else {
        startFrame = introTicks * tickSeconds * song.rate;
        bodyFrames = 0;
    }
    auto frameOfTick = [&](long tick) {
        if (!loop || tick <= introTicks)
            return introTicks ? tick * startFrame / introTicks : tick * tickSeconds * song.rate;
        return startFrame + double(tick - introTicks) * bodyFrames / bodyTicks;
    };
    long totalTicks = 0;
    for (const std::string& s : order) totalTicks += song.sections.at(s).length;
    size_t endFrame = size_t(std::lround(frameOfTick(totalTicks)));
    // Room for the longest ring-out of any note and of the echo.
    double tail = 0;
    for (const auto& [name, ins] : song.instruments)
        for (const Layer& l : ins.layers) tail = std::max(tail, l.start + l.release + (l.gate > 0 ? l.gate : 0));
    if (song.echoMix > 0 && song.echoDelay > 0 && song.echoFeedback > 0)
        tail += song.echoDelay * std::ceil(std::log(0.001) / std::log(song.echoFeedback));
    else if (song.echoMix > 0) tail += song.echoDelay;
    size_t frames = endFrame + size_t(std::ceil(tail * song.rate)) + 1;
    // The sections order[first..last) with their ring-out and echo, into a pair of buffers.
    auto render = [&](size_t first, size_t last, std::vector<float>& left, std::vector<float>& right) {
        left.assign(frames, 0.f);
        right.assign(frames, 0.f);
        std::vector<float> scratch;
        long sectionTick = 0;
        for (size_t k = 0; k < first; ++k) sectionTick += song.sections.at(order[k]).length;
        for (size_t k = first; k < last; ++k) {
            const Song::Section& sec = song.sections.at(order[k]);
            for (const Song::Part& part : sec.parts) {
                const Instrument& ins = song.instruments.at(part.instrument);
                double gl = std::cos((ins.pan + 1) * 0.25 * 3.141592653589793) * 1.41421356;
                double gr = std::sin((ins.pan + 1) * 0.25 * 3.141592653589793) * 1.41421356;
                for (const NoteEvent& e : part.events) {
                    if (e.notes.empty()) continue;
                    double f0 = frameOfTick(sectionTick + e.tick);
                    double f1 = frameOfTick(sectionTick + e.tick + e.length);
                    size_t at = size_t(std::lround(f0));
                    double held = (f1 - f0) / song.rate * ins.gate;
                    double longest = 0;
                    for (const Layer& l : ins.layers) longest = std::max(longest, LayerLength(l, held));
                    scratch.assign(size_t(std::ceil(longest * song.rate)) + 1, 0.f);
                    for (int note : e.notes)
                        for (const Layer& l : ins.layers)
                            RenderLayer(l, NoteFrequency(note), held, song.rate, float(e.velocity), scratch.data(),
                                        scratch.size());
                    for (size_t i = 0; i < scratch.size() && at + i < frames; ++i) {
                        left[at + i] += float(scratch[i] * gl);
                        right[at + i] += float(scratch[i] * gr);
                    }
                }
            }
            sectionTick += sec.length;
        }
        if (song.echoMix > 0 && song.echoDelay > 0) {
            // A ping-pong echo: each repeat crosses to the other side.
            size_t d = size_t(song.echoDelay * song.rate);
            std::vector<float> el(frames, 0.f), er(frames, 0.f);
            for (size_t i = d; i < frames; ++i) {
                el[i] = float(right[i - d] + er[i - d] * song.echoFeedback);
                er[i] = float(left[i - d] + el[i - d] * song.echoFeedback);
            }
            for (size_t i = 0; i < frames; ++i) {
                left[i] += float(el[i] * song.echoMix);
                right[i] += float(er[i] * song.echoMix);
            }
        }
    };
    std::vector<float> left, right;
    size_t length = frames;
    if (loop && repeats == 1) {
        // The loop alone, with whatever rings past its end added back at its start: from the loop
        // start on, the file holds exactly the song going round and round, so the jump from the loop
        // end to the loop start is one more step of it.
        size_t ls = m.loopStartFrame, le = m.loopEndFrame, body = le - ls;
        render(size_t(song.loopIndex), order.size(), left, right);
        for (size_t i = le; i < frames; ++i) {
            size_t j = ls + (i - le) % body;
            left[j] += left[i];
            right[j] += right[i];
        }
        // The lead-in stops at the loop start: what of it would ring on (its last notes, its echo)
        // cannot follow every jump back, so over its last 50 ms it fades into the sound that leads
        // into the loop start on every later pass, the end of the loop.
        std::vector<float> introLeft, introRight;
        render(0, size_t(song.loopIndex), introLeft, introRight);
        size_t blend = std::min(ls, size_t(song.rate / 20));
        for (size_t i = 0; i < ls; ++i) {
            left[i] = introLeft[i];
            right[i] = introRight[i];
        }
        for (size_t k = 1; k <= blend; ++k) {  // k frames before the loop start
            double w = double(blend + 1 - k) / double(blend + 1);
            left[ls - k] = float(introLeft[ls - k] * (1 - w) + left[le - k] * w);
            right[ls - k] = float(introRight[ls - k] * (1 - w) + right[le - k] * w);
        }
        length = le;
        m.looped = true;
    } else {
        render(0, order.size(), left, right);
    }
    m.samples.resize(length * 2);
    for (size_t i = 0; i < length; ++i) m.samples[2 * i] = left[i], m.samples[2 * i + 1] = right[i];
    Normalise(m.samples, song.peak);
    if (!m.looped && repeats == 1) {
        // A song that plays once ends where its ring-out falls below -54 dB, with a 50 ms fade.
        float loudest = 0;
        for (float v : m.samples) loudest = std::max(loudest, std::fabs(v));
        size_t end = m.samples.size() / 2;
        while (end > 0 && std::fabs(m.samples[2 * end - 1]) < loudest * 0.002f &&
               std::fabs(m.samples[2 * end - 2]) < loudest * 0.002f)
            --end;
        size_t fade = std::min(end, size_t(song.rate / 20));
        for (size_t i = 0; i < fade; ++i)
            for (int ch = 0; ch < 2; ++ch) m.samples[2 * (end - 1 - i) + ch] *= float(i) / fade;
        m.samples.resize(end * 2);
    }
    return m;
}

}  // namespace assetgen
