// Linked into an otherwise unchanged program (Kalvaro's main.cpp, the bare
// window): when the application object is made, it starts watching for the
// first paint of a top-level window. Once that pass of the event loop has
// painted and flushed the whole frame, it prints the steady clock in
// nanoseconds (the same clock in every process, so a parent can take the
// difference to the moment it started the program) and quits, so that a
// profiler sees exactly start -> first frame -> exit.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstFrameProbe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // Queued: runs after the pass that paints the children and flushes.
            QMetaObject::invokeMethod(
                this,
                [] {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                    std::printf("%lld\n", static_cast<long long>(ns));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    auto *probe = new FirstFrameProbe;
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
