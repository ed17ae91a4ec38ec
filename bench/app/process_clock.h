#pragma once
// Time since this process was started, whole-process (loader and static initialisers
// included), for the start-up probes.
//
// The kernel records a process's start in clock ticks (10 ms here), which adds up to 10 ms of
// noise to every reading. A launcher that passes its own clock just before the exec, as bash's
// EPOCHREALTIME in STYLARIX_LAUNCHED_AT, gives the start to the microsecond instead; the
// exec itself is then counted, for every program alike.
#include <algorithm>
#include <charconv>
#include <cstdlib>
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

inline double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// STYLARIX_LAUNCHED_AT as bash's EPOCHREALTIME gives it: seconds and microseconds, with the
// locale's decimal separator. Zero when absent or malformed.
inline double LaunchedAt()
{
    const char* variable = std::getenv("STYLARIX_LAUNCHED_AT");
    if (!variable)
        return 0;
    std::string text(variable);
    std::replace(text.begin(), text.end(), ',', '.');
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() ? seconds : 0;
}

inline double MillisecondsSinceStart()
{
    if (const double launched = LaunchedAt(); launched > 0)
        return (Seconds(CLOCK_REALTIME) - launched) * 1000;
    return (Seconds(CLOCK_BOOTTIME) - ProcessStart()) * 1000;
}
} // namespace process_clock
