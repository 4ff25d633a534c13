#pragma once

#include "decodedsound.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

namespace kirvano {

class SoundOutput;

// The media player proper, living in the sound thread: it decodes each file
// once, keeps it, and hands it to the sound server's output. Assignments
// that pile up while it is busy collapse into the latest. A file that
// cannot be played is logged once, and again only after it changed on disk
// or played meanwhile.
class SoundWorker : public QObject
{
    Q_OBJECT
public:
    SoundWorker(float volume, std::shared_ptr<SoundOutput> output);
    ~SoundWorker() override;

    float volume() const { return m_volume; }

    // Called by the owner's thread as it hands over an assignment.
    void request(const QString &path);
    // In the sound thread: plays the latest assignment, if one is waiting.
    void playRequested();
    // Milliseconds since the oldest assignment still waiting or running was
    // handed over, 0 when idle.
    qint64 busyFor() const;
    // Called by the owner's thread when it leaves this player behind: once
    // it returns, this player never touches the output again. It waits
    // for a hand-over to the output in progress, never for a decode.
    void retire();

private:
    // Size and modification time, or nothing when the file is not there.
    using FileStamp = std::optional<std::pair<qint64, qint64>>;

    void playLatest();
    std::shared_ptr<const DecodedSound> sound(const QString &path, QString *problem);
    void reportUnplayable(const QString &path, const QString &problem);

    const float m_volume;
    const std::shared_ptr<SoundOutput> m_output;
    QHash<QString, std::shared_ptr<const DecodedSound>> m_sounds;
    QHash<QString, FileStamp> m_reported; // unplayable files, as they were when logged
    QMutex m_mutex;                       // guards m_next
    QString m_next;
    bool m_hasNext = false;
    QMutex m_gate; // held while retiring and while handing a sound to the output
    bool m_retired = false;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_busySince{-1};
};

} // namespace kirvano
