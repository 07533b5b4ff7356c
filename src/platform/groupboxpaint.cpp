#include "platform/groupboxpaint.h"

#include <QEvent>
#include <QGroupBox>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace kal {
namespace {

class GroupBoxPaintFilter : public QObject
{
public:
    explicit GroupBoxPaintFilter(QGroupBox *box)
        : QObject(box)
        , m_box(box)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::Paint)
            return false;
        return !static_cast<QPaintEvent *>(event)->region().intersects(inkRegion());
    }

private:
    // Where the box's own paint event can draw: the caption and the frame lines.
    QRegion inkRegion() const
    {
        QStyleOptionGroupBox opt;
        opt.initFrom(m_box);
        opt.text = m_box->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = m_box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (m_box->isCheckable())
            return m_box->rect();
        if (m_box->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QStyle *style = m_box->style();
        const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, m_box);
        const QRect caption = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, m_box);
        // Frame lines up to 3 pixels wide, a margin of 1 around the caption for its focus frame.
        QRegion ink = QRegion(frame).subtracted(QRegion(frame.adjusted(3, 3, -3, -3)));
        return ink.united(caption.adjusted(-1, -1, 1, 1));
    }

    QGroupBox *m_box;
};

} // namespace

void paintOnlyFrameAndCaption(QGroupBox *box)
{
    box->installEventFilter(new GroupBoxPaintFilter(box));
}

} // namespace kal
