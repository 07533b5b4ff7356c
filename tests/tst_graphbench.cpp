// Benchmarks of the graph: one complete drawing in the window (sampling,
// painting and the repaint of Image1), and the sampling and curve alone.

#include "testsupport.h"

#include "graph/sampling.h"
#include "platform/timer.h"

class BenchGraph : public QObject
{
    Q_OBJECT

private slots:
    void drawGraph()
    {
        MessageBoxCatcher boxes;
        auto form = makeShownForm();
        QTRY_VERIFY(!form->Timer1->Enabled());
        QBENCHMARK {
            form->DrawGraph(form->CircuitR, form->CircuitC, form->CircuitL);
        }
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalvaro"));
    }

    void samplingAndCurve()
    {
        // Parallel R, C and L resonating inside the window, as after "Fr".
        graph::GraphInput in;
        in.circuit = {true, true, true, true};
        in.R = 1e4;
        in.C = 1e-11;
        in.L = 8e-8;
        in.unitIndex = 2;
        in.resonanceFreq = 177.94e6;
        graph::Samples samples{};
        graph::Curve c;
        QBENCHMARK {
            graph::SampleResult r = graph::sampleImpedance(in, samples);
            graph::correctAndPlaceMaximum(in, r, samples);
            c = graph::curve(176, graph::graphScale(176, r.zmax), samples);
        }
        QCOMPARE(int(c.vertices.size()), graph::Columns);
    }
};

QTEST_MAIN(BenchGraph)
#include "tst_graphbench.moc"
