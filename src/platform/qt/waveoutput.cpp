/*
 * Plays decoded sounds through waveOut on a thread that the constructor starts. play() and stop()
 * store one pending Request under the mutex and set the wake event. run() waits on that event and
 * on the device's done event, takes the request, and either starts a sound on the Device or closes
 * it, then closes the device once its buffer has played out. Device owns the waveOut handle, its
 * single header and the sound whose samples that header points into, so the sound lives until
 * close(). A failure to open is logged once per outage, except a refused format, which is logged
 * each time.
 */
#include "waveoutput.h"

#include "decodedsound.h"

#include <QDebug>

// windows.h first: the others build on it.
#include <windows.h>

#include <ks.h>
#include <ksmedia.h>
#include <mmreg.h>
#include <mmsystem.h>
#include <sndfile.h>

#include <iterator>
#include <utility>

namespace kirvano {

// The open device and the one sound on it. The sound's samples are the
// device's buffer, so the sound is kept until the device is closed.
struct WaveOutput::Device
{
    explicit Device(const QString &name) : name(name) {}
    ~Device()
    {
        // The device is closed before the event it signals is released.
        close();
        if (done)
            CloseHandle(done);
    }

    void start(std::shared_ptr<const DecodedSound> played, const QString &title);
    // Closes the device once the sound has been played.
    void closeIfDone();
    void close();
    void outage(const QString &why);

    const QString name;
    // An auto-reset event, first unsignaled; with CALLBACK_EVENT waveOut sets it on open, on close
    // and when the buffer is done, and each of these wakes run().
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr); // the device calls back
    HWAVEOUT handle = nullptr;
    // The one buffer written to the device; closeIfDone() reads its WHDR_DONE flag.
    WAVEHDR header{};
    std::shared_ptr<const DecodedSound> sound;
    // Set by outage() so that a run of failed opens logs once; the next successful open clears it.
    bool inOutage = false;
};

namespace {

// The speaker of each of libsndfile's channel places, SF_CHANNEL_MAP_MONO first.
constexpr DWORD Speakers[] = {SPEAKER_FRONT_CENTER,
                              SPEAKER_FRONT_LEFT,
                              SPEAKER_FRONT_RIGHT,
                              SPEAKER_FRONT_CENTER,
                              SPEAKER_FRONT_LEFT,
                              SPEAKER_FRONT_RIGHT,
                              SPEAKER_FRONT_CENTER,
                              SPEAKER_BACK_CENTER,
                              SPEAKER_BACK_LEFT,
                              SPEAKER_BACK_RIGHT,
                              SPEAKER_LOW_FREQUENCY,
                              SPEAKER_FRONT_LEFT_OF_CENTER,
                              SPEAKER_FRONT_RIGHT_OF_CENTER,
                              SPEAKER_SIDE_LEFT,
                              SPEAKER_SIDE_RIGHT,
                              SPEAKER_TOP_CENTER,
                              SPEAKER_TOP_FRONT_LEFT,
                              SPEAKER_TOP_FRONT_RIGHT,
                              SPEAKER_TOP_FRONT_CENTER,
                              SPEAKER_TOP_BACK_LEFT,
                              SPEAKER_TOP_BACK_RIGHT,
                              SPEAKER_TOP_BACK_CENTER};
// One entry per place from MONO to TOP_REAR_CENTER, so place - SF_CHANNEL_MAP_MONO always indexes
// inside the table.
static_assert(std::size(Speakers) == SF_CHANNEL_MAP_TOP_REAR_CENTER - SF_CHANNEL_MAP_MONO + 1);

// The file's own speakers where it names them in the order Windows keeps
// them; else none, and Windows plays the channels in their order.
DWORD speakerMask(const DecodedSound &sound)
{
    if (sound.channelMap.size() != size_t(sound.channels))
        return 0;
    DWORD mask = 0;
    DWORD last = 0;
    for (const int place : sound.channelMap) {
        if (place < SF_CHANNEL_MAP_MONO || place > SF_CHANNEL_MAP_TOP_REAR_CENTER)
            return 0;
        const DWORD speaker = Speakers[place - SF_CHANNEL_MAP_MONO];
        // Speaker bits must rise strictly. A map of left, right, center gives 0x1, 0x2, 0x4 and
        // the mask 0x7. A map of center, left stops at left, since 0x1 <= 0x4, and gives 0.
        if (speaker <= last)
            return 0;
        mask |= speaker;
        last = speaker;
    }
    return mask;
}

// Interleaved 16-bit PCM: two channels at 44100 Hz give a block of 4 bytes and 176400 bytes per
// second. Mono and stereo use the plain PCM tag; more channels need the extensible form.
WAVEFORMATEXTENSIBLE formatOf(const DecodedSound &sound)
{
    WAVEFORMATEXTENSIBLE format{};
    format.Format.nChannels = WORD(sound.channels);
    format.Format.nSamplesPerSec = DWORD(sound.rate);
    format.Format.wBitsPerSample = 16;
    format.Format.nBlockAlign = WORD(sound.channels * 2);
    format.Format.nAvgBytesPerSec = DWORD(sound.rate) * format.Format.nBlockAlign;
    if (sound.channels <= 2) {
        format.Format.wFormatTag = WAVE_FORMAT_PCM;
        return format;
    }
    format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    // cbSize counts the bytes that follow WAVEFORMATEX, which is the extensible part.
    format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    format.Samples.wValidBitsPerSample = 16;
    format.dwChannelMask = speakerMask(sound);
    format.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    return format;
}

// Falls back to "error N" when Windows has no text for the code.
QString errorText(MMRESULT result)
{
    wchar_t text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) != MMSYSERR_NOERROR)
        return QStringLiteral("error %1").arg(result);
    return QString::fromWCharArray(text);
}

} // namespace

WaveOutput::WaveOutput(const QString &name)
    : m_name(name)
    , m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    , m_device(std::make_unique<Device>(name))
{
    // run() waits on both events, so without either one no thread starts, and play() and stop()
    // only leave a request that nothing takes.
    if (!m_wake || !m_device->done) {
        qWarning().noquote() << m_name + QStringLiteral(": the sound thread cannot start; the alarm is silent");
        return;
    }
    m_thread = std::thread([this] { run(); });
}

WaveOutput::~WaveOutput()
{
    // m_quit is set under the mutex before the wake, so run() sees it and returns. The device then
    // closes when m_device is destroyed after the join.
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        SetEvent(m_wake);
        m_thread.join();
    }
    if (m_wake)
        CloseHandle(m_wake);
}

void WaveOutput::play(std::shared_ptr<const DecodedSound> sound, const QString &title)
{
    post({true, std::move(sound), title});
}

void WaveOutput::stop()
{
    post({true, nullptr, {}});
}

void WaveOutput::post(Request request)
{
    {
        std::lock_guard lock(m_mutex);
        m_request = std::move(request); // a later request replaces one not yet taken
    }
    // An auto-reset event: several posts before run() wakes give one wake, and only the latest
    // request is left to take.
    SetEvent(m_wake);
}

void WaveOutput::run()
{
    const HANDLE events[] = {m_wake, m_device->done};
    for (;;) {
        // A wake from done finds no pending request, so only closeIfDone() acts.
        WaitForMultipleObjects(DWORD(std::size(events)), events, FALSE, INFINITE);
        Request request;
        {
            std::lock_guard lock(m_mutex);
            if (m_quit)
                return; // the device closes with it
            // Leaves a default Request, whose pending is false, so the same request is never run
            // twice.
            request = std::exchange(m_request, {});
        }
        if (request.pending) {
            if (request.sound)
                m_device->start(std::move(request.sound), request.title);
            else
                m_device->close();
        }
        m_device->closeIfDone();
    }
}

void WaveOutput::Device::start(std::shared_ptr<const DecodedSound> played, const QString &title)
{
    // One header serves one sound, so any sound in progress ends first.
    close();
    WAVEFORMATEXTENSIBLE format = formatOf(*played);
    // The wave mapper: the default device now, whichever it is.
    const MMRESULT opened = waveOutOpen(&handle, WAVE_MAPPER, &format.Format, DWORD_PTR(done), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        handle = nullptr;
        // A refused format belongs to this file, not to the device, so it is logged each time and
        // starts no outage.
        if (opened == WAVERR_BADFORMAT)
            qWarning().noquote() << name + QStringLiteral(": ") + title
                                        + QStringLiteral(" cannot be played: the device does not take its format");
        else
            outage(errorText(opened));
        return;
    }
    if (inOutage) {
        qInfo().noquote() << name + QStringLiteral(": the sound device answers again");
        inOutage = false;
    }
    sound = std::move(played);
    header = {};
    // The header points into the shared samples without a copy; waveOut takes a non-const pointer
    // but only reads from it.
    header.lpData = reinterpret_cast<LPSTR>(const_cast<qint16 *>(sound->samples.data()));
    header.dwBufferLength = DWORD(sound->samples.size() * sizeof(qint16));
    MMRESULT written = waveOutPrepareHeader(handle, &header, sizeof(header));
    if (written == MMSYSERR_NOERROR)
        written = waveOutWrite(handle, &header, sizeof(header));
    // A failed prepare or write closes the device at once, which also drops the sound.
    if (written != MMSYSERR_NOERROR) {
        qWarning().noquote() << name + QStringLiteral(": ") + title + QStringLiteral(" cannot be played: ")
                                    + errorText(written);
        close();
    }
}

void WaveOutput::Device::closeIfDone()
{
    // The driver sets WHDR_DONE when the buffer has finished, and the done event wakes run() to
    // check it.
    if (handle && (header.dwFlags & WHDR_DONE))
        close();
}

void WaveOutput::Device::close()
{
    if (!handle)
        return;
    waveOutReset(handle); // hands the buffer back at once
    // The header is unprepared only when its prepare succeeded.
    if (header.dwFlags & WHDR_PREPARED)
        waveOutUnprepareHeader(handle, &header, sizeof(header));
    waveOutClose(handle);
    handle = nullptr;
    header = {};
    sound.reset();
}

void WaveOutput::Device::outage(const QString &why)
{
    if (inOutage)
        return;
    inOutage = true;
    qWarning().noquote() << name + QStringLiteral(": no sound device (") + why
                                + QStringLiteral("); the alarm is silent until one answers");
}

bool soundOutputPlays(int rate, int channels)
{
    // The bounds of PulseAudio's, so that the same files play on either system.
    return channels > 0 && channels <= 32 && rate > 0 && rate <= 384000;
}

std::shared_ptr<SoundOutput> makeSoundOutput(const QString &name)
{
    return std::make_shared<WaveOutput>(name);
}

} // namespace kirvano
