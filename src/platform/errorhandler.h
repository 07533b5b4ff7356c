#pragma once
// The general error handler.
//
// A failure that no handler catches ends the event being handled: the handler
// and everything it called, including the outer handlers of a cascade (a
// slider's change handler that runs while another handler sets that slider's
// Min). Exactly one modal box then shows the message, with a full stop added
// unless it already ends in a character at or before ".". The program goes on.
//
// Qt Widgets is not exception-safe, so no exception may unwind through a Qt
// frame: every place where Qt calls us runs the handler through
// handleEvent(), and every call of ours into Qt that can run our handlers
// synchronously (setting a slider's Position or Min) goes through
// callIntoQt(), which raises again a failure that a nested handler recorded.

#include "core/platform/errors.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace kal {

// The message of any exception (kal::Exception or std::exception).
QString messageOf(const std::exception_ptr &error);

// Shows the general error box for a failure (no rethrow).
void showException(QWidget *owner, const std::exception_ptr &error);

// Runs an event handler at a boundary where Qt called us. At the outermost
// level a failure is shown in the general error box; inside callIntoQt() it is
// kept and raised again when callIntoQt() returns.
void handleEvent(QWidget *owner, const std::function<void()> &handler);

// Runs a call into Qt that may run our handlers synchronously, then raises a
// failure that one of them recorded.
void callIntoQt(const std::function<void()> &qtCall);

// While a modal loop runs (a message box, a dialog), events are outermost
// events again: their failures are shown, not handed to the interrupted
// cascade. Construct one around every exec().
class ModalLoopScope
{
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope &) = delete;
    ModalLoopScope &operator=(const ModalLoopScope &) = delete;

private:
    int m_savedDepth;
    std::exception_ptr m_savedPending;
};

} // namespace kal
