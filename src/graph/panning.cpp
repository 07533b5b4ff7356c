// Panning the graph: dragging with the left button, the mouse wheel over the
// graph, a right click back to the start. The wheel follows the keyboard
// focus, not the mouse: a focused slider takes it, otherwise the window moves
// the graph when the cursor is over it.

#include "app/pas_Kalvaro.h"

#include "controls/zdxScrollBar.h"
#include "core/platform/arith.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

// The hand cursor shown while a button is held after a press on the graph.
// Any button release anywhere in the program ends it, and so does a modal box
// opening (the right click recalculates and may show one, which then takes
// the release): no sequence of presses leaves the hand behind.
class HandCursor : public QObject
{
public:
    explicit HandCursor(QObject *owner)
        : QObject(owner)
    {
        setObjectName(QStringLiteral("graphHandCursor"));
    }
    ~HandCursor() override { hide(); }

    void show()
    {
        if (m_shown)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        m_shown = true;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

    void hide()
    {
        if (!m_shown)
            return;
        m_shown = false;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::WindowBlocked)
            hide();
        return false;
    }

private:
    bool m_shown = false;
};

HandCursor &handCursorOf(TForm1 *form)
{
    auto *found = dynamic_cast<HandCursor *>(
        form->findChild<QObject *>(QStringLiteral("graphHandCursor"), Qt::FindDirectChildrenOnly));
    return found ? *found : *new HandCursor(form);
}

} // namespace

void TForm1::Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int)
{
    // No slider keeps the focus, so the wheel acts on the graph afterwards.
    Panel1->setFocus(Qt::MouseFocusReason);
    DragDelta = 0;
    DragStartX = X;
    handCursorOf(this).show();
    if (Button == Qt::RightButton)
        RecalcRCL(false);
}

void TForm1::Image1MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers, int X, int)
{
    if (!(Buttons & Qt::LeftButton))
        return;
    // Beyond the left or right edge the shift stays where it was.
    if (X >= 0 && X <= Image1->width())
        DragDelta = kal::subInt(X, DragStartX);
    const std::int32_t t = kal::subInt(GraphOffsetBase, DragDelta);
    if (t >= 0)
        GraphOffset = t;
    Timer1->SetEnabled(true);
}

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    GraphOffsetBase = GraphOffset;
    handCursorOf(this).hide();
}

bool TForm1::IsCursorOverImage(const kal::TImage *Image) const
{
    if (!Image)
        return false;
    const QPoint p = Image->mapFromGlobal(QCursor::pos());
    // Both bounds inclusive: the row and column just past the edges count.
    return p.x() >= 0 && p.x() <= Image->width() && p.y() >= 0 && p.y() <= Image->height() && Image->isVisible();
}

void TForm1::WMMouseWheel(std::int16_t WheelDelta)
{
    if (!IsCursorOverImage(Image1))
        return;
    for (const TzdxScrollBar *s : {zdxScrollBar1, zdxScrollBar2, zdxScrollBar3, zdxScrollBar4, zdxScrollBar5,
                                   zdxScrollBar6, zdxScrollBar7, zdxScrollBar8, zdxScrollBar9})
        if (s->hasFocus())
            return;
    // One column per message, whatever the size of the delta.
    const std::int32_t step = WheelDelta > 0 ? 1 : -1;
    const std::int32_t t = kal::addInt(GraphOffset, step);
    if (t >= 0) {
        GraphOffset = t;
        GraphOffsetBase = GraphOffset;
        Timer1->SetEnabled(true);
    }
}

bool TForm1::routeWheel(QObject *, QWheelEvent *event)
{
    // Only the vertical wheel counts. Events without a vertical delta (a
    // horizontal wheel, the start and end of a touchpad gesture) move
    // nothing, and neither does any control under the cursor.
    const int dy = event->angleDelta().y();
    if (dy == 0)
        return true;
    const auto delta = static_cast<std::int16_t>(
        std::clamp(dy, int(std::numeric_limits<std::int16_t>::min()), int(std::numeric_limits<std::int16_t>::max())));
    for (TzdxScrollBar *s : {zdxScrollBar1, zdxScrollBar2, zdxScrollBar3, zdxScrollBar4, zdxScrollBar5, zdxScrollBar6,
                             zdxScrollBar7, zdxScrollBar8, zdxScrollBar9})
        if (s->hasFocus()) {
            s->WMMouseWheel(delta);
            return true;
        }
    WMMouseWheel(delta);
    return true;
}
