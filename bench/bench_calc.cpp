// kalvaro-calc against its floors, in fresh processes, run in turn so that
// both see the same machine load:
//   - one calculation (rcl, first line as in the window) against a Qt Core
//     program that prints one line;
//   - a sweep of 1,000,000 points to /dev/null against a plain loop writing
//     as many lines.
// Prints medians (and ranges) of wall-clock time and their ratios.
//   bench_calc [runs]   (default 21 for start-up, a third of that for the sweep)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char **environ;

namespace {

// Wall-clock milliseconds of one run with standard output to /dev/null.
double timeRun(const std::vector<const char *> &argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args;
    for (const char *a : argv)
        args.push_back(const_cast<char *>(a));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::perror(args[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0]);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Stats
{
    double median, low, high;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void compare(const char *what, const std::vector<const char *> &program, const std::vector<const char *> &floor,
             int runs)
{
    // One unmeasured run each loads the files into the page cache.
    timeRun(program);
    timeRun(floor);
    std::vector<double> p, f;
    for (int i = 0; i < runs; ++i) {
        p.push_back(timeRun(program));
        f.push_back(timeRun(floor));
    }
    const Stats sp = stats(p), sf = stats(f);
    std::printf("| %s | %.2f ms [%.2f-%.2f] | %.2f ms [%.2f-%.2f] | **%.2f** |\n", what, sp.median, sp.low, sp.high,
                sf.median, sf.low, sf.high, sp.median / sf.median);
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::printf("| Measure (medians of %d runs, range in brackets) | kalvaro-calc | Floor | Ratio |\n", runs);
    std::printf("|---|---|---|---|\n");
    compare("One calculation: `rcl -R 10k -C 10p -L 80n -f 100MHz` vs a Qt Core program printing one line",
            {KALVARO_CALC, "rcl", "-R", "10k", "-C", "10p", "-L", "80n", "-f", "100MHz"}, {FLOOR_CORE}, runs);
    compare("Sweep of 1,000,000 points to /dev/null vs a plain loop writing 1,000,001 lines",
            {KALVARO_CALC, "sweep", "-R", "1k", "-C", "1n", "-L", "1u", "--from", "1k", "--to", "1G", "--points",
             "1000000", "--log"},
            {FLOOR_LINES, "1000000"}, std::max(3, runs / 3));
    return 0;
}
