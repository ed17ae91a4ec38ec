#pragma once
// Time since this process was started, whole-process (loader and static initialisers
// included), for the start-up probes.
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace process_clock {
// Seconds since boot when this process was started, from the kernel's own record.
inline double ProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) // field 22: start time in clock ticks
        fields >> field;
    return std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

inline double Now()
{
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double MillisecondsSinceStart() { return (Now() - ProcessStart()) * 1000; }
} // namespace process_clock
