#pragma once

#include "platform/callback.h"
#include "platform/messagebox.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace kirvano {

// One board per settings file: two boards on one file would each overwrite
// the other's counters. The first start holds a lock beside the settings
// file and listens on a local socket named after it; a later start finds
// the lock held, asks the running board to come to the front and ends.
class SingleInstance : public QObject
{
public:
    // How many later starts are answered at once; more are closed at once.
    static constexpr int MostConnectionsAtOnce = 8;

    // silenceLimitMs: how long a connection may take to ask before it is dropped.
    explicit SingleInstance(const QString &settingsPath, int silenceLimitMs = 5000);
    ~SingleInstance() override;

    // Whether this process may run the board: true when it took the lock,
    // or when no lock can be made at all (an unwritable folder, where the
    // saves will say so); false when another board holds the file. A lock
    // that names another machine (a home restored from a backup, a shared
    // folder) is taken over when the operator confirms it in operatorBox.
    bool claim(IMessageBox &operatorBox);

    // The local socket the board listens on.
    const QString &socketName() const { return m_socketName; }

    // Stops answering later starts and lets go of the lock. Done by itself
    // as the event loop ends: a board that no longer answers must not keep
    // a later start from becoming the board while it shuts down.
    void release();

    // In a later start: asks the running board to come to the front.
    // False when it did not answer, so it could not be brought forward.
    bool askRunningBoardToComeForward() const;

    // In the board: raised when a later start asks it to come forward, with
    // the activation token that start came with (empty without one).
    Callback<void(const QString &activationToken)> onComeForward;

private:
    bool takeOverOwnPid(const QString &lockPath);
    bool takeOverFromAnotherMachine(IMessageBox &operatorBox, const QString &lockPath);
    void listen();
    void answerLaterStarts();
    void answer(QLocalSocket *socket);

    QString m_settingsPath;
    int m_silenceLimitMs;
    int m_connections = 0;
    QString m_socketName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace kirvano
