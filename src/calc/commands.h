#pragma once
// kalvaro-calc: the window's calculations on the command line.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace calc {

// Exit statuses: 0 done, 1 the calculation was refused or failed, 2 an
// option or value could not be read.
enum Status { Done = 0, Refused = 1, BadUsage = 2 };

struct Outcome
{
    int status = Done;
    std::string out; // standard output; empty unless status is Done
    std::string err; // standard error: one line unless status is Done
    // A long table, written after `out` (computed in full beforehand).
    std::function<void(std::FILE *)> table;
};

// Runs one command line (args without the program name).
Outcome run(const std::vector<std::string> &args);

} // namespace calc
