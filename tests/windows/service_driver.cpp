// Runs the driver-service stop or start sequence against the real service manager and prints
// every request it makes with its outcome, so the test script can check what was asked.
//   service_driver stop | start
#include "tablet_services.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <system_error>

namespace {
// Forwards each request to the real service manager and prints it with its outcome, rethrowing a
// failure so that the sequence being run reacts as it would without the log. Do does the printing
// for every call but Close. Names ties a handle to its service from a successful open until Close,
// because later calls bring only the handle. main runs the chosen sequence and turns its end into
// a last line and an exit code.
class Logging final : public ServiceManager {
    template <typename F>
    auto Do(const char* what, const std::string& name, F f)
    {
        try {
            auto r = f();
            std::printf("%s %s ok\n", what, name.c_str());
            return r;
        } catch (const std::system_error& e) {
            std::printf("%s %s failed %d\n", what, name.c_str(), e.code().value());
            throw;
        }
    }

public:
    explicit Logging(ServiceManager& inner)
        : Inner(inner)
    {
    }
    Handle OpenManager() override { return Do("open-manager", "", [&] { return Inner.OpenManager(); }); }
    Handle OpenServiceNamed(Handle m, const char* name, ServiceAccess a) override
    {
        Handle h = Do(a == ServiceAccess::Start ? "open-for-start" : "open-for-stop", name,
                      [&] { return Inner.OpenServiceNamed(m, name, a); });
        // Reached only when the open succeeded: a refused one throws out of Do and leaves no
        // entry.
        Names[h] = name;
        return h;
    }
    bool IsStopped(Handle h) override
    {
        const bool stopped = Do("query", Names[h], [&] { return Inner.IsStopped(h); });
        std::printf("  -> %s\n", stopped ? "stopped" : "not stopped");
        return stopped;
    }
    void Stop(Handle h) override
    {
        // The 0 gives Do a value to keep in r, which a void call could not.
        Do("stop", Names[h], [&] { Inner.Stop(h); return 0; });
    }
    void Start(Handle h) override
    {
        Do("start", Names[h], [&] { Inner.Start(h); return 0; });
    }
    void Close(Handle h) noexcept override
    {
        // The manager's handle never enters Names, so a handle not found there prints as
        // "manager".
        std::printf("close %s\n", Names.count(h) ? Names[h].c_str() : "manager");
        Names.erase(h);
        Inner.Close(h);
    }

    ServiceManager& Inner;
    std::map<Handle, std::string> Names;
};
} // namespace

int main(int argc, char** argv)
{
    const bool stop = argc == 2 && std::strcmp(argv[1], "stop") == 0;
    const bool start = argc == 2 && std::strcmp(argv[1], "start") == 0;
    if (!stop && !start) {
        std::fprintf(stderr, "usage: service_driver stop|start\n");
        return 2;
    }
    Logging logging(SystemServiceManager());
    try {
        stop ? StopTabletServices(logging) : StartTabletServices(logging);
    } catch (const std::system_error& e) {
        // Exit code 1 means the sequence threw, 2 a wrong command line.
        std::printf("raised %d\n", e.code().value());
        return 1;
    }
    std::printf("returned\n");
    return 0;
}
