#pragma once
// What the windows' layouts share: the colours by their class-library names,
// Arial at a pixel height, a control's own text colour, and fixed placing.

#include <QColor>
#include <QFont>
#include <QLatin1String>
#include <QWidget>

class QLabel;

namespace kal {

inline const QColor clBlack(0, 0, 0);
inline const QColor clWindowText(0, 0, 0);
inline const QColor clNavy(0, 0, 128);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clBlue(0, 0, 255);
inline const QColor clRed(255, 0, 0);
inline const QColor clWhite(255, 255, 255);

// The family behind every "Arial" of the windows: Arial where it is
// installed, else its metric-compatible twin Liberation Sans (same widths).
// Naming an installed family spares each font request a failed look-up and
// a fallback search.
const QString &arialFamily();

// Arial (Liberation Sans where Arial is not installed) at a character height in pixels.
QFont arial(int pixelHeight, bool bold = false);

// Sets a control's own text colour for the enabled states and keeps the
// platform's grey for the disabled one, so that a colour never hides the
// disabled look. Setting every role explicitly also stops a coloured group
// box caption from leaking into its children.
void setTextColor(QWidget *w, const QColor &color);

// Names a control and puts it at its fixed place and size in its parent.
template<class W>
W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

} // namespace kal

namespace kal {

// Widens a label whose fixed caption is wider than its box, from its place to
// the right, as a label that sizes itself to its caption would be.
void growToCaption(QLabel *label);

} // namespace kal
