#include "platform/errorhandler.h"

#include "core/platform/errors.h"
#include "platform/messagebox.h"
#include <QCoreApplication>

namespace kal {
namespace {
// Number of callIntoQt() frames of the current cascade, and the failure a
// nested handler recorded for the innermost of them.
int g_depth = 0;
std::exception_ptr g_pending;
} // namespace

QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("kal", "Unbekannter Fehler");
    }
}

void showException(QWidget *owner, const std::exception_ptr &error)
{
    showErrorBox(owner, withFullStop(messageOf(error)));
}

void handleEvent(QWidget *owner, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        if (g_depth > 0) {
            if (!g_pending)
                g_pending = std::current_exception();
            return;
        }
        showException(owner, std::current_exception());
    }
}

void callIntoQt(const std::function<void()> &qtCall)
{
    ++g_depth;
    try {
        qtCall();
    } catch (...) {
        --g_depth;
        throw;
    }
    --g_depth;
    if (g_pending && g_depth >= 0) {
        std::exception_ptr error = std::exchange(g_pending, nullptr);
        std::rethrow_exception(error);
    }
}

ModalLoopScope::ModalLoopScope()
    : m_savedDepth(std::exchange(g_depth, 0))
    , m_savedPending(std::exchange(g_pending, nullptr))
{}

ModalLoopScope::~ModalLoopScope()
{
    g_depth = m_savedDepth;
    g_pending = m_savedPending;
}

} // namespace kal
