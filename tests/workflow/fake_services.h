#pragma once
// A service manager that records what the commands ask of the driver's services; the commands
// are given it in place of the system's.

#include "service_manager.h"

#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <system_error>

namespace fake {

class Services final : public ServiceManager {
public:

    // Names of the installed services, each running or stopped.
    std::set<std::string> installed{"WTabletServicePro"};
    std::set<std::string> stopped;
    // 1-based number of the connection that is refused (access denied); 0: none.
    int refuseConnection = 0;
    // Called with "stop <name>", "start <name>" or "refused" as each request is made.
    std::function<void(const QString&)> observe;
    int connections = 0, openHandles = 0;

    Handle OpenManager() override
    {
        if (++connections == refuseConnection) {
            Note(QStringLiteral("refused"));
            throw std::system_error(5, std::system_category(), "OpenSCManager");
        }
        ++openHandles;
        return this;
    }
    Handle OpenServiceNamed(Handle, const char* name, ServiceAccess) override
    {
        const auto it = installed.find(name);
        if (it == installed.end())
            throw std::system_error(1060, std::system_category(), name);
        ++openHandles;
        return const_cast<std::string*>(&*it);
    }
    bool IsStopped(Handle h) override { return stopped.count(NameOf(h)) > 0; }
    void Stop(Handle h) override
    {
        Note(QStringLiteral("stop ") + QString::fromStdString(NameOf(h)));
        stopped.insert(NameOf(h));
    }
    void Start(Handle h) override
    {
        Note(QStringLiteral("start ") + QString::fromStdString(NameOf(h)));
        if (!stopped.erase(NameOf(h)))
            throw std::system_error(1056, std::system_category(), "already running");
    }
    void Close(Handle) noexcept override { --openHandles; }

private:
    static const std::string& NameOf(Handle h) { return *static_cast<const std::string*>(h); }
    void Note(const QString& what)
    {
        if (observe)
            observe(what);
    }
};

} // namespace fake
