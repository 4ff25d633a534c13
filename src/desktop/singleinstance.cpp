#include "singleinstance.h"

#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <optional>

namespace kirvano {

namespace {

// "come forward", then the later start's activation token if it has one.
const QByteArray ComeForwardRequest("come forward");
const QByteArray ComeForwardDone("done\n");
constexpr qsizetype LongestRequest = 512;

// What a later start asked for: its token, empty for none; nothing when it
// asked for nothing we know. A token is printable ASCII without spaces.
std::optional<QString> comeForwardToken(QByteArray line)
{
    line = line.trimmed();
    if (line == ComeForwardRequest)
        return QString();
    if (!line.startsWith(ComeForwardRequest + ' '))
        return std::nullopt;
    const QByteArray token = line.mid(ComeForwardRequest.size() + 1);
    for (char c : token) {
        if (c < 0x21 || c > 0x7e)
            return std::nullopt;
    }
    return QString::fromLatin1(token);
}

// The settings folder is the user's own: made owner-only when it is new.
// The same settings file reached through a linked folder gives the same name.
QString settingsFileIdentity(const QString &settingsPath)
{
    const QFileInfo file(settingsPath);
    const QString folder = QFileInfo(file.path()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName();
}

// In the user's private runtime folder, one name per settings file.
QString socketNameFor(const QString &identity)
{
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kirvano-")
           + QString::fromLatin1(hash);
}

const QString TakeOverQuestion = QStringLiteral(
    "Kirvano risulta aperto sul PC «%1» con le stesse impostazioni.\r\n"
    "Se su quel PC Kirvano non è aperto (per esempio dopo il ripristino di un backup), può essere aperto qui.\r\n\r\n"
    "Aprire comunque Kirvano su questo PC?");

// The machine named by a lock held elsewhere, or empty for this machine. A
// lock holds the host name and, where the system has one, the machine's id
// on its fourth line: a PC renamed keeps its id, another PC of the same name
// has its own.
QString otherMachineHolding(const QLockFile &lock, const QString &lockPath)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return {};
    QFile file(lockPath);
    const QList<QByteArray> lines = file.open(QIODevice::ReadOnly) ? file.read(4096).split('\n') : QList<QByteArray>();
    const QByteArray id = lines.size() > 3 ? lines.at(3) : QByteArray();
    const QByteArray ourId = QSysInfo::machineUniqueId();
    const bool elsewhere = !id.isEmpty() && !ourId.isEmpty() ? id != ourId : host != QSysInfo::machineHostName();
    if (!elsewhere)
        return {};
    return host.isEmpty() ? QString::fromLatin1(id) : host;
}

bool waitForLine(QLocalSocket &socket, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!socket.canReadLine()) {
        const int left = timeoutMs - int(waited.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return false;
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath, int silenceLimitMs)
    : m_settingsPath(settingsPath)
    , m_silenceLimitMs(silenceLimitMs)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim(IMessageBox &operatorBox)
{
    SettingsStore(m_settingsPath).makeSettingsFolder();
    const QString identity = settingsFileIdentity(m_settingsPath);
    m_socketName = socketNameFor(identity);

    m_lock = std::make_unique<QLockFile>(identity + QStringLiteral(".lock"));
    // Never stale by its age alone: a board runs for days. The lock of a
    // board that crashed or was killed names a dead process and is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError)
            return true;
        if (!takeOverOwnPid(identity + QStringLiteral(".lock"))
            && !takeOverFromAnotherMachine(operatorBox, identity + QStringLiteral(".lock")))
            return false;
    }
    listen();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SingleInstance::release);
    return true;
}

// A lock of this machine naming this very process is a dead board's: its pid
// was given again, as Windows does after a restart and Wine with each new
// server. Qt sees a live holder by that name and would never let it go.
bool SingleInstance::takeOverOwnPid(const QString &lockPath)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!m_lock->getLockInfo(&pid, &host, &app) || pid != QCoreApplication::applicationPid()
        || !otherMachineHolding(*m_lock, lockPath).isEmpty())
        return false;
    return m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

// Whether a process of this machine still runs cannot be known of another
// machine's lock, so it is never stale: only the operator can tell.
bool SingleInstance::takeOverFromAnotherMachine(IMessageBox &operatorBox, const QString &lockPath)
{
    const QString machine = otherMachineHolding(*m_lock, lockPath);
    if (machine.isEmpty()
        || operatorBox.show(TakeOverQuestion.arg(machine), MessageButtons::YesNo, MessageIcon::Question)
               != MessageAnswer::Yes)
        return false;
    return m_lock->removeStaleLockFile() && m_lock->tryLock(0);
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a killed board: the lock says it is dead.
    QLocalServer::removeServer(m_socketName);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerLaterStarts);
    // Without the socket the board still runs; a later start then says
    // that it is running instead of bringing it forward.
    m_server->listen(m_socketName);
}

void SingleInstance::release()
{
    delete m_server; // closes the socket and removes its name
    m_server = nullptr;
    if (m_lock)
        m_lock->unlock();
}

void SingleInstance::answerLaterStarts()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_connections < MostConnectionsAtOnce) {
            answer(socket);
            continue;
        }
        // Each one open holds a descriptor: a start that finds the board
        // this busy says that it is running.
        socket->abort();
        socket->deleteLater();
    }
}

void SingleInstance::answer(QLocalSocket *socket)
{
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A connection that does not ask in time is dropped, answer or not.
    auto *silence = new QTimer(socket);
    silence->setTimerType(Qt::PreciseTimer);
    silence->setSingleShot(true);
    connect(silence, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    silence->start(m_silenceLimitMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > LongestRequest)
                socket->abort();
            return;
        }
        if (const auto token = comeForwardToken(socket->readLine(LongestRequest + 1))) {
            onComeForward.fire(*token);
            socket->write(ComeForwardDone);
        }
        socket->disconnectFromServer();
    });
}

bool SingleInstance::askRunningBoardToComeForward() const
{
    // The running board listens right after taking the lock: a start that
    // meets the lock in between tries again for a moment.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(1000)) {
            // A start from the desktop's menu may come with the token that
            // lets a window of ours take the focus; from a terminal it has none.
            const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
            socket.write(ComeForwardRequest + (token.isEmpty() ? QByteArray() : ' ' + token) + '\n');
            return socket.waitForBytesWritten(1000) && waitForLine(socket, 3000)
                   && socket.readLine() == ComeForwardDone;
        }
        if (waited.elapsed() > 1000)
            return false;
        QThread::msleep(100);
    }
}

} // namespace kirvano
