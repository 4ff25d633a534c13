/*
 * Turns a sound file into a DecodedSound through libsndfile: decodeSoundFile opens it (by a
 * wide-character path on Windows), checks with soundOutputPlays that its rate and channel count
 * can be played, keeps the file's channel map if libsndfile gives one, then readSamples pulls
 * blocks of float frames and turns each sample, times the gain, into 16 bits. Every refusal goes
 * through refuse, which fills the optional problem text and gives nothing.
 */
#include "decodedsound.h"

#include "soundoutput.h"

#include <QDir>
#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kirvano {

namespace {

// Frames per read; the block buffer holds BlockFrames times the channel count floats, so 8192 for
// stereo.
constexpr sf_count_t BlockFrames = 4096;

struct CloseSoundFile
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, CloseSoundFile>;

std::optional<DecodedSound> refuse(QString *problem, const QString &why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

qint16 toSample(float value)
{
    // Values past full scale, as a gain above one gives, are clamped first: 1.5 gives 32767, -1
    // gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
    return qint16(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Reads blocks until the file ends or the bounds are reached. The header's
// length is a hint only: a file may hold far less than it claims.
void readSamples(SNDFILE *file, const SF_INFO &info, float gain, DecodedSound &sound)
{
    const auto channels = size_t(info.channels);
    // At 48000 Hz stereo the seconds allow 480000 frames and the bytes 8388608/4 = 2097152, so
    // 480000; at 192000 Hz with 8 channels the bytes win with 524288 frames.
    const sf_count_t most = std::min(sf_count_t(LongestSoundSeconds) * info.samplerate,
                                     sf_count_t(LargestSoundBytes / (sizeof(qint16) * channels)));
    sound.samples.reserve(size_t(std::clamp<sf_count_t>(info.frames, 0, most)) * channels);
    // Read as float, every sample format comes in full scale ±1.
    std::vector<float> block(size_t(BlockFrames) * channels);
    for (sf_count_t done = 0; done < most;) {
        const sf_count_t read = sf_readf_float(file, block.data(), std::min(BlockFrames, most - done));
        if (read <= 0)
            break;
        for (size_t i = 0; i < size_t(read) * channels; ++i)
            sound.samples.push_back(toSample(block[i] * gain));
        done += read;
    }
    sound.samples.shrink_to_fit();
}

SNDFILE *openSoundFile(const QString &path, SF_INFO &info)
{
#ifdef Q_OS_WIN
    // sf_open takes an ANSI path there, which cannot name every folder.
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return sf_wchar_open(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), SFM_READ, &info);
#else
    return sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
#endif
}

} // namespace

std::optional<DecodedSound> decodeSoundFile(const QString &path, float gain, QString *problem)
{
    SF_INFO info{};
    const SoundFile file(openSoundFile(path, info));
    if (!file)
        return refuse(problem, QString::fromUtf8(sf_strerror(nullptr)));
    if (!soundOutputPlays(info.samplerate, info.channels))
        return refuse(
            problem,
            QStringLiteral("no sound server plays %1 channels at %2 Hz").arg(info.channels).arg(info.samplerate));
    DecodedSound sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    std::vector<int> map(size_t(info.channels));
    // When libsndfile cannot give the map, channelMap stays empty.
    if (sf_command(file.get(), SFC_GET_CHANNEL_MAP_INFO, map.data(), int(map.size() * sizeof(int))) == SF_TRUE)
        sound.channelMap = std::move(map);
    readSamples(file.get(), info, gain, sound);
    if (sound.samples.empty())
        return refuse(problem, QStringLiteral("it holds no sound"));
    return sound;
}

} // namespace kirvano
