// Benchmarks of Kalvaro: the impedance, the graph sampling, the drawing with
// its repaint, the two recalculations, a slider move to the finished redraw,
// start-up next to a bare window, and (with --processes) start-up and peak
// memory in separate processes next to the same bare window.
//
//   bench_kalvaro [Google Benchmark options]   in-process benchmarks and a
//                                               summary of their medians
//   bench_kalvaro --processes [runs]           start-up and peak RSS of fresh
//                                               processes, medians of `runs`
//   bench_kalvaro --cold-start form|bare [n]   one start-up after n warm-ups,
//                                               in microseconds (for profiling)
//   bench_kalvaro --form-floor [runs]          program start to first frame,
//                                              German and English, against
//                                              the form floor
//   bench_kalvaro --first-frame [runs]         program start to first painted
//                                               frame of kalvaro's own main()
//                                               and the bare window, medians
//
// Runs offscreen under the German locale unless QT_QPA_PLATFORM / LC_ALL say
// otherwise.

#include "bare_window.h"

#include "app/pas_Kalvaro.h"
#include "controls/zdxScrollBar.h"
#include "core/graph/sampling.h"
#include "core/rcl/impedance.h"
#include "platform/messagebox.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStyleFactory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Set up like the program's main(): same style, same application name.
void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kalvaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

// Every message box is closed at once and counted: a box in a benchmark
// means the measured path was not the one intended.
int g_boxes = 0;

// Notes the first paint event of a window.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QWidget *m_window;
};

// Constructs a window and shows it; returns the seconds until its first
// frame has been painted. The window's repaint of all its children and the
// flush happen in the same pass of the event loop as the paint event of the
// window itself, so the frame is complete when that pass returns.
double showToFirstFrame(const std::function<std::unique_ptr<QWidget>()> &make, std::unique_ptr<QWidget> &window)
{
    const auto t0 = Clock::now();
    window = make();
    PaintWatch watch(window.get());
    window->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double seconds = secondsSince(t0);
    window->removeEventFilter(&watch);
    return seconds;
}

std::unique_ptr<QWidget> makeForm()
{
    return std::make_unique<TForm1>();
}

// One shown main window for the benchmarks that work on it, after its
// start-up and its first drawing of the graph. main() closes it while the
// application object still exists.
std::unique_ptr<QWidget> g_form;

TForm1 &shownForm()
{
    if (!g_form) {
        showToFirstFrame(makeForm, g_form);
        auto *form = static_cast<TForm1 *>(g_form.get());
        while (form->Timer1->Enabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return *static_cast<TForm1 *>(g_form.get());
}

// The switches of the benchmarks' circuits: as after start-up (R and C on,
// parallel) or all three on, with the resonance in the graph's window.
void setCircuit(TForm1 &form, bool withL)
{
    if (form.CheckBox3->isChecked() != withL)
        form.CheckBox3->click();
    while (form.Timer1->Enabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool boxesAppeared(benchmark::State &state, int before)
{
    if (g_boxes != before) {
        state.SkipWithError("a message box appeared");
        return true;
    }
    return false;
}

// --- Calculations --------------------------------------------------------

void BM_Impedance(benchmark::State &state)
{
    rcl::Circuit circuit{true, true, true, true};
    double R = 1e4, C = 1e-11, L = 8e-8, omega = 6.283185307179586e8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(R);
        benchmark::DoNotOptimize(omega);
        benchmark::DoNotOptimize(rcl::impedance(circuit, R, C, L, omega));
    }
}
BENCHMARK(BM_Impedance)->Unit(benchmark::kNanosecond);

// The window's Impedance: the same, reading the four switches from the window.
void BM_ImpedanceWindow(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, true);
    const int boxes = g_boxes;
    double R = 1e4, C = 1e-11, L = 8e-8, omega = 6.283185307179586e8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(R);
        benchmark::DoNotOptimize(form.Impedance(R, C, L, omega));
    }
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_ImpedanceWindow)->Unit(benchmark::kNanosecond);

void BM_GraphSampling(benchmark::State &state)
{
    graph::GraphInput in;
    in.circuit = {true, true, state.range(0) != 0, true};
    in.R = 1e4;
    in.C = 1e-11;
    in.L = 8e-8;
    in.unitIndex = 2;
    in.resonanceFreq = 1.7794e8;
    graph::Samples samples{};
    for (auto _ : state) {
        graph::SampleResult r = graph::sampleImpedance(in, samples);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = graph::SampleCount;
}
BENCHMARK(BM_GraphSampling)->ArgName("withL")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- The window ----------------------------------------------------------

// Sampling, painting into Image1's bitmap, the range line and Image1's repaint.
void BM_DrawGraph(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, state.range(0) != 0);
    const int boxes = g_boxes;
    for (auto _ : state)
        form.DrawGraph(form.CircuitR, form.CircuitC, form.CircuitL);
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_DrawGraph)->ArgName("withL")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RecalcRCL(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, state.range(0) != 0);
    const int boxes = g_boxes;
    for (auto _ : state)
        benchmark::DoNotOptimize(form.RecalcRCL(true));
    form.Timer1->SetEnabled(false);
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_RecalcRCL)->ArgName("withL")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CalcInductance(benchmark::State &state)
{
    TForm1 &form = shownForm();
    const int boxes = g_boxes;
    for (auto _ : state)
        benchmark::DoNotOptimize(form.CalcInductance(false));
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_CalcInductance)->Unit(benchmark::kMicrosecond);

// The frequency slider one step, to the end of the redraw that Timer1 runs:
// the recalculation, the timer's 10 ms wait and the drawing.
void BM_SliderMoveToRedraw(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, false);
    const int boxes = g_boxes;
    int position = form.zdxScrollBar3->Position();
    for (auto _ : state) {
        position = position == 19 ? 20 : 19;
        const auto t0 = Clock::now();
        form.zdxScrollBar3->SetPosition(position);
        while (form.Timer1->Enabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(secondsSince(t0));
    }
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_SliderMoveToRedraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same work without the timer's wait: the slider's handler and then the
// timer's handler at once.
void BM_SliderMoveWork(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, false);
    const int boxes = g_boxes;
    int position = form.zdxScrollBar3->Position();
    for (auto _ : state) {
        position = position == 19 ? 20 : 19;
        form.zdxScrollBar3->SetPosition(position);
        form.Timer1Timer();
    }
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_SliderMoveWork)->Unit(benchmark::kMicrosecond);

// --- A slider move as a user makes it ------------------------------------
//
// One move at a time with the timer's real wait between, so every redraw
// starts from caches that the idle event loop and other programs have
// cooled, not from a hot loop.

// Waits until `due` without handling events, as the event loop sleeps until
// the redraw timer expires.
void waitUntil(Clock::time_point due)
{
    while (Clock::now() < due)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The work of one move, in seconds: the move's handler, and after the timer's
// wait everything the event loop then does (the timer's handler, the repaint
// of what changed) until it is idle again.
[[gnu::noinline]] double coldMove(const std::function<void()> &move, const std::function<bool()> &timerPending)
{
    const auto t0 = Clock::now();
    move();
    const double handler = secondsSince(t0);
    waitUntil(t0 + std::chrono::milliseconds(12));
    const auto t2 = Clock::now();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (timerPending());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return handler + secondsSince(t2);
}

// zdxScrollBar3 one step with R, C and L on: the slider's handler, then
// Timer1Timer with DrawGraph and the repaint of Image1, Label1 and the
// result fields.
void BM_SliderRedrawCold(benchmark::State &state)
{
    TForm1 &form = shownForm();
    setCircuit(form, true);
    const int boxes = g_boxes;
    int position = form.zdxScrollBar3->Position();
    for (auto _ : state) {
        position = position == 19 ? 20 : 19;
        state.SetIterationTime(
            coldMove([&] { form.zdxScrollBar3->SetPosition(position); }, [&] { return form.Timer1->Enabled(); }));
    }
    boxesAppeared(state, boxes);
}
BENCHMARK(BM_SliderRedrawCold)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

// The floor: the least a window can do for the same move. A bare window of
// the same size whose move writes one caption and starts a 10 ms timer; the
// timer fills a bitmap of the graph's size, draws one line and repaints the
// opaque widget that shows it.
class FloorGraph : public QWidget
{
public:
    explicit FloorGraph(QWidget *parent)
        : QWidget(parent)
        , picture(266, 176, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(270, 33, 266, 176);
        picture.fill(Qt::white);
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
};

void BM_SliderRedrawColdFloor(benchmark::State &state)
{
    auto window = bench::makeBareWindow();
    auto *caption = new QLabel(window.get());
    caption->setGeometry(272, 15, 272, 14);
    auto *graph = new FloorGraph(window.get());
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(10);
    int step = 0;
    QObject::connect(&timer, &QTimer::timeout, graph, [graph, &step] {
        graph->picture.fill(Qt::white);
        {
            QPainter p(&graph->picture);
            p.drawLine(0, 175 - step % 2, 265, step % 2);
        }
        graph->repaint();
    });
    std::unique_ptr<QWidget> shown;
    showToFirstFrame([&] { return std::move(window); }, shown);
    for (auto _ : state) {
        ++step;
        state.SetIterationTime(coldMove(
            [&] {
                caption->setText(step % 2 ? QStringLiteral("f = 1 - 1000 MHz") : QStringLiteral("f = 2 - 1000 MHz"));
                timer.start();
            },
            [&] { return timer.isActive(); }));
    }
}
BENCHMARK(BM_SliderRedrawColdFloor)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

// --- Start-up ------------------------------------------------------------

void startUp(benchmark::State &state, const std::function<std::unique_ptr<QWidget>()> &make)
{
    const int boxes = g_boxes;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window;
        state.SetIterationTime(showToFirstFrame(make, window));
        window.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    boxesAppeared(state, boxes);
}

void BM_StartUpTForm1(benchmark::State &state)
{
    startUp(state, makeForm);
}
void BM_StartUpBareWindow(benchmark::State &state)
{
    startUp(state, bench::makeBareWindow);
}
// Interleaved registration keeps the two side by side in the output.
BENCHMARK(BM_StartUpBareWindow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpTForm1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- Summary -------------------------------------------------------------

// Prints as usual and keeps the medians (in microseconds) for the summary.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    MedianReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (single || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                medians[run.run_name.str()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

void printSummary(const std::map<std::string, double> &m)
{
    std::printf("\nMedians (microseconds):\n");
    for (const auto &[name, us] : m)
        std::printf("  %-34s %12.3f\n", name.c_str(), us);
    auto find = [&](const char *name) {
        const auto it = m.find(name);
        return it == m.end() ? -1.0 : it->second;
    };
    const double draw = find("BM_DrawGraph/withL:0");
    if (draw >= 0)
        std::printf("DrawGraph with repaint: %.1f us (target <= 300 us): %s\n", draw, draw <= 300 ? "met" : "MISSED");
    const double form = find("BM_StartUpTForm1/manual_time");
    const double bare = find("BM_StartUpBareWindow/manual_time");
    if (form > 0 && bare > 0)
        std::printf("Start-up to first frame: TForm1 %.0f us, bare window %.0f us, ratio %.2f (target <= 1.5): %s\n",
                    form, bare, form / bare, form / bare <= 1.5 ? "met" : "MISSED");
    const double redraw = find("BM_SliderRedrawCold/iterations:60/manual_time");
    const double redrawFloor = find("BM_SliderRedrawColdFloor/iterations:60/manual_time");
    if (redraw > 0 && redrawFloor > 0)
        std::printf("Slider move to finished redraw, R, C and L, cold: %.0f us, floor %.0f us, ratio %.2f "
                    "(target <= 150 us): %s\n",
                    redraw, redrawFloor, redraw / redrawFloor, redraw <= 150 ? "met" : "MISSED");
}

// --- Separate processes --------------------------------------------------

// Start-up in a fresh process: the first window of the process pays for the
// font database, the style and the platform's first backing store.
// With warm-ups, that many windows are shown and closed first; the measured
// one is shown by measuredStartUp, which a profiler can be pointed at
// (valgrind --tool=callgrind --toggle-collect='*measuredStartUp*').
[[gnu::noinline]] double measuredStartUp(bool form, std::unique_ptr<QWidget> &window)
{
    return form ? showToFirstFrame(makeForm, window) : showToFirstFrame(bench::makeBareWindow, window);
}

int coldStart(const char *which, int warmUps)
{
    const bool form = std::strcmp(which, "form") == 0;
    for (int i = 0; i < warmUps; ++i) {
        std::unique_ptr<QWidget> window;
        showToFirstFrame(form ? makeForm : bench::makeBareWindow, window);
        window.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    std::unique_ptr<QWidget> window;
    const double s = measuredStartUp(form, window);
    std::printf("%.0f\n", s * 1e6);
    return 0;
}

// Runs a program, returns its exit status and resource usage.
bool runChild(const std::vector<std::string> &args, double killAfterSeconds, std::string *out, rusage *usage)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return false;
    }
    if (killAfterSeconds > 0) {
        usleep(useconds_t(killAfterSeconds * 1e6));
        kill(pid, SIGTERM);
    }
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        if (out)
            out->append(buf, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    wait4(pid, &status, 0, usage);
    return killAfterSeconds > 0 ? WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                                : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int processes(const char *self, int runs)
{
    std::vector<double> coldForm, coldBare, rssForm, rssBare;
    for (int i = 0; i < runs; ++i) {
        for (const char *which : {"bare", "form"}) {
            std::string out;
            if (!runChild({self, "--cold-start", which}, 0, &out, nullptr)) {
                std::fprintf(stderr, "cold start of %s failed\n", which);
                return 1;
            }
            (std::strcmp(which, "form") == 0 ? coldForm : coldBare).push_back(std::atof(out.c_str()));
        }
        // Peak memory of the program itself and of the bare window, each
        // shown for 2 s and then ended.
        for (const char *program : {BARE_WINDOW_PROGRAM, KALVARO_PROGRAM}) {
            rusage usage{};
            if (!runChild({program}, 2.0, nullptr, &usage)) {
                std::fprintf(stderr, "%s did not run for 2 s\n", program);
                return 1;
            }
            (program == std::string(KALVARO_PROGRAM) ? rssForm : rssBare).push_back(double(usage.ru_maxrss));
        }
    }
    auto range = [](const std::vector<double> &v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f-%.0f", *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(buf);
    };
    const double cf = median(coldForm), cb = median(coldBare), rf = median(rssForm), rb = median(rssBare);
    std::printf("Separate processes, medians of %d runs each (range in brackets):\n", runs);
    std::printf("  First frame in a fresh process: TForm1 %.0f us [%s], bare window %.0f us [%s], ratio %.2f "
                "(target <= 1.5): %s\n",
                cf, range(coldForm).c_str(), cb, range(coldBare).c_str(), cf / cb, cf / cb <= 1.5 ? "met" : "MISSED");
    std::printf("  Peak RSS shown for 2 s: kalvaro %.0f KiB [%s], bare window %.0f KiB [%s], ratio %.2f "
                "(target <= 1.3): %s\n",
                rf, range(rssForm).c_str(), rb, range(rssBare).c_str(), rf / rb, rf / rb <= 1.3 ? "met" : "MISSED");
    return 0;
}

// Program start to first painted frame: the probes print the steady clock at
// their first frame; the start is taken just before the spawn.
int firstFrame(int runs)
{
    std::vector<double> form, bare;
    for (int i = 0; i < runs; ++i) {
        for (const char *program : {PROBE_BARE_PROGRAM, PROBE_KALVARO_PROGRAM}) {
            std::string out;
            const auto t0 = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
            if (!runChild({program}, 0, &out, nullptr)) {
                std::fprintf(stderr, "%s did not report a frame\n", program);
                return 1;
            }
            const double us = (std::atof(out.c_str()) - double(t0.count())) / 1e3;
            (program == std::string(PROBE_KALVARO_PROGRAM) ? form : bare).push_back(us);
        }
    }
    const double f = median(form), b = median(bare);
    std::printf("Program start to first frame, fresh processes, medians of %d runs each (range in brackets):\n"
                "  kalvaro %.0f us [%.0f-%.0f], bare window %.0f us [%.0f-%.0f], ratio %.2f (target <= 1.15): %s\n",
                runs, f, *std::min_element(form.begin(), form.end()), *std::max_element(form.begin(), form.end()), b,
                *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()), f / b,
                f / b <= 1.15 ? "met" : "MISSED");
    return 0;
}

// Program start to first frame of kalvaro in German and in English against
// the form floor (the same controls, German, no behaviour), interleaved in
// fresh processes: what the translation, the accessible names and the
// start-up sequence add to the bare form.
int formFloor(int runs)
{
    struct Case
    {
        const char *name, *program, *locale;
        std::vector<double> us;
    };
    Case cases[] = {{"form floor", PROBE_FORM_FLOOR_PROGRAM, "de_DE.UTF-8", {}},
                    {"kalvaro German", PROBE_KALVARO_PROGRAM, "de_DE.UTF-8", {}},
                    {"kalvaro English", PROBE_KALVARO_PROGRAM, "en_US.UTF-8", {}}};
    unsetenv("LANGUAGE");
    for (int i = 0; i < runs; ++i) {
        for (Case &c : cases) {
            setenv("LC_ALL", c.locale, 1);
            std::string out;
            const auto t0 = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
            if (!runChild({c.program}, 0, &out, nullptr)) {
                std::fprintf(stderr, "%s did not report a frame\n", c.program);
                return 1;
            }
            c.us.push_back((std::atof(out.c_str()) - double(t0.count())) / 1e3);
        }
    }
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const double floor = median(cases[0].us);
    std::printf("Program start to first frame against the form floor, fresh processes, medians of %d runs:\n", runs);
    for (const Case &c : cases) {
        const double m = median(c.us);
        std::printf("  %-16s %7.0f us [%.0f-%.0f], ratio %.2f%s\n", c.name, m,
                    *std::min_element(c.us.begin(), c.us.end()), *std::max_element(c.us.begin(), c.us.end()), m / floor,
                    &c == &cases[0] ? ""
                                    : (m / floor <= 1.10 ? " (target <= 1.10): met" : " (target <= 1.10): MISSED"));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LC_ALL", "de_DE.UTF-8", 0);

    if (argc >= 2 && std::strcmp(argv[1], "--first-frame") == 0)
        return firstFrame(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15);
    if (argc >= 2 && std::strcmp(argv[1], "--form-floor") == 0)
        return formFloor(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15);
    if (argc >= 2 && std::strcmp(argv[1], "--processes") == 0)
        return processes(argv[0], argc >= 3 ? std::max(1, std::atoi(argv[2])) : 5);

    QApplication app(argc, argv);
    setUpApplication();
    kal::setMessageBoxObserver([](QMessageBox &box) {
        ++g_boxes;
        std::fprintf(stderr, "message box: %s\n", box.text().toUtf8().constData());
        box.accept();
    });

    if (argc >= 3 && std::strcmp(argv[1], "--cold-start") == 0)
        return coldStart(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.medians);
    g_form.reset();
    benchmark::Shutdown();
    return 0;
}
