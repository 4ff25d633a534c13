// What the alarm player keeps of a sound file: never more than can be
// heard, whatever the file's header claims.

#include "platform/qt/decodedsound.h"

#include "wavfile.h"

#include "support/testenv.h"

#include <QFile>
#include <QtEndian>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kirvano;
using namespace kirvano::test;

namespace {

size_t bytesKept(const DecodedSound &sound)
{
    return sound.samples.capacity() * sizeof(sound.samples[0]);
}

// A half-second stereo FLAC whose header claims ten minutes.
bool writeLyingFlac(const QString &path)
{
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(48000, 8000);
    sf_writef_short(file, samples.data(), 24000);
    sf_close(file);

    // STREAMINFO's total sample count: the low 36 bits of the 8 bytes at 18.
    QFile flac(path);
    if (!flac.open(QIODevice::ReadWrite) || !flac.seek(18))
        return false;
    QByteArray field = flac.read(8);
    const quint64 claimed = (qFromBigEndian<quint64>(field.constData()) & ~((quint64(1) << 36) - 1)) | 600 * 48000;
    qToBigEndian(claimed, field.data());
    return flac.seek(18) && flac.write(field) == 8;
}

} // namespace

TEST(DecodedSound, HeaderClaimingTenMinutesKeepsWhatTheFileHolds)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "libsndfile for Windows is built without FLAC, whose header this needs";
#endif
    const QString lying = freshFolder(QStringLiteral("lying")) + QStringLiteral("/1.wav");
    ASSERT_TRUE(writeLyingFlac(lying));
    const std::optional<DecodedSound> sound = decodeSoundFile(lying, 0.82f);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->milliseconds(), 500);
    EXPECT_EQ(bytesKept(*sound), size_t(24000 * 2 * 2)) << "the buffer was sized from the header";
}

TEST(DecodedSound, LongFileIsCutToWhatCanBeHeard)
{
    const QString song = freshFolder(QStringLiteral("long")) + QStringLiteral("/song.wav");
    ASSERT_TRUE(writeToneWav(song, 60, 440, 0.5));
    const std::optional<DecodedSound> sound = decodeSoundFile(song, 0.82f);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->milliseconds(), LongestSoundSeconds * 1000);
    EXPECT_EQ(bytesKept(*sound), size_t(LongestSoundSeconds) * 48000 * 2);
}

TEST(DecodedSound, FileInAFolderNamedBeyondASCII)
{
    // "Ω" lies outside the ANSI code page of a western Windows, "à" inside.
    const QString path = freshFolder(QStringLiteral("Città Ω")) + QStringLiteral("/1.wav");
    ASSERT_TRUE(writeToneWav(path, 0.5, 440, 0.5));
    QString problem;
    const std::optional<DecodedSound> sound = decodeSoundFile(path, 0.82f, &problem);
    ASSERT_TRUE(sound) << problem.toStdString();
    EXPECT_EQ(sound->milliseconds(), 500);
}
