#pragma once

#include <QString>

#include <memory>

namespace kirvano {

struct DecodedSound;

// Where the alarm's player plays its decoded sounds: the platform's sound
// system, on the default output device at the moment each sound starts.
// Nothing here waits for the sound system, and each outage is logged once.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Plays the sound from its start, ending the one in progress.
    virtual void play(std::shared_ptr<const DecodedSound> sound, const QString &title) = 0;
    // Ends the sound in progress.
    virtual void stop() = 0;
};

// Whether the platform's output plays 16-bit samples at this rate and
// channel count.
bool soundOutputPlays(int rate, int channels);

// The platform's output, which names itself in the log with name. The build
// links the one of the platform it is made for.
std::shared_ptr<SoundOutput> makeSoundOutput(const QString &name);

} // namespace kirvano
