#pragma once

#include <QDebug>
#include <QSet>
#include <QString>

namespace kirvano {

// Says each fact once in the log: a desktop service that keeps refusing,
// or comes and goes, must not fill the log.
class LogOnce
{
public:
    explicit LogOnce(QString topic) : m_topic(std::move(topic)) {}

    void info(const QString &fact)
    {
        if (!m_said.contains(fact)) {
            m_said.insert(fact);
            qInfo().noquote() << m_topic + QStringLiteral(": ") + fact;
        }
    }

private:
    QString m_topic;
    QSet<QString> m_said;
};

} // namespace kirvano
