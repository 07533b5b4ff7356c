#pragma once
// A group box paints only its frame and its caption; inside it shows the
// window's background. A control inside that repaints (a range caption
// growing or shrinking, a field getting new text) makes Qt repaint the group
// box beneath it too, caption layout included. This filter drops such a paint
// event when its region touches neither the frame nor the caption, so the
// redraw costs only the control itself; the pixels are the same.

class QGroupBox;

namespace kal {

void paintOnlyFrameAndCaption(QGroupBox *box);

} // namespace kal
