/*
 * Plays decoded sounds through libpulse on a threaded main loop. Public calls take the loop lock,
 * end the current Playback and either start a stream at once or park the sound in m_waiting until
 * the context's state callback reports READY. Each Playback is owned by its stream: the callbacks
 * carry it as user data, the whole sound is written as the server asks for it and then drained,
 * and release deletes it when the stream fails or terminates. m_current only points at the live
 * one, and a failed or terminated context is dropped so that the next play() connects again.
 */
#include "pulseoutput.h"

#include "decodedsound.h"

#include <QDebug>

#include <pulse/pulseaudio.h>
#include <sndfile.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace kirvano {

// One sound on its own stream. It belongs to its stream and goes when the
// stream has ended, whether it ended by itself, was replaced or lost its
// server.
struct PulseOutput::Playback
{
    PulseOutput *output;
    pa_stream *stream;
    std::shared_ptr<const DecodedSound> sound;
    QString title;
    // Bytes already handed to pa_stream_write; the stream is drained once this equals the sound's
    // byte count.
    size_t written = 0; // bytes
    // Cleared when the playback is replaced, stopped or drained; a playback no longer current
    // writes nothing and its stream is disconnected once ready.
    bool current = true;
};

namespace {

// Holds the main loop's lock for a scope.
class LoopLock
{
public:
    // Members called from outside the loop thread take this lock, as libpulse objects on a
    // threaded main loop may only be touched under it; callbacks already run holding it.
    explicit LoopLock(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

size_t byteCount(const DecodedSound &sound)
{
    return sound.samples.size() * sizeof(qint16);
}

// libsndfile's channel places in their order, SF_CHANNEL_MAP_MONO first.
constexpr pa_channel_position_t Places[] = {PA_CHANNEL_POSITION_MONO,
                                            PA_CHANNEL_POSITION_FRONT_LEFT,
                                            PA_CHANNEL_POSITION_FRONT_RIGHT,
                                            PA_CHANNEL_POSITION_FRONT_CENTER,
                                            PA_CHANNEL_POSITION_FRONT_LEFT,
                                            PA_CHANNEL_POSITION_FRONT_RIGHT,
                                            PA_CHANNEL_POSITION_FRONT_CENTER,
                                            PA_CHANNEL_POSITION_REAR_CENTER,
                                            PA_CHANNEL_POSITION_REAR_LEFT,
                                            PA_CHANNEL_POSITION_REAR_RIGHT,
                                            PA_CHANNEL_POSITION_LFE,
                                            PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER,
                                            PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER,
                                            PA_CHANNEL_POSITION_SIDE_LEFT,
                                            PA_CHANNEL_POSITION_SIDE_RIGHT,
                                            PA_CHANNEL_POSITION_TOP_CENTER,
                                            PA_CHANNEL_POSITION_TOP_FRONT_LEFT,
                                            PA_CHANNEL_POSITION_TOP_FRONT_RIGHT,
                                            PA_CHANNEL_POSITION_TOP_FRONT_CENTER,
                                            PA_CHANNEL_POSITION_TOP_REAR_LEFT,
                                            PA_CHANNEL_POSITION_TOP_REAR_RIGHT,
                                            PA_CHANNEL_POSITION_TOP_REAR_CENTER};
// Stops the build if libsndfile's channel enumeration no longer spans exactly the table's length,
// which the index place - SF_CHANNEL_MAP_MONO relies on.
static_assert(std::size(Places) == SF_CHANNEL_MAP_TOP_REAR_CENTER - SF_CHANNEL_MAP_MONO + 1);

// The file's own channel positions where it names them, else those of a
// WAV file without a channel mask.
bool channelMapOf(const DecodedSound &sound, pa_channel_map &map)
{
    // A map whose size differs from the channel count, as the empty one of a file without a map,
    // or more channels than libpulse allows, takes the WAVEEX default order.
    if (sound.channelMap.size() != size_t(sound.channels) || sound.channels > int(PA_CHANNELS_MAX))
        return pa_channel_map_init_extend(&map, unsigned(sound.channels), PA_CHANNEL_MAP_WAVEEX);
    map.channels = uint8_t(sound.channels);
    // Each unplaced channel takes the next AUX slot: a file whose second and fourth channels are
    // ambisonic gets AUX0 and AUX1 for them.
    int auxiliaries = 0;
    for (int i = 0; i < sound.channels; ++i) {
        const int place = sound.channelMap[size_t(i)];
        // Ambisonics and channels without a place are played as the server plays unnamed ones.
        map.map[i] = place >= SF_CHANNEL_MAP_MONO && place <= SF_CHANNEL_MAP_TOP_REAR_CENTER
                         ? Places[place - SF_CHANNEL_MAP_MONO]
                         : pa_channel_position_t(PA_CHANNEL_POSITION_AUX0 + auxiliaries++);
    }
    // Positions libpulse rejects make the map invalid, and start() then refuses the sound.
    return pa_channel_map_valid(&map);
}

} // namespace

PulseOutput::PulseOutput(const QString &name) : m_name(name)
{
    m_loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_set_name(m_loop, QStringLiteral("%1-pulse").arg(name).toUtf8().constData());
    // Taken before the thread starts so that connect() below runs under the lock like the other
    // members.
    LoopLock lock(m_loop);
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        qWarning().noquote() << m_name + QStringLiteral(": the sound thread cannot start; the alarm is silent");
        return;
    }
    connect(); // early, so that the first sound need not wait for it
}

PulseOutput::~PulseOutput()
{
    {
        LoopLock lock(m_loop);
        // Cleared first so that no state change during the disconnect starts the waiting sound.
        m_waiting.reset();
        // Ends every stream with it; their playbacks go as they end.
        if (m_context)
            pa_context_disconnect(m_context);
        // connectionChanged clears m_context when the disconnect reports TERMINATED; a context
        // still set here is unreferenced directly.
        if (m_context) { // it had not begun to connect
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }
    // Stopped after the lock is released, since stopping waits for the loop thread, which may
    // itself be waiting for the lock.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::play(std::shared_ptr<const DecodedSound> sound, const QString &title)
{
    LoopLock lock(m_loop);
    // The old stream is ended before anything else, so a sound that must wait for a connection
    // never overlaps the previous one.
    endCurrent();
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        m_waiting.reset();
        start(std::move(sound), title);
        return;
    }
    // Only one sound waits: a second play() before the connection is ready replaces the first.
    m_waiting = std::move(sound);
    m_waitingTitle = title;
    // A context that exists but is still connecting starts m_waiting from connectionChanged once
    // it turns READY.
    if (!m_context)
        connect();
}

void PulseOutput::stop()
{
    LoopLock lock(m_loop);
    m_waiting.reset();
    endCurrent();
}

void PulseOutput::connect()
{
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Kirvano");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "com.marbolin.kirvano");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "kirvano");
    pa_context *context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Kirvano", props);
    pa_proplist_free(props);
    if (!context) {
        outage(QStringLiteral("no connection can be made"));
        return;
    }
    m_context = context;
    pa_context_set_state_callback(context, &PulseOutput::contextStateChanged, this);
    // The desktop starts its sound server; the alarm never starts one.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && m_context == context) {
        outage(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_unref(context);
        m_context = nullptr;
        // The waiting sound is dropped, so a later play() connects afresh.
        m_waiting.reset();
    }
}

void PulseOutput::contextStateChanged(pa_context *context, void *self)
{
    // libpulse hands back the PulseOutput given as user data in connect().
    static_cast<PulseOutput *>(self)->connectionChanged(context);
}

void PulseOutput::connectionChanged(pa_context *context)
{
    // Callbacks from a context this object has already let go of are ignored.
    if (context != m_context)
        return;
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (m_inOutage) {
            qInfo().noquote() << m_name + QStringLiteral(": the sound server answers again");
            m_inOutage = false;
        }
        // std::exchange empties m_waiting before start runs, so the sound cannot be started twice.
        if (m_waiting)
            start(std::exchange(m_waiting, nullptr), m_waitingTitle);
        return;
    case PA_CONTEXT_FAILED:
        outage(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
        [[fallthrough]];
    case PA_CONTEXT_TERMINATED:
        // Its streams have ended with it. The next sound connects again.
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_unref(context);
        m_context = nullptr;
        m_waiting.reset();
        return;
    default:
        return;
    }
}

// Runs once from the main loop after a stream timed out; clearing m_dropping first lets a later
// timeout schedule another drop. The disconnect leads to TERMINATED in connectionChanged, which
// releases the context.
void PulseOutput::dropConnection()
{
    m_dropping = false;
    outage(QStringLiteral("the sound server does not answer"));
    if (m_context)
        pa_context_disconnect(m_context);
}

void PulseOutput::outage(const QString &why)
{
    // Each outage gives one warning; connectionChanged clears m_inOutage on READY and logs the
    // return.
    if (m_inOutage)
        return;
    m_inOutage = true;
    qWarning().noquote() << m_name + QStringLiteral(": no sound server (") + why
                                + QStringLiteral("); the alarm is silent until one answers");
}

void PulseOutput::start(std::shared_ptr<const DecodedSound> sound, const QString &title)
{
    const pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(sound->rate), uint8_t(sound->channels)};
    pa_channel_map map;
    // The channel count is checked before the uint8_t narrowing above can hide it: 300 channels
    // would pass as 44. Nothing is made for a refused format or map.
    if (sound->channels > int(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&format) || !channelMapOf(*sound, map)) {
        qWarning().noquote() << m_name + QStringLiteral(": ") + title
                                    + QStringLiteral(" cannot be played: no sound server takes its format");
        return;
    }
    pa_stream *stream = pa_stream_new(m_context, title.toUtf8().constData(), &format, &map);
    if (!stream) {
        qWarning().noquote() << m_name + QStringLiteral(": ") + title + QStringLiteral(" cannot be played: ")
                                    + QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        return;
    }
    // From here the Playback belongs to the stream: release() deletes it below on a failed
    // connect, or later when the stream fails or terminates.
    auto *playback = new Playback{this, stream, std::move(sound), title};
    pa_stream_set_state_callback(stream, &PulseOutput::streamStateChanged, playback);
    pa_stream_set_write_callback(stream, &PulseOutput::streamWritable, playback);
    // The whole sound is asked for at once and playing starts when it is
    // there; the server caps the length at what it can hold.
    const uint32_t all = uint32_t(std::min<size_t>(byteCount(*playback->sound), UINT32_MAX / 2));
    // Fields in order maxlength, tlength, prebuf, minreq, fragsize; -1 leaves all but the target
    // length to the server.
    const pa_buffer_attr attr{uint32_t(-1), all, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
    // No device: the server's default output when the stream is made.
    if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        qWarning().noquote() << m_name + QStringLiteral(": ") + title + QStringLiteral(" cannot be played: ")
                                    + QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        release(playback);
        return;
    }
    // Only a stream that connected becomes current.
    m_current = playback;
}

void PulseOutput::endCurrent()
{
    // The Playback stays alive until its stream terminates; only its flag and m_current change
    // here.
    Playback *playback = std::exchange(m_current, nullptr);
    if (!playback)
        return;
    playback->current = false;
    // One still being made is ended as soon as it is ready.
    if (pa_stream_get_state(playback->stream) == PA_STREAM_READY)
        pa_stream_disconnect(playback->stream);
}

void PulseOutput::release(Playback *playback)
{
    // Reached from the state callback or a failed connect; the callbacks are unset before the
    // unref so that no later event reaches the deleted Playback.
    if (m_current == playback)
        m_current = nullptr;
    pa_stream_set_state_callback(playback->stream, nullptr, nullptr);
    pa_stream_set_write_callback(playback->stream, nullptr, nullptr);
    pa_stream_unref(playback->stream);
    delete playback;
}

void PulseOutput::streamStateChanged(pa_stream *stream, void *data)
{
    auto *playback = static_cast<Playback *>(data);
    PulseOutput *self = playback->output;
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        // A playback ended while its stream was still being made is disconnected here, the moment
        // endCurrent left for it.
        if (!playback->current)
            pa_stream_disconnect(stream);
        return;
    case PA_STREAM_FAILED:
        self->streamFailed(stream, *playback);
        // A failure is reported, then released like a terminated stream.
        [[fallthrough]];
    case PA_STREAM_TERMINATED:
        self->release(playback);
        return;
    default:
        return;
    }
}

void PulseOutput::streamFailed(pa_stream *stream, const Playback &playback)
{
    pa_context *context = pa_stream_get_context(stream);
    const int error = pa_context_errno(context);
    // A timeout schedules dropConnection as a once-event on the loop, run later rather than inside
    // this stream callback; m_dropping keeps several timed-out streams from scheduling it twice.
    if (error == PA_ERR_TIMEOUT) {
        // A server that lets a request time out is not there for the alarm:
        // a new connection, made at the next sound, gets a live one.
        if (!m_dropping) {
            m_dropping = true;
            pa_mainloop_api_once(
                pa_threaded_mainloop_get_api(m_loop),
                [](pa_mainloop_api *, void *self) { static_cast<PulseOutput *>(self)->dropConnection(); }, this);
        }
    } else if (context == m_context && pa_context_get_state(context) == PA_CONTEXT_READY) {
        qWarning().noquote() << m_name + QStringLiteral(": ") + playback.title + QStringLiteral(" cannot be played: ")
                                    + QString::fromUtf8(pa_strerror(error));
    }
}

void PulseOutput::streamWritable(pa_stream *stream, size_t bytes, void *data)
{
    auto *playback = static_cast<Playback *>(data);
    // A replaced playback writes nothing more; its stream is disconnected once ready.
    if (!playback->current)
        return;
    const DecodedSound &sound = *playback->sound;
    const size_t total = byteCount(sound);
    // A stereo frame is 4 bytes: asked for 4098 with 10000 left, 4096 is written; the last piece,
    // smaller than the request, is written whole.
    size_t count = std::min(bytes, total - playback->written);
    if (count < total - playback->written)
        count -= count % (sizeof(qint16) * size_t(sound.channels)); // whole frames
    if (count > 0) {
        const auto *from = reinterpret_cast<const char *>(sound.samples.data()) + playback->written;
        // On a failed write nothing counts as written, and the next request resumes from the same
        // place.
        if (pa_stream_write(stream, from, count, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        playback->written += count;
    }
    if (playback->written == total) {
        // All of it is with the server: the stream ends once it is played.
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        // streamDrained runs when the server has played all it was given.
        if (pa_operation *drain = pa_stream_drain(stream, &PulseOutput::streamDrained, playback))
            pa_operation_unref(drain);
    }
}

void PulseOutput::streamDrained(pa_stream *stream, int, void *data)
{
    auto *playback = static_cast<Playback *>(data);
    // Only a still-current playback is ended here; a replaced one was disconnected by endCurrent
    // or on READY. The disconnect leads to TERMINATED, where release deletes it.
    if (playback->current) {
        playback->output->m_current = nullptr;
        playback->current = false;
        pa_stream_disconnect(stream);
    }
}

bool soundOutputPlays(int rate, int channels)
{
    // Clamping keeps the casts from wrapping a negative rate or a count above 255 into a plausible
    // spec; the explicit checks then reject them, as 300 channels clamp to 255, which is above
    // PA_CHANNELS_MAX.
    const pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(std::max(rate, 0)), uint8_t(std::clamp(channels, 0, 255))};
    return channels > 0 && channels <= int(PA_CHANNELS_MAX) && rate > 0 && pa_sample_spec_valid(&format);
}

std::shared_ptr<SoundOutput> makeSoundOutput(const QString &name)
{
    // Each call makes a PulseOutput with its own loop thread and connection.
    return std::make_shared<PulseOutput>(name);
}

} // namespace kirvano
