#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

namespace kirvano {

// The start of a sound file decoded into 16-bit samples at its own rate and
// channels, scaled by a gain.
struct DecodedSound
{
    int rate = 0;
    int channels = 0;
    // Where each channel belongs, as libsndfile names it (SF_CHANNEL_MAP_*);
    // empty when the file does not say.
    std::vector<int> channelMap;
    std::vector<qint16> samples; // interleaved

    qint64 milliseconds() const { return qint64(samples.size() / channels) * 1000 / rate; }
};

// How much of a file is decoded and kept. A call is heard until the next
// sweep starts the next sound, about five seconds later; the rest of a
// longer file is never heard. The byte bound caps files of many channels at
// high rates.
inline constexpr int LongestSoundSeconds = 10;
inline constexpr std::size_t LargestSoundBytes = 8u << 20;

// Decodes the start of a sound file (WAV and what else libsndfile reads,
// integer and float samples alike), at most LongestSoundSeconds and
// LargestSoundBytes of it whatever its header claims, and multiplies its
// samples by gain. Nothing, and the reason in *problem, when the file is
// missing, unreadable, not a sound, holds no samples, or has a rate or
// channel count the sound server cannot play.
std::optional<DecodedSound> decodeSoundFile(const QString &path, float gain, QString *problem = nullptr);

} // namespace kirvano
