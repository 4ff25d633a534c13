#pragma once

#include "soundoutput.h"

#include <QString>

#include <memory>
#include <mutex>
#include <thread>

namespace kirvano {

// Windows' sound output as the alarm's player needs it, through waveOut on
// the wave mapper: Windows' default output device at the moment a sound
// starts. A thread of its own opens the device, hands it the sound whole
// and closes it when the sound has ended, so a device that goes away and
// comes back, or a new default, is taken at the next sound.
//
// Nothing here waits for the device: play() and stop() leave a request for
// the thread. A device that cannot be opened is logged once, with the name
// given, until one opens again.
class WaveOutput : public SoundOutput
{
public:
    explicit WaveOutput(const QString &name);
    // Ends the sound in progress and joins the thread.
    ~WaveOutput() override;
    WaveOutput(const WaveOutput &) = delete;
    WaveOutput &operator=(const WaveOutput &) = delete;

    void play(std::shared_ptr<const DecodedSound> sound, const QString &title) override;
    void stop() override;

private:
    struct Device;
    struct Request
    {
        bool pending = false;
        std::shared_ptr<const DecodedSound> sound; // none: stop
        QString title;
    };

    void run();
    void post(Request request);

    const QString m_name;
    void *const m_wake;               // a Win32 event: a request is waiting
    std::unique_ptr<Device> m_device; // the thread's alone
    std::mutex m_mutex;
    Request m_request;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace kirvano
