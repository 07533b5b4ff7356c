// The output floor for a sweep: a plain loop that writes N lines of three
// shortest-form numbers through stdio, with no circuit behind them.
//   floor_lines N

#include <charconv>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    std::fputs("f_hz,z_ohm,phase_deg\n", stdout);
    char buf[100];
    for (long i = 0; i < n; ++i) {
        const double x = 1.0 + i * 1.2345678901234567;
        char *p = std::to_chars(buf, buf + 32, x).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 32, x * 0.3333333333333333).ptr;
        *p++ = ',';
        p = std::to_chars(p, p + 32, -x * 1e-7).ptr;
        *p++ = '\n';
        std::fwrite(buf, 1, static_cast<std::size_t>(p - buf), stdout);
    }
    return 0;
}
