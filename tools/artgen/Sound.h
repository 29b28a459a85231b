#pragma once

#include <QString>

#include <vector>

namespace ArtGen {

constexpr int sampleRate = 22050;

std::vector<float> CardClick();
std::vector<float> CardPlace();
std::vector<float> Shuffle();
// A calm loop of piano chords, bass and a little tune; its end joins its start.
std::vector<float> MenuLoop();

// 16-bit mono PCM.
bool WriteWav(const QString& file, const std::vector<float>& samples);

} // namespace ArtGen
