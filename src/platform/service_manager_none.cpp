// Systems without a Windows service manager: connecting works, and none of the driver's
// services is installed.
#include "service_manager.h"

#include <system_error>

namespace {
constexpr int ServiceDoesNotExist = 1060; // the Windows code for an unknown service

class NoServices final : public ServiceManager {
public:
    Handle OpenManager() override { return this; }
    Handle OpenServiceNamed(Handle, const char* name, ServiceAccess) override
    {
        throw std::system_error(ServiceDoesNotExist, std::generic_category(), name);
    }
    bool IsStopped(Handle) override { return true; }
    void Stop(Handle) override {}
    void Start(Handle) override {}
    void Close(Handle) noexcept override {}
};
} // namespace

ServiceManager& SystemServiceManager()
{
    static NoServices manager;
    return manager;
}
