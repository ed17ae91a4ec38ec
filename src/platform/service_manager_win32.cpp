// The Windows service control manager.
#include "service_manager.h"

#include <windows.h>

#include <system_error>

namespace {
// Call it straight after the request that failed: another Windows call in between may replace the
// thread's last error, and the exception would carry the wrong code.
[[noreturn]] void Raise(const char* what)
{
    throw std::system_error(int(GetLastError()), std::system_category(), what);
}

SC_HANDLE Sc(ServiceManager::Handle h)
{
    return static_cast<SC_HANDLE>(h);
}

class Win32Services final : public ServiceManager {
public:
    Handle OpenManager() override
    {
        // Full access is normally granted only to an elevated process; otherwise this fails and
        // the caller gets error 5, access denied.
        SC_HANDLE scm = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        if (!scm)
            Raise("Unable to open the service control manager");
        return scm;
    }
    Handle OpenServiceNamed(Handle manager, const char* name, ServiceAccess access) override
    {
        // A handle opened for Start carries no query or stop right, so IsStopped and Stop fail on
        // it.
        const DWORD rights = access == ServiceAccess::Start ? SERVICE_START : SERVICE_STOP | SERVICE_QUERY_STATUS;
        SC_HANDLE service = OpenServiceA(Sc(manager), name, rights);
        if (!service)
            Raise(name);
        return service;
    }
    // Only the final state counts: a service still stopping gives false, so StopTabletServices
    // sends it another stop request, whose failure ForEachService swallows.
    bool IsStopped(Handle service) override
    {
        SERVICE_STATUS status{};
        if (!QueryServiceStatus(Sc(service), &status))
            Raise("QueryServiceStatus");
        return status.dwCurrentState == SERVICE_STOPPED;
    }
    void Stop(Handle service) override
    {
        SERVICE_STATUS status{};
        if (!ControlService(Sc(service), SERVICE_CONTROL_STOP, &status))
            Raise("ControlService");
    }
    void Start(Handle service) override
    {
        if (!StartServiceA(Sc(service), 0, nullptr))
            Raise("StartService");
    }
    void Close(Handle handle) noexcept override { CloseServiceHandle(Sc(handle)); }
};
} // namespace

ServiceManager& SystemServiceManager()
{
    static Win32Services manager;
    return manager;
}
