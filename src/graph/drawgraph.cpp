// The impedance graph in Image1: the window reads its controls, the pure
// code in graph/sampling.* computes, and this file paints the result.

#include "app/pas_Kalvaro.h"
#include "core/graph/sampling.h"

#include "core/platform/arith.h"
#include "core/platform/errors.h"
#include "core/platform/numtext.h"
#include "platform/image.h"
#include "platform/timer.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "controls/edit.h"

namespace {

// Translated when shown, once the program's translation is installed.
const char *const CaptionImpedanceFailed = QT_TRANSLATE_NOOP("TForm1", " RCL : Fehler Berechnung");
const char *const CaptionSamplingFailed = QT_TRANSLATE_NOOP("TForm1", " Fehler Grafik Berechnung");
const char *const CaptionCurveFailed = QT_TRANSLATE_NOOP("TForm1", " Fehler Grafik Ausgabe");

// The bitmap behind Image1, sized like the control at the screen's pixel
// ratio, so the graph is drawn crisp on HiDPI screens (a fresh one is white).
// Drawing on it is in the control's own pixels either way.
QImage &canvasOf(kal::TImage *image, int width, int height)
{
    QImage &pic = image->picture();
    const qreal ratio = image->devicePixelRatioF();
    const QSize size = QSize(std::max(width, 1), std::max(height, 1)) * ratio;
    if (pic.size() != size || pic.devicePixelRatio() != ratio) {
        pic = QImage(size, QImage::Format_RGB32);
        pic.setDevicePixelRatio(ratio);
        pic.fill(Qt::white);
    }
    return pic;
}

// Plain pixels: the curve and the mark are one pixel wide and must not blur.
void preparePainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Text with its top-left corner at (x, y) on a box of the brush colour.
void textOut(QPainter &p, int x, int y, const QString &text)
{
    const QFontMetrics fm = p.fontMetrics();
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), Qt::white);
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

} // namespace

void TForm1::Timer1Timer()
{
    Timer1->SetEnabled(false);
    DrawGraph(CircuitR, CircuitC, CircuitL);
}

void TForm1::DrawGraph(double R, double C, double L)
{
    GraphWidth = Image1->width();
    GraphHeight = Image1->height();

    graph::GraphInput in;
    in.circuit = Switches();
    in.R = R;
    in.C = C;
    in.L = L;
    in.unitIndex = ComboBox1->currentIndex();
    in.graphOffset = GraphOffset;
    in.resonanceFreq = ResonanceFreq;

    graph::SampleResult s = graph::sampleImpedance(in, GraphSamples);
    if (s.impedanceFailed)
        setWindowTitle(tr(CaptionImpedanceFailed));
    if (s.failed) {
        // Nothing is drawn: the last picture and range line stay.
        setWindowTitle(tr(CaptionSamplingFailed));
        return;
    }
    graph::correctAndPlaceMaximum(in, s, GraphSamples);
    if (s.correctionImpedanceFailed)
        setWindowTitle(tr(CaptionImpedanceFailed));

    const QString axis = graph::axisName(in.circuit);
    QImage &pic = canvasOf(Image1, GraphWidth, GraphHeight);
    {
        QPainter p(&pic);
        preparePainter(p);
        p.fillRect(QRect(0, 0, GraphWidth, GraphHeight), Qt::white);
        QFont font = CanvasFont;
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(CanvasFontColor);
        textOut(p, 2, -1, axis);
        textOut(p, GraphWidth - 6, GraphHeight - 12, QStringLiteral("f"));
    }

    Label1->setText(graph::rangeCaption(GraphOffset, in.unitIndex, axis, s.zmin, s.zmax));
    Label1->adjustSize();
    UpdateGraphDescription();

    GraphScale = graph::graphScale(GraphHeight, s.zmax);

    const graph::Curve curve = graph::curve(GraphHeight, GraphScale, GraphSamples);
    {
        QPainter p(&pic);
        preparePainter(p);
        p.setPen(QPen(Qt::black, 1));
        if (curve.vertices.size() == 1)
            p.drawPoint(curve.vertices.front());
        else if (!curve.vertices.empty())
            p.drawPolyline(curve.vertices.data(), int(curve.vertices.size()));
    }
    if (curve.failedColumn >= 0)
        setWindowTitle(tr(CaptionCurveFailed));

    // A working frequency that is not a number ends the drawing here, through
    // the general error handler; the picture so far shows at the next repaint.
    const double fm = kal::textToFloat(Edit3->Text());
    const std::int32_t mc = graph::markColumn(fm, GraphOffset);
    if (graph::markVisible(mc))
        DrawFrequencyMark(mc);

    Image1->repaint();
}

void TForm1::DrawFrequencyMark(int Column)
{
    if (!graph::markVisible(Column))
        throw kal::ERangeError();
    const std::int32_t y = graph::vertexY(GraphHeight, GraphScale, GraphSamples[std::size_t(Column)]);
    const std::int32_t cx = kal::addInt(Column, 8);
    const std::int32_t cy = kal::addInt(y, 8);

    QImage &pic = canvasOf(Image1, GraphWidth, GraphHeight);
    QPainter p(&pic);
    preparePainter(p);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::white);
    // The circle covers the pixels cx - 4 .. cx + 3 in both directions, 8 across.
    p.drawEllipse(QRect(cx - 4, cy - 4, 7, 7));
}
