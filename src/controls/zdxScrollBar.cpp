#include "controls/zdxScrollBar.h"

#include "core/platform/errors.h"
#include "platform/errorhandler.h"
#include <QCoreApplication>

#include <QKeyEvent>

TzdxScrollBar::TzdxScrollBar(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    // A slider takes the focus by click or Tab, like a Windows scroll bar
    // with a tab stop; the wheel then acts on it.
    setFocusPolicy(Qt::StrongFocus);
    setTracking(true);
    QObject::connect(this, &QAbstractSlider::valueChanged, this, [this] { positionChanged(); });
}

void TzdxScrollBar::positionChanged()
{
    if (!OnChange)
        return;
    // From a setter of ours, a failure must reach the caller; from the user
    // (mouse, keys), this is an event of its own.
    kal::handleEvent(window(), OnChange);
}

void TzdxScrollBar::SetMin(int value)
{
    if (value > maximum())
        throw kal::EInvalidOperation(
            QCoreApplication::translate("TzdxScrollBar", "Eigenschaftswert außerhalb des gültigen Bereichs"));
    kal::callIntoQt([&] { setMinimum(value); });
}

void TzdxScrollBar::SetMax(int value)
{
    if (value < minimum())
        throw kal::EInvalidOperation(
            QCoreApplication::translate("TzdxScrollBar", "Eigenschaftswert außerhalb des gültigen Bereichs"));
    kal::callIntoQt([&] { setMaximum(value); });
}

void TzdxScrollBar::SetPosition(int value)
{
    kal::callIntoQt([&] { setValue(value); });
}

void TzdxScrollBar::WMMouseWheel(std::int16_t delta)
{
    const int before = Position();
    if (delta == 120 && before > Min())
        SetPosition(before - 1);
    if (delta == -120 && Position() < Max())
        SetPosition(Position() + 1);
    if (OnWheel)
        OnWheel(this, delta);
    // The default handling of the message does nothing further here.
}

void TzdxScrollBar::keyPressEvent(QKeyEvent *event)
{
    // QScrollBar inverts its arrow keys (Left raises the value); a slider
    // moves the way the arrow points: Left/Up towards Min, Right/Down
    // towards Max, Page Up/Down by LargeChange, Home/End to the ends.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}
