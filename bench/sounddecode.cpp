// Memory of the alarm player's decoder: each file named is decoded as the
// player does it and kept, as the player keeps it.
//
// Rows: per file, what came out (rate, channels, length, bytes kept) or that
// it cannot be played; then the peak resident memory of the whole run.
// Run it under a lowered address-space limit (prlimit --as=...) to see
// what a modest PC does with the same files.

#include "benchenv.h"

#include "platform/qt/decodedsound.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <optional>
#include <vector>

using namespace kirvano;
using namespace kirvano::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    std::printf("before decoding: VmHWM %.1f MB\n", statusMB("VmHWM"));
    std::vector<DecodedSound> kept;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        std::optional<DecodedSound> sound = decodeSoundFile(path, 0.82f);
        if (!sound) {
            std::printf("%s: cannot be played; VmHWM %.1f MB\n", argv[i], statusMB("VmHWM"));
            continue;
        }
        const double keptMB = double(sound->samples.capacity() * sizeof(sound->samples[0])) / 1e6;
        std::printf("%s: %d Hz, %d channels, %lld ms, %.2f MB kept; VmHWM %.1f MB\n", argv[i], sound->rate,
                    sound->channels, static_cast<long long>(sound->milliseconds()), keptMB, statusMB("VmHWM"));
        kept.push_back(std::move(*sound));
    }
    std::printf("peak resident memory (VmHWM): %.1f MB\n", statusMB("VmHWM"));
    return 0;
}
