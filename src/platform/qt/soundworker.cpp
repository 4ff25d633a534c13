#include "soundworker.h"

#include "soundoutput.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

#include <exception>
#include <new>

namespace kirvano {

SoundWorker::SoundWorker(float volume, std::shared_ptr<SoundOutput> output)
    : m_volume(volume)
    , m_output(std::move(output))
{
    m_clock.start();
}

SoundWorker::~SoundWorker() = default;

void SoundWorker::request(const QString &path)
{
    {
        QMutexLocker lock(&m_mutex);
        m_next = path;
        m_hasNext = true;
    }
    qint64 idle = -1;
    m_busySince.compare_exchange_strong(idle, m_clock.elapsed());
}

qint64 SoundWorker::busyFor() const
{
    const qint64 since = m_busySince.load();
    return since < 0 ? 0 : m_clock.elapsed() - since;
}

void SoundWorker::retire()
{
    QMutexLocker gate(&m_gate);
    m_retired = true;
}

std::shared_ptr<const DecodedSound> SoundWorker::sound(const QString &path, QString *problem)
{
    auto found = m_sounds.constFind(path);
    if (found != m_sounds.constEnd())
        return *found;
    // Only what decodes is kept: a file that appears later is still heard.
    std::optional<DecodedSound> decoded = decodeSoundFile(path, m_volume, problem);
    if (!decoded)
        return nullptr;
    auto kept = std::make_shared<const DecodedSound>(std::move(*decoded));
    m_sounds.insert(path, kept);
    return kept;
}

void SoundWorker::reportUnplayable(const QString &path, const QString &problem)
{
    const QFileInfo file(path);
    const FileStamp stamp =
        file.exists() ? FileStamp({file.size(), file.lastModified().toMSecsSinceEpoch()}) : std::nullopt;
    auto reported = m_reported.constFind(path);
    if (reported != m_reported.constEnd() && *reported == stamp)
        return;
    m_reported.insert(path, stamp);
    qWarning().noquote() << "wmp1:" << path << "cannot be played:" << problem;
}

void SoundWorker::playRequested()
{
    try {
        playLatest();
    } catch (const std::exception &e) {
        // The sound thread goes on: the next assignment is heard.
        qWarning().noquote() << "wmp1: a sound failed:" << e.what();
    }
    QMutexLocker lock(&m_mutex);
    m_busySince = m_hasNext ? m_clock.elapsed() : -1;
}

void SoundWorker::playLatest()
{
    QString path;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_hasNext)
            return;
        path = m_next;
        m_hasNext = false;
    }
    QString problem;
    std::shared_ptr<const DecodedSound> s;
    try {
        s = sound(path, &problem);
    } catch (const std::bad_alloc &) {
        problem = QStringLiteral("not enough memory to decode it");
    }
    {
        // The decode may have taken any time: the check comes after it, and
        // retire() cannot come between the check and the hand-over.
        QMutexLocker gate(&m_gate);
        if (m_retired)
            return;
        // The sound in progress ends here, also when the new file cannot be played.
        if (s)
            m_output->play(s, QFileInfo(path).fileName());
        else
            m_output->stop();
    }
    if (s)
        m_reported.remove(path);
    else
        reportUnplayable(path, problem);
}

} // namespace kirvano
