#pragma once
// The slider of every numeric input: a horizontal scroll bar whose Min, Max
// and Position behave like the window's form expects, and which answers the
// mouse wheel while it has the keyboard focus (one position per notch).

#include <QScrollBar>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QObject;

// Wheel event hook: the delta is passed by reference, so the hook may change
// what the default handling receives afterwards.
using TWheelEvent = std::function<void(QObject *Sender, std::int16_t &Wheel)>;

class TzdxScrollBar : public QScrollBar
{
    // Gives the class its own meta-object, so findChildren<> and
    // qobject_cast<> tell it apart from the Qt class it extends.
    Q_OBJECT

public:
    explicit TzdxScrollBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }
    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }

    // Setting a bound clamps the position into [Min, Max]; when the position
    // changes, OnChange runs synchronously, once, before the setter returns.
    // A failure in OnChange propagates out of the setter. Max below Min (or
    // Min above Max) is an EInvalidOperation.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    void SetSmallChange(int value) { setSingleStep(value); }
    void SetLargeChange(int value) { setPageStep(value); }

    // Raised on every change of Position, by the user or by the program.
    std::function<void()> OnChange;
    // Raised after the wheel step of a WM_MOUSEWHEEL-style event (unassigned by default).
    TWheelEvent OnWheel;

    // The wheel rule: +120 moves one position towards Min, -120 one towards
    // Max, any other delta moves nothing; OnWheel runs afterwards.
    void WMMouseWheel(std::int16_t delta);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void positionChanged();
};
