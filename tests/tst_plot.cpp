// The Bode plot as SVG: the XML writer's escaping, the axes (1-2-5 steps,
// decades, SI labels), the thinning of long curves, and the picture read
// back with an XML parser: its curves and ticks against the numbers drawn.

#include "core/calc/analysis.h"
#include "core/plot/axis.h"
#include "core/plot/bode.h"
#include "core/plot/xmlwriter.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace {

// What a test reads back from a picture.
struct Picture
{
    // Stays false until read() has reached the end of the input, then says whether the parser
    // stopped without an error.
    bool wellFormed = false;
    QString error;
    QXmlStreamAttributes root;
    // A second path of the same class would replace the first one's vertices here without a trace,
    // so pathCount counts them separately and bode() insists on a count of 1.
    std::map<QString, std::vector<QPointF>> paths; // by class
    std::map<QString, int> pathCount;
    // Texts inside a group of class "tick x" / "tick y": (label, x, y).
    struct Label
    {
        QString text;
        // The text's own x and y attributes. y is the baseline of the label, not the height of its
        // tick line; bode() takes 4 off to get from one to the other.
        double x, y;
    };
    // Kept in document order. bode() relies on that when it expects the first phase label to be
    // −90° and the last 90°.
    std::vector<Label> xLabels, yLabels;
    // One entry per vertical f0 line, so a marker drawn through both panels gives two.
    std::vector<double> markerX;
    QStringList markerTexts;
    QString title;
    // Element names are local names, attribute names keep their prefix: xlink:href is stored
    // whole, and the search for "href" in selfContained() still finds it.
    QStringList elementNames, attributeNames;
};

// Reads absolute M and L commands with a comma between the coordinates: "M10,20L30.5,-4" gives
// (10, 20) and (30.5, -4). Other commands and numbers with an exponent are not understood and are
// passed over silently; a point lost that way shows up where bode() compares the number of
// vertices.
std::vector<QPointF> vertices(const QString &d)
{
    std::vector<QPointF> out;
    static const QRegularExpression command(QStringLiteral("([ML])(-?[0-9.]+),(-?[0-9.]+)"));
    for (const auto &m : command.globalMatch(d))
        out.emplace_back(m.captured(2).toDouble(), m.captured(3).toDouble());
    return out;
}

// Walks the document once. The stack of group classes tells what a text belongs to, because a text
// carries its meaning (x tick, y tick, marker) in the group around it and not in its own class.
Picture read(const QString &svg)
{
    Picture p;
    QXmlStreamReader r(svg);
    QStringList groupClasses;
    bool inMarkerLabel = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == QLatin1String("g")) {
            // Must come before removeLast(), while the closing group is still on top of the stack.
            // Closing an inner group leaves the flag set; closing the marker-label group itself
            // clears it.
            inMarkerLabel = inMarkerLabel && groupClasses.last() != QLatin1String("marker-label");
            groupClasses.removeLast();
        }
        if (!r.isStartElement())
            continue;
        // Fetched before the branches below, since readElementText() moves the reader on to the
        // end tag, where the attributes are gone.
        const QXmlStreamAttributes a = r.attributes();
        p.elementNames << r.name().toString();
        for (const QXmlStreamAttribute &at : a)
            p.attributeNames << at.qualifiedName().toString();
        const QString cls = a.value(QLatin1String("class")).toString();
        // Takes the first svg element that has attributes; an svg nested inside it would not
        // overwrite the root.
        if (r.name() == QLatin1String("svg") && p.root.isEmpty())
            p.root = a;
        else if (r.name() == QLatin1String("g")) {
            // Pushed even when the class is empty, so that the removal at each closing g finds its
            // own entry.
            groupClasses << cls;
            inMarkerLabel = inMarkerLabel || cls == QLatin1String("marker-label");
        } else if (r.name() == QLatin1String("path")) {
            p.paths[cls] = vertices(a.value(QLatin1String("d")).toString());
            ++p.pathCount[cls];
        } else if (r.name() == QLatin1String("line") && cls == QLatin1String("f0")) {
            // A vertical line: both ends at the same x.
            if (a.value(QLatin1String("x2")) == a.value(QLatin1String("x1")))
                p.markerX.push_back(a.value(QLatin1String("x1")).toDouble());
        } else if (r.name() == QLatin1String("text")) {
            const double x = a.value(QLatin1String("x")).toDouble(), y = a.value(QLatin1String("y")).toDouble();
            // The innermost group decides about ticks, so a tick label has to be a direct child of
            // its "tick x" or "tick y" group. For markers the flag is used instead, which also
            // holds inside nested groups.
            const QString group = groupClasses.isEmpty() ? QString() : groupClasses.last();
            // Fails on a child element inside the text, so a text split into spans would make the
            // picture count as not well formed.
            const QString text = r.readElementText();
            if (cls == QLatin1String("title"))
                p.title = text;
            else if (group == QLatin1String("tick x"))
                p.xLabels.push_back({text, x, y});
            else if (group == QLatin1String("tick y"))
                p.yLabels.push_back({text, x, y});
            else if (inMarkerLabel)
                p.markerTexts << text;
        }
    }
    // hasError() is also true when the document ends too early, so unclosed elements are caught as
    // well.
    p.wellFormed = !r.hasError();
    p.error = r.errorString();
    return p;
}

// "1,5 kHz" -> 1500, "−30°" -> -30: the label read as a number.
double labelValue(QString text)
{
    text.replace(QChar(0x2212), u'-').replace(u',', u'.');
    // Knows the units that occur on the axes: Hz, Ω and degrees. A label in another unit, or with
    // stray characters, gives NaN, which makes the comparisons in the callers fail.
    static const QRegularExpression re(QStringLiteral("^(-?[0-9.]+) ?([fpnµmkMGT]?)(Hz|Ω|°)$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nan("");
    // Has an entry for each letter the expression lets through and one for no prefix, so at()
    // below cannot throw. A prefix added to one must be added to the other.
    static const std::map<QString, double> prefix{{"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"µ", 1e-6}, {"m", 1e-3},
                                                  {"", 1},      {"k", 1e3},   {"M", 1e6},  {"G", 1e9},  {"T", 1e12}};
    return m.captured(1).toDouble() * prefix.at(m.captured(2));
}

// The input for bodeSvg() together with the resonance the test expects to find marked.
struct Sweep
{
    plot::BodeInput in;
    // Stays 0 when C or L is off, which bode() takes as "no marker expected".
    double f0 = 0;
};

// R, C and L (0 = off) over a sweep, as kalvaro-calc sweep computes it.
Sweep rclSweep(double R, double C, double L, bool parallel, double from, double to, int points, bool log)
{
    Sweep s;
    // A value of 0 switches its part off, so the data rows need no separate flags. The fields are
    // R, C, L and then parallel.
    const rcl::Circuit c{R > 0, C > 0, L > 0, parallel};
    s.in.frequency = kal::calc::sweepFrequencies(from, to, points, log);
    for (double f : s.in.frequency) {
        // The impedance takes the angular frequency, hence 2πf, while the axis and f0 stay in Hz.
        const kal::calc::Complex z = kal::calc::complexImpedance(c, R, C, L, 2 * std::numbers::pi * f);
        s.in.magnitude.push_back(std::hypot(z.re, z.im));
        s.in.phase.push_back(kal::calc::phaseDegrees(z));
    }
    // The title is the same whichever parts are on: bode() checks that it comes back unchanged,
    // and titles() checks how a real one is put together.
    s.in.logFrequency = log;
    s.in.separator = u',';
    s.in.title = QStringLiteral("R ∥ C ∥ L");
    s.in.frequencyTitle = QStringLiteral("Frequenz");
    s.in.magnitudeTitle = QStringLiteral("|Z|");
    s.in.phaseTitle = QStringLiteral("Phase");
    if (C > 0 && L > 0) {
        // For 1 nF and 1 µH: √(1e-15) = 3.162e-8, times 2π is 1.987e-7, which gives about 5.033
        // MHz.
        s.f0 = 1 / (2 * std::numbers::pi * std::sqrt(L * C));
        // Added even if f0 lies outside the sweep. Leaving such a marker out is up to bodeSvg(),
        // and the row "resonance outside the range" tests that it does.
        s.in.markers.push_back({s.f0, QStringLiteral("f₀ = ") + plot::siText(s.f0, QStringLiteral("Hz"), 4, u',')});
    }
    return s;
}

// The x a frequency must have: the axis spans exactly the sweep.
double expectedX(double f, double from, double to, bool log)
{
    // The share of the way along the axis: in a log sweep from 100 kHz to 100 MHz, 1 MHz lies at
    // 1/3; in a linear one from 0 to 10 kHz, 2 kHz lies at 0.2. The log form needs from > 0, so a
    // sweep that starts at 0 Hz has to be linear.
    const double t = log ? std::log(f / from) / std::log(to / from) : (f - from) / (to - from);
    return plot::MagnitudePanel.left + plot::MagnitudePanel.width * t;
}

} // namespace

// Lets a circuit travel through the QVariant-based data columns of titles(). The macro belongs at
// global scope, outside the anonymous namespace above.
Q_DECLARE_METATYPE(rcl::Circuit)

class TestPlot : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slots in the order declared here and calls the slot with the suffix _data
    // first, to fill the rows for the test of the same name.
    void escaping_data();
    void escaping();
    void numbers_data();
    void numbers();
    void niceSteps_data();
    void niceSteps();
    void tickTexts_data();
    void tickTexts();
    void siTexts_data();
    void siTexts();
    void logAxes_data();
    void logAxes();
    void linearAxes_data();
    void linearAxes();
    void phaseAxes_data();
    void phaseAxes();
    void magnitudeScale_data();
    void magnitudeScale();
    void thinning_data();
    void thinning();
    void thinningKeepsExtremesPerColumn();
    void titles_data();
    void titles();
    void bode_data();
    void bode();
    void selfContained();
    void oddNumbers_data();
    void oddNumbers();
};

void TestPlot::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The expected text is what the parser hands back, not the escaped form, so markup has to
    // survive the round trip unchanged.
    QTest::newRow("markup") << QStringLiteral("a < b && c > \"d\" 'e'") << QStringLiteral("a < b && c > \"d\" 'e'");
    // Text that looks like an entity is still plain text: its ampersand must be escaped too, or
    // the reader would return "& <".
    QTest::newRow("entity-like") << QStringLiteral("&amp; &#60;") << QStringLiteral("&amp; &#60;");
    // XML 1.0 allows no control characters below U+0020 except tab, line feed and carriage return,
    // not even as references, so the others can only be dropped. Tab and newline must also survive
    // in the attribute, where a parser turns literal ones into spaces; there they have to be
    // written as character references.
    QTest::newRow("control characters dropped")
        << QStringLiteral("a\u0001b\u001Fc\td\ne") << QStringLiteral("abc\td\ne");
    // Half a surrogate pair is no character and cannot be encoded. The row "pair kept" is the
    // counterpart: a complete pair must not be taken apart by the same filter.
    QTest::newRow("lone surrogate dropped")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") << QStringLiteral("xy");
    QTest::newRow("non-characters dropped")
        << QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("y") << QStringLiteral("xy");
    QTest::newRow("pair kept") << QStringLiteral("f\U0001D453 ∥ µ Ω") << QStringLiteral("f\U0001D453 ∥ µ Ω");
}

// Whatever the text, the document parses and gives the text back, in an
// attribute as in an element.
void TestPlot::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    plot::XmlWriter w;
    // The svg element is left open on purpose of the test's check: the parser accepts the result
    // only if finish() closes what is still open.
    w.open("svg", {{"xmlns", QStringLiteral("http://www.w3.org/2000/svg")}});
    w.element("text", {{"data-label", text}}, text);
    QXmlStreamReader r(w.finish());
    QString attribute, element;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("text")) {
            // Read before readElementText(), which leaves the start tag. Both strings stay null if
            // no text element turns up, and then the comparisons fail.
            attribute = r.attributes().value(QLatin1String("data-label")).toString();
            element = r.readElementText();
        }
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    QCOMPARE(attribute, expected);
    QCOMPARE(element, expected);
}

// Coordinates are written with at most two decimals, without trailing zeros and without an
// exponent; vertices() depends on the last point.
void TestPlot::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 100.0 << QStringLiteral("100");
    QTest::newRow("two decimals") << 3.14159 << QStringLiteral("3.14");
    QTest::newRow("trailing zero") << 12.5 << QStringLiteral("12.5");
    QTest::newRow("negative") << -2.25 << QStringLiteral("-2.25");
    // -0.001 rounds to zero at two decimals, and the sign must go with it: "0", not "-0".
    QTest::newRow("negative zero") << -0.001 << QStringLiteral("0");
    QTest::newRow("large, no exponent") << 1.5e7 << QStringLiteral("15000000");
}

void TestPlot::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(plot::number(value), expected);
}

// The step is the smallest 1, 2 or 5 times a power of ten that covers the span in at most
// maxIntervals steps. 30 / 8 = 3.75 leads to 5, 45 / 8 = 5.6 to 10, and 8 / 8 = 1 is used as it
// is.
void TestPlot::niceSteps_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<double>("step");
    QTest::newRow("1 in 5 steps of 0.2") << 1.0 << 8 << 0.2;
    QTest::newRow("exactly 8 steps of 1") << 8.0 << 8 << 1.0;
    QTest::newRow("9 needs 2") << 9.0 << 8 << 2.0;
    QTest::newRow("30 in 5s") << 30.0 << 8 << 5.0;
    QTest::newRow("45 in 10s") << 45.0 << 8 << 10.0;
    QTest::newRow("megahertz") << 9e6 << 9 << 1e6;
    QTest::newRow("small") << 0.37 << 8 << 0.05;
    QTest::newRow("one interval") << 7.0 << 1 << 10.0;
}

void TestPlot::niceSteps()
{
    QFETCH(double, span);
    QFETCH(int, maxIntervals);
    QFETCH(double, step);
    const double s = plot::niceStep(span, maxIntervals);
    // Relative tolerance, because steps such as 0.2 and 0.05 have no exact binary value and may
    // come out of a multiplication by a power of ten.
    QVERIFY2(std::fabs(s - step) <= 1e-12 * step, qPrintable(QString::number(s)));
}

// The number of decimals follows from the step, not from the value, so that neighbouring ticks can
// be told apart.
void TestPlot::tickTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kilohertz") << 1e3 << QStringLiteral("Hz") << 1e3 << QStringLiteral("1 kHz");
    QTest::newRow("half step") << 1500.0 << QStringLiteral("Hz") << 500.0 << QStringLiteral("1,5 kHz");
    QTest::newRow("ohm") << 1e4 << QStringLiteral("Ω") << 1e4 << QStringLiteral("10 kΩ");
    QTest::newRow("milliohm") << 0.1 << QStringLiteral("Ω") << 0.1 << QStringLiteral("100 mΩ");
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the step of 0.1 limits the digits, so the
    // surplus does not reach the label.
    QTest::newRow("rounding noise") << 0.1 + 0.2 << QStringLiteral("Ω") << 0.1 << QStringLiteral("300 mΩ");
    // A step of 2 Ω is 0.002 kΩ, so three decimals are needed to tell 1,002 kΩ from 1 kΩ.
    QTest::newRow("fine step") << 1002.0 << QStringLiteral("Ω") << 2.0 << QStringLiteral("1,002 kΩ");
    QTest::newRow("trailing zeros dropped") << 2e6 << QStringLiteral("Hz") << 5e5 << QStringLiteral("2 MHz");
    QTest::newRow("micro") << 1e-6 << QStringLiteral("H") << 1e-6 << QStringLiteral("1 µH");
    QTest::newRow("nano") << 2.2e-9 << QStringLiteral("F") << 1e-10 << QStringLiteral("2,2 nF");
    QTest::newRow("zero") << 0.0 << QStringLiteral("Ω") << 100.0 << QStringLiteral("0 Ω");
    // A tick that should be 0 can come out as a tiny remainder. Measured against the step of 1 MHz
    // it is zero, and must not be given a small prefix of its own.
    QTest::newRow("near zero is zero") << 1e-17 << QStringLiteral("Hz") << 1e6 << QStringLiteral("0 Hz");
    QTest::newRow("degrees") << 45.0 << QStringLiteral("°") << 15.0 << QStringLiteral("45°");
    // The minus is U+2212, and the degree sign follows without the space that other units get.
    QTest::newRow("minus sign") << -30.0 << QStringLiteral("°") << 30.0 << QStringLiteral("−30°");
    QTest::newRow("terahertz") << 2.5e12 << QStringLiteral("Hz") << 5e11 << QStringLiteral("2,5 THz");
}

void TestPlot::tickTexts()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, step);
    QFETCH(QString, expected);
    QCOMPARE(plot::tickText(value, unit, step, u','), expected);
}

void TestPlot::siTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 kΩ") << 1e3 << QStringLiteral("Ω") << QStringLiteral("1 kΩ");
    QTest::newRow("4.7 nF") << 4.7e-9 << QStringLiteral("F") << QStringLiteral("4,7 nF");
    QTest::newRow("f0") << 5032921.21 << QStringLiteral("Hz") << QStringLiteral("5,033 MHz");
    // To four digits 999.96 is 1000, so the prefix has to be settled after rounding; otherwise the
    // text would read "1000 Hz".
    QTest::newRow("rounds into next prefix") << 999.96 << QStringLiteral("Hz") << QStringLiteral("1 kHz");
    QTest::newRow("four digits") << 1234567.0 << QStringLiteral("Ω") << QStringLiteral("1,235 MΩ");
    QTest::newRow("zero") << 0.0 << QStringLiteral("Ω") << QStringLiteral("0 Ω");
    QTest::newRow("negative") << -0.0125 << QStringLiteral("Ω") << QStringLiteral("−12,5 mΩ");
}

void TestPlot::siTexts()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    QCOMPARE(plot::siText(value, unit, 4, u','), expected);
}

void TestPlot::logAxes_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("expand");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QStringList>("labels");
    // With expand the ends move outward to whole decades: 3.3 goes down to 1 and 4700 up to 10000.
    // Without it the axis keeps the given ends, as a sweep's frequency axis must.
    QTest::newRow("expanded to decades") << 3.3 << 4700.0 << true << 1.0 << 1e4
                                         << QStringList{"1 Ω", "10 Ω", "100 Ω", "1 kΩ", "10 kΩ"};
    QTest::newRow("exact decades stay") << 1e3 << 1e6 << true << 1e3 << 1e6
                                        << QStringList{"1 kΩ", "10 kΩ", "100 kΩ", "1 MΩ"};
    QTest::newRow("exact sweep range") << 50.0 << 2e4 << false << 50.0 << 2e4 << QStringList{"100 Ω", "1 kΩ", "10 kΩ"};
    QTest::newRow("two decades label 2 and 5")
        << 10.0 << 1000.0 << false << 10.0 << 1000.0
        << QStringList{"10 Ω", "20 Ω", "50 Ω", "100 Ω", "200 Ω", "500 Ω", "1 kΩ"};
    QTest::newRow("under a decade, every digit") << 1500.0 << 8000.0 << false << 1500.0 << 8000.0
                                                 << QStringList{"2 kΩ", "3 kΩ", "4 kΩ", "5 kΩ", "6 kΩ", "7 kΩ", "8 kΩ"};
    QTest::newRow("a single value gets its decade")
        << 470.0 << 470.0 << true << 100.0 << 1000.0 << QStringList{"100 Ω", "200 Ω", "500 Ω", "1 kΩ"};
    // These are 13 decade lines, more than the 10 labels allowed, so every second one is labelled,
    // which leaves 7.
    QTest::newRow("twelve decades, every other labelled")
        << 1e-3 << 1e9 << true << 1e-3 << 1e9
        << QStringList{"1 mΩ", "100 mΩ", "10 Ω", "1 kΩ", "100 kΩ", "10 MΩ", "1 GΩ"};
    // 18 decades are cut to 15 from below, which moves the lower end from 1e-12 to 1e-9. The empty
    // list means that the labels are not compared one by one; the test then checks just their
    // number.
    QTest::newRow("at most 15 decades") << 1e-12 << 1e6 << true << 1e-9 << 1e6 << QStringList{};
}

void TestPlot::logAxes()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, expand);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QStringList, labels);
    // The last two arguments are the limits the rows count on: 10 labels and 15 decades.
    const plot::Axis a = plot::logAxis(min, max, QStringLiteral("Ω"), expand, u',', 10, 15);
    QVERIFY(a.logarithmic);
    QVERIFY(std::fabs(a.lo / lo - 1) < 1e-12);
    QVERIFY(std::fabs(a.hi / hi - 1) < 1e-12);
    QStringList got;
    std::map<int, int> minorsPerDecade;
    for (const plot::Tick &t : a.ticks) {
        QVERIFY2(t.value >= a.lo * (1 - 1e-12) && t.value <= a.hi * (1 + 1e-12), qPrintable(t.label));
        const double exponent = std::log10(t.value);
        // Majors are the decades; every line sits on a whole digit of its decade.
        QCOMPARE(t.major, std::fabs(exponent - std::round(exponent)) < 1e-9);
        // The small addition keeps a power of ten whose logarithm comes out a hair too low in its
        // own decade, so that 1000 is read as digit 1 of the thousands and not as digit 10 of the
        // hundreds.
        const double digit = t.value / std::pow(10.0, std::floor(exponent + 1e-9));
        QVERIFY2(std::fabs(digit - std::round(digit)) < 1e-9, qPrintable(QString::number(t.value)));
        if (!t.major)
            ++minorsPerDecade[static_cast<int>(std::floor(exponent))];
        if (!t.label.isEmpty()) {
            got << t.label;
            // The label has to give back the tick's value, so a label rounded too far fails even
            // if it looks plausible.
            QVERIFY(std::fabs(labelValue(t.label) / t.value - 1) < 1e-9);
        }
    }
    if (!labels.isEmpty())
        QCOMPARE(got, labels);
    else
        QVERIFY(got.size() <= 10);
    // A whole decade has 2 to 5 minor lines, unless the axis is shorter than one.
    if (std::log10(hi / lo) >= 1) {
        // Decades cut off by an end of the axis are left out, as they may hold fewer lines: on 50
        // Ω to 20 kΩ the count applies to 100 Ω to 1 kΩ and 1 kΩ to 10 kΩ.
        for (auto [decade, count] : minorsPerDecade)
            if (std::pow(10.0, decade) >= lo && std::pow(10.0, decade + 1) <= hi)
                QVERIFY2(count >= 2 && count <= 5, qPrintable(QString::number(count)));
    }
    // The fraction puts each decade an equal distance further.
    QVERIFY(std::fabs(a.fraction(a.lo)) < 1e-12);
    QVERIFY(std::fabs(a.fraction(a.hi) - 1) < 1e-12);
    // On an axis from 1 to 10000 a decade is 1/4 of the length, so the value 10 lies at 0.25. On
    // the one from 1500 to 8000, lo * 10 lies beyond the end at about 1.38: fraction() must go on
    // past 1 and not clamp.
    const double perDecade = 1 / std::log10(a.hi / a.lo);
    QVERIFY(std::fabs(a.fraction(a.lo * 10) - perDecade) < 1e-12);
}

void TestPlot::linearAxes_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("expand");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QStringList>("labels");
    // 9.4 / 8 = 1.175 gives a step of 2, and the ends go outward to multiples of it: 0 and 10.
    QTest::newRow("expanded to steps") << 0.3 << 9.7 << true << 8 << 0.0 << 10.0
                                       << QStringList{"0 Ω", "2 Ω", "4 Ω", "6 Ω", "8 Ω", "10 Ω"};
    // Without expand the ends stay where they are, so the first tick is the first multiple of 1 MΩ
    // inside, at 2 MΩ, and not the lower end itself.
    QTest::newRow("exact, ticks inside") << 1.5e6 << 1e7 << false << 9 << 1.5e6 << 1e7
                                         << QStringList{"2 MΩ", "3 MΩ", "4 MΩ", "5 MΩ", "6 MΩ",
                                                        "7 MΩ", "8 MΩ", "9 MΩ", "10 MΩ"};
    QTest::newRow("from zero") << 0.0 << 1e4 << false << 9 << 0.0 << 1e4
                               << QStringList{"0 Ω", "2 kΩ", "4 kΩ", "6 kΩ", "8 kΩ", "10 kΩ"};
    QTest::newRow("narrow") << 995.0 << 1003.0 << true << 6 << 994.0 << 1004.0
                            << QStringList{"994 Ω", "996 Ω", "998 Ω", "1 kΩ", "1,002 kΩ", "1,004 kΩ"};
    // A single value has no span to divide, so the axis is widened around it even without expand:
    // 44 to 56, which is 6 steps of 2.
    QTest::newRow("a single value") << 50.0 << 50.0 << false << 6 << 44.0 << 56.0
                                    << QStringList{"44 Ω", "46 Ω", "48 Ω", "50 Ω", "52 Ω", "54 Ω", "56 Ω"};
    // Zero cannot be widened in proportion to itself; it gets -1 to 1, and 2 / 6 = 0.33 gives
    // steps of 0.5.
    QTest::newRow("zero alone") << 0.0 << 0.0 << true << 6 << -1.0 << 1.0
                                << QStringList{"−1 Ω", "−500 mΩ", "0 Ω", "500 mΩ", "1 Ω"};
}

void TestPlot::linearAxes()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, expand);
    QFETCH(int, maxIntervals);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QStringList, labels);
    const plot::Axis a = plot::linearAxis(min, max, QStringLiteral("Ω"), expand, u',', maxIntervals);
    QVERIFY(!a.logarithmic);
    QCOMPARE(a.lo, lo);
    QCOMPARE(a.hi, hi);
    QStringList got;
    for (const plot::Tick &t : a.ticks) {
        got << t.label;
        QVERIFY(std::fabs(labelValue(t.label) - t.value) <= 1e-9 * (hi - lo));
    }
    QCOMPARE(got, labels);
    // The span fits into maxIntervals steps, and moving the ends outward adds less than one step
    // on either side, so the whole number of steps can grow by one at most.
    QVERIFY(a.ticks.size() - 1 <= static_cast<std::size_t>(maxIntervals) + 1);
    // QCOMPARE's tolerance for doubles is relative and shrinks to nothing at 0, so the lower end
    // must map to exactly 0.
    QCOMPARE(a.fraction(lo), 0.0);
    QCOMPARE(a.fraction(hi), 1.0);
}

void TestPlot::phaseAxes_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("30") << 30 << QStringList{"−90°", "−60°", "−30°", "0°", "30°", "60°", "90°"};
    QTest::newRow("45") << 45 << QStringList{"−90°", "−45°", "0°", "45°", "90°"};
}

void TestPlot::phaseAxes()
{
    QFETCH(int, step);
    QFETCH(QStringList, labels);
    // The range is fixed at -90 to 90 degrees, the limits for a circuit of R, C and L, so the step
    // alone decides the ticks.
    const plot::Axis a = plot::phaseAxis(step, u',');
    QCOMPARE(a.lo, -90.0);
    QCOMPARE(a.hi, 90.0);
    QStringList got;
    for (const plot::Tick &t : a.ticks)
        got << t.label;
    QCOMPARE(got, labels);
    QCOMPARE(a.fraction(0), 0.5);
}

// Logarithmic needs more than a factor of ten between the ends and a smallest value above zero.
// Exactly ten still counts as linear, and zero has no place on a log scale however large the
// ratio.
void TestPlot::magnitudeScale_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("logarithmic");
    QTest::newRow("within a decade") << 100.0 << 999.0 << false;
    QTest::newRow("exactly a decade") << 100.0 << 1000.0 << false;
    QTest::newRow("more than a decade") << 100.0 << 1001.0 << true;
    QTest::newRow("touches zero") << 0.0 << 1e6 << false;
}

void TestPlot::magnitudeScale()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(bool, logarithmic);
    QCOMPARE(plot::magnitudeAxis(min, max, QStringLiteral("Ω"), u',').logarithmic, logarithmic);
}

// Columns are 1 wide in x. The last list holds indices into x and y, not values.
void TestPlot::thinning_data()
{
    QTest::addColumn<std::vector<double>>("x");
    QTest::addColumn<std::vector<double>>("y");
    QTest::addColumn<int>("columns");
    QTest::addColumn<std::vector<std::size_t>>("kept");
    const double nan = std::nan("");
    // Four points for four columns: nothing is thinned, although the first two share a column.
    QTest::newRow("few points all kept, same column or not")
        << std::vector<double>{0.1, 0.2, 5, 9} << std::vector<double>{3, 1, 2, 2} << 4
        << std::vector<std::size_t>{0, 1, 2, 3};
    // Five points for two columns are too many. They lie in the first column, whose largest value
    // 9 (index 1) comes before its smallest 1 (index 2), and that order is kept.
    QTest::newRow("one column: its extremes in order")
        << std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5} << std::vector<double>{3, 9, 1, 5, 2} << 2
        << std::vector<std::size_t>{1, 2};
    // The first column rises, so its smallest (0) precedes its largest (2); the second falls, so
    // its largest (3) comes first and its smallest (5) last.
    QTest::newRow("columns each") << std::vector<double>{0.1, 0.5, 0.9, 1.2, 1.3, 1.7}
                                  << std::vector<double>{1, 2, 3, 8, 7, 6} << 3 << std::vector<std::size_t>{0, 2, 3, 5};
    QTest::newRow("flat column keeps one") << std::vector<double>{0.1, 0.2, 0.3, 1.5} << std::vector<double>{4, 4, 4, 4}
                                           << 2 << std::vector<std::size_t>{0, 3};
    // NaN in either x or y drops the point, even when there are too few points to thin.
    QTest::newRow("not finite dropped") << std::vector<double>{0.1, nan, 0.3} << std::vector<double>{1, 2, nan} << 5
                                        << std::vector<std::size_t>{0};
    // The NaN must not take part in the search for the extremes, as comparisons with it are false:
    // 5 (index 0) and 1 (index 2) remain.
    QTest::newRow("not finite inside a thinned column")
        << std::vector<double>{0.1, 0.2, 0.3, 0.4} << std::vector<double>{5, nan, 1, 3} << 2
        << std::vector<std::size_t>{0, 2};
}

void TestPlot::thinning()
{
    QFETCH(std::vector<double>, x);
    QFETCH(std::vector<double>, y);
    QFETCH(int, columns);
    QFETCH(std::vector<std::size_t>, kept);
    QCOMPARE(plot::keptPoints(x, y, 0, columns), kept);
}

// A fast wave over 100 columns, 50 points each: every column keeps exactly
// its smallest and largest value, in the order the points came.
void TestPlot::thinningKeepsExtremesPerColumn()
{
    std::vector<double> x, y;
    for (int i = 0; i < 5000; ++i) {
        // Column k holds the points 50k to 50k + 49, because i / 50.0 is a whole number exactly at
        // the start of a column. The offset of 10 is passed as the left edge below, which tests
        // that it is subtracted.
        x.push_back(10 + i / 50.0);
        y.push_back(std::sin(i * 0.37) * (1 + i % 7));
    }
    const std::vector<std::size_t> kept = plot::keptPoints(x, y, 10, 100);
    // Two different points per column; a column that kept one would also shift the pairs checked
    // in the loop.
    QCOMPARE(kept.size(), 200u);
    for (int column = 0; column < 100; ++column) {
        const auto first = y.begin() + column * 50, last = first + 50;
        const auto lo = static_cast<std::size_t>(std::min_element(first, last) - y.begin());
        const auto hi = static_cast<std::size_t>(std::max_element(first, last) - y.begin());
        // The smaller index comes first, whichever of the two extremes it belongs to, so the line
        // runs forward in x.
        QCOMPARE(kept[2 * column], std::min(lo, hi));
        QCOMPARE(kept[2 * column + 1], std::max(lo, hi));
    }
}

void TestPlot::titles_data()
{
    QTest::addColumn<rcl::Circuit>("circuit");
    QTest::addColumn<QString>("title");
    QTest::newRow("parallel R C L") << rcl::Circuit{true, true, true, true}
                                    << QStringLiteral("R = 1 kΩ ∥ C = 4,7 nF ∥ L = 1,5 µH");
    QTest::newRow("series R L") << rcl::Circuit{true, false, true, false} << QStringLiteral("R = 1 kΩ + L = 1,5 µH");
    QTest::newRow("C alone") << rcl::Circuit{false, true, false, true} << QStringLiteral("C = 4,7 nF");
}

void TestPlot::titles()
{
    QFETCH(rcl::Circuit, circuit);
    QFETCH(QString, title);
    // Values are passed for the three parts in each row; the circuit's flags decide which of them
    // appear in the title.
    QCOMPARE(plot::circuitTitle(circuit, 1e3, 4.7e-9, 1.5e-6, u','), title);
}

void TestPlot::bode_data()
{
    QTest::addColumn<double>("R");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("L");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("log");
    // The scale expected for |Z|, used to check where the labels and the curve lie, not passed to
    // the drawing.
    QTest::addColumn<bool>("logMagnitude");
    QTest::newRow("parallel, log, through resonance")
        << 1e3 << 1e-9 << 1e-6 << true << 1e5 << 1e8 << 500 << true << true;
    QTest::newRow("parallel, linear") << 1e3 << 1e-9 << 1e-6 << true << 1e6 << 1e7 << 301 << false << true;
    QTest::newRow("series dip, log") << 10.0 << 1e-9 << 1e-6 << false << 1e5 << 1e8 << 400 << true << true;
    QTest::newRow("resistor alone, flat") << 470.0 << 0.0 << 0.0 << true << 1e3 << 1e6 << 50 << true << false;
    // The capacitor brings |Z| from 1 kΩ down to about 157 Ω at 10 kHz, a factor of 6.4, so the
    // magnitude stays linear.
    QTest::newRow("RC, linear from 0 Hz") << 1e3 << 1e-7 << 0.0 << true << 0.0 << 1e4 << 200 << false << false;
    // The peak is about 160 Hz wide (Q is 1 MΩ / 31.6 Ω), while the samples there lie about 580 Hz
    // apart. A thinning that took every n-th point would miss it.
    QTest::newRow("sharp peak, thinned") << 1e6 << 1e-9 << 1e-6 << true << 1e6 << 1e7 << 20000 << true << true;
    // f0 is about 5.03 MHz, above the sweep's end. |Z| runs from about 6.5 to 68 Ω, just over a
    // factor of ten, so the scale is still logarithmic.
    QTest::newRow("resonance outside the range") << 1e3 << 1e-9 << 1e-6 << true << 1e6 << 4e6 << 100 << true << true;
}

void TestPlot::bode()
{
    QFETCH(double, R);
    QFETCH(double, C);
    QFETCH(double, L);
    QFETCH(bool, parallel);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, points);
    QFETCH(bool, log);
    QFETCH(bool, logMagnitude);
    const Sweep s = rclSweep(R, C, L, parallel, from, to, points, log);
    const Picture p = read(plot::bodeSvg(s.in));
    QVERIFY2(p.wellFormed, qPrintable(p.error));
    QCOMPARE(p.root.value(QLatin1String("viewBox")), QLatin1String("0 0 800 600"));
    QCOMPARE(p.pathCount.at(QStringLiteral("magnitude")), 1);
    QCOMPARE(p.pathCount.at(QStringLiteral("phase")), 1);
    QCOMPARE(p.title, s.in.title);

    // Up to PlotColumns samples the curve has a vertex for each; beyond that keptPoints' limit of
    // two per column applies.
    const bool thinned = points > plot::PlotColumns;
    for (const char *cls : {"magnitude", "phase"}) {
        const std::vector<QPointF> &v = p.paths.at(QString::fromLatin1(cls));
        const std::vector<double> &values = QLatin1String(cls) == QLatin1String("phase") ? s.in.phase : s.in.magnitude;
        const plot::Rect &panel =
            QLatin1String(cls) == QLatin1String("phase") ? plot::PhasePanel : plot::MagnitudePanel;
        if (thinned) {
            QVERIFY(v.size() <= 2u * plot::PlotColumns);
            QVERIFY(v.size() >= static_cast<std::size_t>(plot::PlotColumns));
            for (std::size_t i = 1; i < v.size(); ++i)
                QVERIFY(v[i].x() >= v[i - 1].x());
            // The phase stays so close to 90 degrees over long stretches that many vertices share
            // one rounded height, so its highest point has no definite x. How high and low it
            // reaches is checked further down.
            if (QLatin1String(cls) == QLatin1String("phase"))
                continue;
            // The highest point of the curve is drawn highest: thinning kept it.
            const auto top = std::min_element(v.begin(), v.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
            const auto peak = std::max_element(values.begin(), values.end());
            const auto peakIndex = static_cast<std::size_t>(peak - values.begin());
            // Allows one column and the rounding, since a neighbour of the peak may be drawn at
            // the same rounded height and be found first.
            QVERIFY2(std::fabs(top->x() - expectedX(s.in.frequency[peakIndex], from, to, log)) < 1.01,
                     qPrintable(QString::number(top->x())));
            continue;
        }
        QCOMPARE(v.size(), s.in.frequency.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Coordinates are rounded to two decimals, which is off by up to 0.005; the rest is
            // room for the arithmetic.
            QVERIFY(std::fabs(v[i].x() - expectedX(s.in.frequency[i], from, to, log)) <= 0.006);
            QVERIFY(v[i].y() >= panel.top && v[i].y() <= panel.bottom());
            if (i > 0) {
                QVERIFY(v[i].x() > v[i - 1].x());
                // A larger value is drawn higher, an equal one level (within the rounding to 0.01).
                const double dv = values[i] - values[i - 1], dy = v[i].y() - v[i - 1].y();
                if (std::fabs(dy) > 0.01)
                    QVERIFY2(dv * dy < 0, qPrintable(QStringLiteral("%1: %2 -> %3").arg(i).arg(dv).arg(dy)));
            }
        }
    }

    // The frequency labels sit where their values lie on the sweep's axis.
    QVERIFY(p.xLabels.size() >= 3);
    for (const Picture::Label &l : p.xLabels) {
        const double f = labelValue(l.text);
        QVERIFY2(!std::isnan(f), qPrintable(l.text));
        QVERIFY2(std::fabs(l.x - expectedX(f, from, to, log)) <= 0.006, qPrintable(l.text));
    }
    // The y labels of each panel lie on one scale (log or linear, as the
    // values ask), and the curve's vertices on that same scale.
    for (const plot::Rect *panel : {&plot::MagnitudePanel, &plot::PhasePanel}) {
        // Both panels' labels come in one list and are told apart by height. A label's baseline
        // lies 4 below its tick line, hence the 4 taken off, and the 5 added to the panel's bottom
        // lets its lowest label in.
        std::vector<std::pair<double, double>> ticks; // (value, y)
        for (const Picture::Label &l : p.yLabels)
            if (l.y >= panel->top && l.y <= panel->bottom() + 5)
                ticks.emplace_back(labelValue(l.text), l.y - 4);
        QVERIFY(ticks.size() >= 3);
        const bool isPhase = panel == &plot::PhasePanel;
        const bool logScale = !isPhase && logMagnitude;
        auto t = [&](double value) { return logScale ? std::log10(value) : value; };
        const auto [v0, y0] = ticks.front();
        const auto [v1, y1] = ticks.back();
        // The scale is taken from the two outermost labels alone, and the other labels and the
        // curve are then held against it. It is negative because y grows downward in SVG while
        // values grow upward.
        const double slope = (y1 - y0) / (t(v1) - t(v0));
        QVERIFY(slope < 0);
        for (auto [value, y] : ticks)
            QVERIFY2(std::fabs(y0 + slope * (t(value) - t(v0)) - y) < 0.02, qPrintable(QString::number(value)));
        if (isPhase) {
            QCOMPARE(ticks.front().first, -90.0);
            QCOMPARE(ticks.back().first, 90.0);
        }
        const std::vector<QPointF> &v = p.paths.at(isPhase ? QStringLiteral("phase") : QStringLiteral("magnitude"));
        const std::vector<double> &values = isPhase ? s.in.phase : s.in.magnitude;
        if (thinned) {
            // However thin, the curve reaches as high and as low as its values.
            const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
            // The smallest y is the top of the curve, so the first result belongs to the highest
            // value.
            const auto [top, bottom] =
                std::minmax_element(v.begin(), v.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
            QVERIFY(std::fabs(y0 + slope * (t(*highest) - t(v0)) - top->y()) < 0.02);
            QVERIFY(std::fabs(y0 + slope * (t(*lowest) - t(v0)) - bottom->y()) < 0.02);
            continue;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
            QVERIFY2(std::fabs(y0 + slope * (t(values[i]) - t(v0)) - v[i].y()) < 0.02,
                     qPrintable(QString::number(values[i])));
    }

    // The resonance marker: at f0 in both panels, labelled, or absent.
    const bool inside = s.f0 >= std::min(from, to) && s.f0 <= std::max(from, to);
    // The test for f0 > 0 is needed on its own: in the RC sweep from 0 Hz, f0 is 0 for "no
    // resonance" and would otherwise count as inside the range.
    if (s.f0 > 0 && inside) {
        QCOMPARE(p.markerX.size(), 2u);
        for (double x : p.markerX)
            QVERIFY2(std::fabs(x - expectedX(s.f0, from, to, log)) <= 0.006, qPrintable(QString::number(x)));
        // The line is drawn in both panels, its label once.
        QCOMPARE(p.markerTexts, QStringList{s.in.markers.front().label});
    } else {
        QVERIFY(p.markerX.empty());
        QVERIFY(p.markerTexts.isEmpty());
    }
}

// Nothing in the picture reaches outside it or runs: no scripts, no links,
// no external style or font; a fixed size with a white ground and a generic
// font family to fall back on.
void TestPlot::selfContained()
{
    Sweep s = rclSweep(1e3, 1e-9, 1e-6, true, 1e5, 1e8, 100, true);
    // The title comes from outside the writer, so markup in it must end up as text: the comparison
    // below wants it back letter for letter, and no script element may appear.
    s.in.title = QStringLiteral("<script>alert(1)</script> & \"R\"");
    const QString svg = plot::bodeSvg(s.in);
    const Picture p = read(svg);
    QVERIFY2(p.wellFormed, qPrintable(p.error));
    QCOMPARE(p.title, s.in.title);
    QCOMPARE(p.root.value(QLatin1String("width")), QLatin1String("800"));
    QCOMPARE(p.root.value(QLatin1String("height")), QLatin1String("600"));
    QVERIFY(p.root.value(QLatin1String("font-family")).endsWith(QLatin1String(", sans-serif")));
    QVERIFY(!p.elementNames.contains(QStringLiteral("script")));
    QVERIFY(!p.elementNames.contains(QStringLiteral("image")));
    QVERIFY(!p.elementNames.contains(QStringLiteral("style")));
    // Event handlers are the attributes that begin with "on"; "href" is searched anywhere in the
    // name to include the prefixed form.
    for (const QString &name : p.attributeNames)
        QVERIFY2(!name.contains(QStringLiteral("href")) && !name.startsWith(QStringLiteral("on")), qPrintable(name));
    QVERIFY(!svg.contains(QStringLiteral("url(")));
    // Compared as raw text, so the order of these attributes is part of what the test fixes.
    QVERIFY(svg.contains(QStringLiteral("class=\"background\" width=\"800\" height=\"600\" fill=\"#ffffff\"")));
}

void TestPlot::oddNumbers_data()
{
    QTest::addColumn<std::vector<double>>("values");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("none") << std::vector<double>{};
    QTest::newRow("not finite") << std::vector<double>{std::nan(""), inf, -inf};
    // 5e-324 is the smallest double above zero. Dividing such a span gives 0, which a step or a
    // logarithm has to cope with.
    QTest::newRow("subnormal") << std::vector<double>{5e-324, 5e-324, 1e-310};
    // Each value is finite, but the span of 3.4e308 is beyond the largest double and becomes
    // infinite.
    QTest::newRow("double range") << std::vector<double>{-1.7e308, 1.7e308, 0};
    QTest::newRow("zero and negative") << std::vector<double>{0, -1, 1e-300};
}

// Whatever the numbers, the picture is made, parses, and keeps only the
// finite points (a hang or a sanitizer report fails here as well).
void TestPlot::oddNumbers()
{
    QFETCH(std::vector<double>, values);
    plot::BodeInput in;
    in.frequency.resize(values.size());
    // The frequencies stay finite and rising, so a point can be dropped only because of its value.
    for (std::size_t i = 0; i < values.size(); ++i)
        in.frequency[i] = 1e3 * (i + 1);
    in.magnitude = values;
    in.phase = values;
    for (bool log : {false, true}) {
        in.logFrequency = log;
        // The marker gets the first value as its frequency, so NaN, zero and a negative number are
        // tried there too, the last two also with the log axis.
        in.markers = {{values.empty() ? 1.0 : values.front(), QStringLiteral("m")}};
        const Picture p = read(plot::bodeSvg(in));
        QVERIFY2(p.wellFormed, qPrintable(p.error));
        const auto finite = std::count_if(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
        const auto it = p.paths.find(QStringLiteral("magnitude"));
        // A curve without a finite point may have no path at all, which counts as 0. The casts
        // give both sides the one type that QCOMPARE needs.
        QCOMPARE(it == p.paths.end() ? 0 : static_cast<long>(it->second.size()), static_cast<long>(finite));
    }
    for (double v : values) {
        // The value also serves as the step, which covers steps that are zero, negative or not
        // finite. An empty text is the answer for a value that is not finite, and for no other.
        QVERIFY(plot::tickText(v, QStringLiteral("Hz"), v, u',').isEmpty() == !std::isfinite(v));
        QVERIFY(plot::siText(v, QStringLiteral("Hz"), 4, u',').isEmpty() == !std::isfinite(v));
    }
}

// The plot is made as text, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestPlot)
#include "tst_plot.moc"
