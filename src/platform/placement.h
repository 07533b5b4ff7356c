#pragma once
// Where a window goes on the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kal {

// Top-left corner of the window frame (title bar and borders included) that
// centres the whole frame on the screen: half the room left over on each
// side (an odd pixel goes to the right and bottom). A frame larger than the
// screen starts at the screen's left or top edge, so its title bar stays
// reachable.
QPoint centredFramePosition(const QRect &screen, const QSize &clientSize, const QMargins &frameMargins);

} // namespace kal
