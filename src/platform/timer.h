#pragma once
// A one-shot-style timer with the Enabled semantics of the window's redraw
// timer: switching it on while it is on does not restart its countdown.

#include <QObject>
#include <QTimer>

#include <functional>

namespace kal {

class TTimer : public QObject
{
    Q_OBJECT

public:
    explicit TTimer(QObject *parent = nullptr);

    int Interval() const { return m_timer.interval(); }
    void SetInterval(int ms) { m_timer.setInterval(ms); }

    bool Enabled() const { return m_timer.isActive(); }
    void SetEnabled(bool on);

    // How often the countdown was started from off (for the soak test's
    // "never restarted while on" check).
    int startCount() const { return m_starts; }
    // Milliseconds left of the running countdown (-1 when off).
    int remainingTime() const { return m_timer.remainingTime(); }

    // Runs through the general error handler of `owner`.
    std::function<void()> OnTimer;
    QWidget *owner = nullptr;

private:
    QTimer m_timer;
    int m_starts = 0;
};

} // namespace kal
