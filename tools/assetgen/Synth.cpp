#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// Smooths the jump of a square or saw at its wrap (polynomial band-limited step), so high
// notes do not alias into harsh whistles.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0;
    double held = 0;
    uint32_t noise;
    explicit Oscillator(uint32_t seed) : noise(seed ? seed : 1) {}
    double Random() {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        return (noise & 0xFFFFFF) / double(0x800000) - 1.0;
    }
    double Step(Wave w, double hz, double duty, int rate) {
        double dt = std::min(hz / rate, 0.5);
        double v = 0;
        switch (w) {
        case Wave::Sine: v = std::sin(kTau * phase); break;
        case Wave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
        case Wave::Saw: v = 2 * phase - 1 - PolyBlep(phase, dt); break;
        case Wave::Square: {
            double p2 = std::fmod(phase + 1 - duty, 1.0);
            v = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(p2, dt);
            break;
        }
        case Wave::Noise:
            if (hz <= 0) return Random();
            v = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (w == Wave::Noise) held = Random();
        }
        return v;
    }
};

double Envelope(const Layer& l, double t, double gate) {
    auto held = [&](double u) {
        if (u < l.attack) return u / l.attack;
        u -= l.attack;
        if (u < l.decay) {
            double k = 1 - u / l.decay;  // a curved fall: quick at first, gentle into the sustain level
            return l.sustain + (1.0 - l.sustain) * k * k;
        }
        return l.sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    double x = (t - gate) / std::max(l.release, 1e-6);
    if (x >= 1) return 0;
    return held(gate) * (1 - x) * (1 - x);
}

}  // namespace

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Layer ParseLayer(const Command& c, std::initializer_list<const char*> extraKeys) {
    static const char* keys[] = {"wave", "f", "curve", "sweep", "bend", "ratio", "duty", "t",      "dur", "vol",
                                 "a",    "d", "s",     "r",     "vib",  "lp",    "hp",   "unison", "seed"};
    for (const auto& [k, v] : c.options) {
        bool known =
            std::find_if(std::begin(keys), std::end(keys), [&](const char* a) { return k == a; }) != std::end(keys) ||
            std::find_if(extraKeys.begin(), extraKeys.end(), [&](const char* a) { return k == a; }) != extraKeys.end();
        if (!known) c.Fail("unknown option '" + k + "'");
    }
    Layer l;
    std::string w = c.Option("wave", "square");
    if (w == "sine") l.wave = Wave::Sine;
    else if (w == "square") l.wave = Wave::Square;
    else if (w == "triangle") l.wave = Wave::Triangle;
    else if (w == "saw") l.wave = Wave::Saw;
    else if (w == "noise") l.wave = Wave::Noise;
    else c.Fail("unknown wave '" + w + "' (sine, square, triangle, saw, noise)");
    if (c.Has("f")) {
        l.fixedPitch = true;
        std::tie(l.f0, l.f1) = c.RangeOption("f", 440);
    } else if (l.wave == Wave::Noise) {
        l.fixedPitch = true;
        l.f0 = l.f1 = 0;
    }
    std::string curve = c.Option("curve", "exp");
    if (curve != "exp" && curve != "lin") c.Fail("curve is exp or lin");
    l.expSweep = curve == "exp" && l.f0 > 0 && l.f1 > 0;
    l.sweepTime = c.NumberOption("sweep", -1);
    l.bend = c.NumberOption("bend", 0);
    l.ratio = c.NumberOption("ratio", 1);
    l.duty = std::clamp(c.NumberOption("duty", 0.5), 0.01, 0.99);
    l.start = c.NumberOption("t", 0);
    l.gate = c.NumberOption("dur", -1);
    l.volume = c.NumberOption("vol", 0.5);
    l.attack = std::max(1e-4, c.NumberOption("a", 0.002));
    l.decay = std::max(0.0, c.NumberOption("d", 0));
    l.sustain = std::clamp(c.NumberOption("s", 1), 0.0, 1.0);
    l.release = std::max(1e-4, c.NumberOption("r", 0.02));
    std::tie(l.vibRate, l.vibDepth) = c.RangeOption("vib", 0);
    if (c.Has("vib") && c.Option("vib", "").find(':') == std::string::npos) c.Fail("vib is RATE:SEMITONES");
    std::tie(l.lp0, l.lp1) = c.RangeOption("lp", 0);
    l.hp = c.NumberOption("hp", 0);
    l.unison = c.NumberOption("unison", 0);
    l.seed = uint32_t(c.NumberOption("seed", 1));
    return l;
}

double LayerLength(const Layer& layer, double noteLength) {
    double gate = layer.gate >= 0 ? layer.gate : noteLength;
    return layer.start + gate + layer.release;
}

void RenderLayer(const Layer& l, double hz, double noteLength, int rate, float gain, float* out, size_t size) {
    double gate = l.gate >= 0 ? l.gate : noteLength;
    size_t first = size_t(std::lround(l.start * rate));
    size_t count = size_t(std::ceil((gate + l.release) * rate));
    double sweepTime = l.sweepTime > 0 ? l.sweepTime : std::max(gate, 1e-3);
    double a0 = l.fixedPitch ? l.f0 : hz * l.ratio;
    double a1 = l.fixedPitch ? l.f1 : hz * l.ratio * std::pow(2.0, l.bend / 12.0);
    bool expo = l.fixedPitch ? l.expSweep : true;
    Oscillator osc(l.seed), osc2(l.seed * 7919u + 13u);
    double lpState = 0, lpState2 = 0, hpState = 0, hpIn = 0;
    double unisonRatio = std::pow(2.0, l.unison / 1200.0);
    for (size_t i = 0; i < count && first + i < size; ++i) {
        double t = double(i) / rate;
        double u = std::min(t / sweepTime, 1.0);
        double f = (expo && a0 > 0 && a1 > 0) ? a0 * std::pow(a1 / a0, u) : a0 + (a1 - a0) * u;
        if (l.vibDepth != 0) f *= std::pow(2.0, l.vibDepth * std::sin(kTau * l.vibRate * t) / 12.0);
        double v = osc.Step(l.wave, f, l.duty, rate);
        if (l.unison != 0) v = 0.5 * (v + osc2.Step(l.wave, f * unisonRatio, l.duty, rate));
        if (l.lp0 > 0) {
            double cutoff = l.lp0 * std::pow(std::max(l.lp1, 1.0) / l.lp0, u);
            double k = 1 - std::exp(-kTau * std::min(cutoff, rate * 0.45) / rate);
            // Two one-pole stages: a 12 dB per octave slope, soft enough for chip sounds, firm enough
            // to take the hiss off noise.
            lpState += k * (v - lpState);
            lpState2 += k * (lpState - lpState2);
            v = lpState2;
        }
        if (l.hp > 0) {
            double k = std::exp(-kTau * l.hp / rate);
            double y = k * (hpState + v - hpIn);
            hpIn = v;
            hpState = y;
            v = y;
        }
        out[first + i] += float(v * l.volume * Envelope(l, t, gate) * gain);
    }
}

}  // namespace assetgen
