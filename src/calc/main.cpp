// No QCoreApplication: nothing here needs an event loop, and not building
// one keeps the start as quick as a plain program's.

#include "calc/commands.h"

#include "core/platform/translation.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    kal::useTranslation(kal::systemUiLanguage());
    const calc::Outcome o = calc::run(std::vector<std::string>(argv + 1, argv + argc));
    std::fwrite(o.out.data(), 1, o.out.size(), stdout);
    if (o.table)
        o.table(stdout);
    std::fwrite(o.err.data(), 1, o.err.size(), stderr);
    return std::fflush(stdout) == 0 ? o.status : 1;
}
