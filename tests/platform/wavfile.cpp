/*
 * Writes the WAV files the sound tests play and reads back what they measure: writeToneWav makes a
 * mono sine tone in 16-bit PCM or 32-bit float, writeChannelToneWav a 16-bit
 * WAVE_FORMAT_EXTENSIBLE file with the tone on one channel and silence on the rest, and readWav
 * returns the peak and length of a 16-bit PCM file. Every header field is appended byte by byte
 * through the little-endian helpers. readWav walks the RIFF chunks in order and needs the fmt
 * chunk before the data chunk.
 */
#include "wavfile.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace kirvano::test {

namespace {

// Writes the low byte first whatever the host's byte order, as RIFF stores every number.
void appendLe16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

void appendLe32(QByteArray &out, quint32 v)
{
    appendLe16(out, quint16(v & 0xFFFF));
    appendLe16(out, quint16(v >> 16));
}

} // namespace

bool writeToneWav(const QString &path, double seconds, double frequency, double amplitude, int rate, bool floatSamples)
{
    // Frames are truncated, not rounded: 0.5 s at 48000 Hz gives 24000 frames.
    const int frames = int(seconds * rate);
    const int bytes = floatSamples ? 4 : 2;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        // With amplitude 0.5 the 16-bit peak is lround(0.5 * 32767) = 16384, which readWav reports
        // as 16384 / 32768 = 0.5.
        const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate);
        if (floatSamples)
            appendLe32(data, std::bit_cast<quint32>(float(v)));
        else
            appendLe16(data, quint16(qint16(std::lround(v * 32767))));
    }
    QByteArray wav("RIFF");
    // 36 counts everything after this field up to the samples: "WAVE" (4), the fmt header (8) and
    // body (16), and the data header (8).
    appendLe32(wav, quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);
    appendLe16(wav, floatSamples ? 3 : 1); // IEEE float or PCM
    appendLe16(wav, 1);                    // mono
    appendLe32(wav, quint32(rate));
    // Mono, so the byte rate is rate times one sample's size and the block alignment is that size.
    appendLe32(wav, quint32(rate * bytes));
    appendLe16(wav, quint16(bytes));
    appendLe16(wav, quint16(8 * bytes));
    wav.append("data");
    appendLe32(wav, quint32(data.size()));
    wav.append(data);

    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

bool writeChannelToneWav(const QString &path, int channels, quint32 channelMask, int toneChannel, double seconds,
                         double frequency, double amplitude, int rate)
{
    const int frames = int(seconds * rate);
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate);
        for (int c = 0; c < channels; ++c)
            appendLe16(data, c == toneChannel ? quint16(qint16(std::lround(v * 32767))) : 0);
    }
    QByteArray wav("RIFF");
    // 60 is 4 for "WAVE", 8 + 40 for the fmt chunk and 8 for the data header.
    appendLe32(wav, quint32(60 + data.size()));
    wav.append("WAVEfmt ");
    // The 40-byte fmt body is the 16 bytes of the plain format, 2 for the extension size and the
    // 22 extension bytes.
    appendLe32(wav, 40);
    appendLe16(wav, 0xFFFE); // WAVE_FORMAT_EXTENSIBLE
    appendLe16(wav, quint16(channels));
    appendLe32(wav, quint32(rate));
    appendLe32(wav, quint32(rate * 2 * channels));
    appendLe16(wav, quint16(2 * channels));
    appendLe16(wav, 16);
    appendLe16(wav, 22); // extension size
    appendLe16(wav, 16); // valid bits
    appendLe32(wav, channelMask);
    // KSDATAFORMAT_SUBTYPE_PCM
    wav.append(QByteArray::fromHex("0100000000001000800000aa00389b71"));
    wav.append("data");
    appendLe32(wav, quint32(data.size()));
    wav.append(data);

    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

// Any failure gives a default WavInfo: an unreadable file, a file that is not RIFF/WAVE, a chunk
// that runs past the end, or a data chunk with no 16-bit PCM fmt chunk before it. Only format tag
// 1 counts, so the float and extensible files written above are refused.
WavInfo readWav(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = f.readAll();
    // Numbers are read from a copy: g++ takes QByteArray's shared empty
    // buffer for the data and warns of reads past it in sanitized builds.
    const std::vector<char> raw(wav.begin(), wav.end());
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    bool pcm16 = false;
    quint32 bytesPerSecond = 0;
    qsizetype pos = 12;
    // Chunks start right after the 12-byte RIFF header; each has an 8-byte header of id and size.
    while (pos + 8 <= wav.size()) {
        const QByteArray id = wav.mid(pos, 4);
        const qsizetype size = qFromLittleEndian<quint32>(raw.data() + pos + 4);
        const qsizetype body = pos + 8;
        if (body + size > wav.size())
            return {};
        if (id == "fmt " && size >= 16) {
            // In the fmt body the format tag is at 0, the byte rate at 8 and the bits per sample
            // at 14.
            pcm16 = qFromLittleEndian<quint16>(raw.data() + body) == 1
                    && qFromLittleEndian<quint16>(raw.data() + body + 14) == 16;
            bytesPerSecond = qFromLittleEndian<quint32>(raw.data() + body + 8);
        } else if (id == "data") {
            if (!pcm16 || bytesPerSecond == 0)
                return {};
            int peak = 0;
            // The peak spans every channel; the length is the data size over the byte rate, so
            // 48000 bytes at 96000 bytes/s give 500 ms.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(raw.data() + body + i))));
            return {peak / 32768.0, size * 1000.0 / bytesPerSecond};
        }
        // An odd size 5 moves on to body + 6.
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    // A file with no data chunk ends here.
    return {};
}

} // namespace kirvano::test
