#include "platform/placement.h"

#include <algorithm>

namespace kal {

QPoint centredFramePosition(const QRect &screen, const QSize &clientSize, const QMargins &frameMargins)
{
    const int frameWidth = clientSize.width() + frameMargins.left() + frameMargins.right();
    const int frameHeight = clientSize.height() + frameMargins.top() + frameMargins.bottom();
    // A frame larger than the screen keeps its title bar on the screen.
    return {screen.left() + std::max(0, (screen.width() - frameWidth) / 2),
            screen.top() + std::max(0, (screen.height() - frameHeight) / 2)};
}

} // namespace kal
