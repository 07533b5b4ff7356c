#include "platform/timer.h"

#include "platform/errorhandler.h"

namespace kal {

TTimer::TTimer(QObject *parent)
    : QObject(parent)
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            handleEvent(owner, OnTimer);
    });
}

void TTimer::SetEnabled(bool on)
{
    if (!on) {
        m_timer.stop();
    } else if (!m_timer.isActive()) {
        // QTimer::start() would restart a running countdown; a burst of
        // requests must fold into one expiry.
        m_timer.start();
        ++m_starts;
    }
}

} // namespace kal
