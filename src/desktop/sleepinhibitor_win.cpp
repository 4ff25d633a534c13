#include "sleepinhibitor.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace kirvano {

// Windows' own: the thread's execution state keeps the PC and the screen
// awake, and every top-level window hears WM_POWERBROADCAST as it wakes.
// A QObject too, so that a wake-up still queued goes with it.
struct SleepInhibitor::Holds : QObject, QAbstractNativeEventFilter
{
    explicit Holds(SleepInhibitor *owner) : owner(owner)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Holds() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        if (held)
            SetThreadExecutionState(ES_CONTINUOUS);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_POWERBROADCAST || msg->wParam != PBT_APMRESUMEAUTOMATIC)
            return false;
        // Each of the board's windows hears the same wake-up: it is told once,
        // after they all have.
        if (!wakeUpDue) {
            wakeUpDue = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    wakeUpDue = false;
                    owner->onWokeUp.fire();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    SleepInhibitor *const owner;
    bool held = false;
    bool wakeUpDue = false;
};

SleepInhibitor::SleepInhibitor() : m_connect([this] { return std::make_unique<Holds>(this); })
{
}

SleepInhibitor::~SleepInhibitor() = default;

void SleepInhibitor::setHeld(bool held)
{
    if (!m_holds) {
        if (!held)
            return;
        // The wake-up is listened for from here on: before the first hold
        // no station ran, so no wake-up could matter.
        m_holds = m_connect();
    }
    if (held == m_holds->held)
        return;
    m_holds->held = held;
    SetThreadExecutionState(held ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED : ES_CONTINUOUS);
}

} // namespace kirvano
