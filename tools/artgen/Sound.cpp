/*
 * Synthesises the card sounds and the menu music as mono float samples and saves samples as WAV.
 * Each generator starts from a silent buffer of fixed length, adds taps, sines or notes to it, and
 * normalises last, so the gains only set the balance within a sound. The random engines have fixed
 * seeds and are handed on by reference; adding or reordering a random draw therefore changes
 * everything drawn after it.
 */
#include "Sound.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace ArtGen {

namespace {

constexpr double tau = 6.283185307179586;

// One-pole filters, enough to shape noise into paper and wood.
struct LowPass {
    // y carries the previous output, so each filter serves one signal and must see its samples in
    // order. A cutoff of 900 gives a of about 0.23: each step covers that share of the distance to
    // the input.
    double a, y = 0;
    explicit LowPass(double cutoff) : a(1 - std::exp(-tau * cutoff / sampleRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass low;
    explicit HighPass(double cutoff) : low(cutoff) {}
    // What remains once the slow part is taken away.
    double operator()(double x) { return x - low(x); }
};

void _normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::abs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (m > 0)
        for (float& v : s)
            v *= peak / m;
}

// A short burst of filtered noise: the sound of a card edge touching something.
void _tap(std::vector<float>& out, size_t at, double length, double lowCut, double highCut,
          double gain, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(-1, 1);
    HighPass hp(lowCut);
    LowPass lp(highCut);
    size_t n = size_t(length * sampleRate);
    // A tap that runs past the end of the buffer is cut off there.
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        double t = double(i) / sampleRate;
        // The rise takes 0.25 ms, which softens the onset; the decay scales with length and is
        // down to about 1 percent at the end.
        double env = std::exp(-t / (length * 0.22)) * std::min(1.0, t * 4000);
        out[at + i] += float(gain * env * lp(hp(noise(rng))));
    }
}

// A soft electric-piano voice: a few harmonics with their own decays.
void _note(std::vector<float>& out, double start, double freq, double length, double gain) {
    size_t from = size_t(start * sampleRate);
    // The extra 1.5 s holds the release, which has faded to about 0.25 percent when the loop
    // stops.
    size_t n = size_t((length + 1.5) * sampleRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / sampleRate;
        double release = t < length ? 1.0 : std::exp(-(t - length) * 4);
        double attack = std::min(1.0, t * 300);
        // Higher harmonics fade faster, so a note starts bright and grows mellow.
        double v = std::sin(tau * freq * t) * std::exp(-t * 0.9) +
                   0.35 * std::sin(tau * 2 * freq * t) * std::exp(-t * 2.2) +
                   0.12 * std::sin(tau * 3 * freq * t) * std::exp(-t * 4.0);
        // Wrapped into the loop, so tails ring on over the join.
        out[(from + i) % out.size()] += float(gain * attack * release * v);
    }
}

double _midi(int note) {
    // Note 69 is 440 Hz and 12 steps double the frequency, so 57 gives 220.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace

std::vector<float> CardClick() {
    std::mt19937 rng(11);
    std::vector<float> s(size_t(0.07 * sampleRate), 0.0f);
    _tap(s, 0, 0.05, 1800, 9000, 1.0, rng);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / sampleRate;
        s[i] += float(0.25 * std::sin(tau * 2600 * t) * std::exp(-t * 160));
    }
    _normalise(s, 0.7f);
    return s;
}

std::vector<float> CardPlace() {
    std::mt19937 rng(23);
    std::vector<float> s(size_t(0.16 * sampleRate), 0.0f);
    _tap(s, 0, 0.09, 150, 900, 1.0, rng);
    // The brighter tap comes 4 ms after the dull one, adding an edge to the thud.
    _tap(s, size_t(0.004 * sampleRate), 0.06, 1500, 7000, 0.55, rng);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / sampleRate;
        s[i] += float(0.35 * std::sin(tau * 140 * t) * std::exp(-t * 45));
    }
    _normalise(s, 0.75f);
    return s;
}

std::vector<float> Shuffle() {
    std::mt19937 rng(37);
    std::vector<float> s(size_t(1.0 * sampleRate), 0.0f);
    // A riffle: the cards fall from the thumbs faster and faster, then a soft bridge.
    double t = 0.02;
    int k = 0;
    while (t < 0.72) {
        double gain = 0.5 + 0.5 * std::sin(M_PI * t / 0.72);
        _tap(s, size_t(t * sampleRate), 0.012, 1200 + 150 * (k % 5), 8000, gain, rng);
        // The gap shrinks from about 16 ms to 8 ms, plus up to 4 ms of chance, and stays positive,
        // so the loop ends.
        t += 0.016 - 0.008 * (t / 0.72) + std::uniform_real_distribution<double>(0, 0.004)(rng);
        ++k;
    }
    // Ends at 0.96 s, inside the one-second buffer.
    _tap(s, size_t(0.76 * sampleRate), 0.2, 300, 2500, 0.8, rng);
    _normalise(s, 0.7f);
    return s;
}

std::vector<float> MenuLoop() {
    const double beat = 60.0 / 84;
    const int bars = 8;
    // Exactly the eight bars, about 22.9 s; _note wraps at this length, so the tails land on the
    // first beat in time.
    std::vector<float> s(size_t(bars * 4 * beat * sampleRate), 0.0f);
    // Fmaj7, Em7, Dm7, Cmaj7, twice, the second time closing on G7.
    const int chords[bars][4] = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60},
                                 {48, 52, 55, 59}, {53, 57, 60, 64}, {52, 55, 59, 62},
                                 {50, 53, 57, 60}, {43, 55, 59, 62}};
    const int tune[] = {72, 74, 76, 79, 76, 74, 72, 69, 71, 72, 74, 71, 69, 67, 69, 72};
    std::mt19937 rng(5);
    for (int bar = 0; bar < bars; ++bar) {
        double start = bar * 4 * beat;
        // Each chord note enters 30 ms after the one before, like a gently rolled chord.
        for (int v = 0; v < 4; ++v)
            _note(s, start + v * 0.03, _midi(chords[bar][v]), 4 * beat, 0.11);
        // The bass plays the chord's lowest note an octave down, then the fifth above that: 41 and
        // 48 in the first bar.
        _note(s, start, _midi(chords[bar][0] - 12), 2 * beat, 0.2);
        _note(s, start + 2 * beat, _midi(chords[bar][0] - 12 + 7), 2 * beat, 0.14);
        for (int q = 0; q < 2; ++q) {
            // Two notes in each of eight bars use the 16 entries once.
            int idx = (bar * 2 + q) % 16;
            // Each tune note falls on the first or third beat, or by chance half a beat later.
            double when = start + (q * 2 + (rng() % 2) * 0.5) * beat;
            _note(s, when, _midi(tune[idx]), 1.2 * beat, 0.12);
        }
    }
    _normalise(s, 0.55f);
    return s;
}

bool WriteWav(const QString& file, const std::vector<float>& samples) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(samples.size() * 2);
    f.write("RIFF");
    // The RIFF size leaves out its own 8 bytes: 36 of remaining header plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    // Bytes per second: one channel of 2-byte samples, so 44100.
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    f.write("data");
    u32(bytes);
    // Clamping first makes loud samples saturate instead of wrapping round; 1.0 becomes 32767 and
    // -1.0 becomes -32767.
    for (float v : samples)
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return true;
}

} // namespace ArtGen
