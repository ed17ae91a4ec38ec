/*
 * Sends a stop or start request to each listed service, one after the other, without waiting for
 * any to finish. Both operations share one loop that opens the manager once and hands each service
 * name to a step; scoped holders close the handles, also when a request throws.
 */
#include "tablet_services.h"

namespace {
// Closes a handle on every way out.
class Held {
public:
    Held(ServiceManager& manager, ServiceManager::Handle handle)
        : Manager(manager)
        , Value(handle)
    {
    }
    ~Held()
    {
        if (Value)
            Manager.Close(Value);
    }
    // A copy would close the same handle a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    operator ServiceManager::Handle() const { return Value; }

private:
    ServiceManager& Manager;
    ServiceManager::Handle Value;
};

template <typename Step>
void ForEachService(ServiceManager& manager, Step step)
{
    // Opened outside the try block, so this failure reaches the caller, while a step's failure
    // ends only that step.
    const Held scm(manager, manager.OpenManager());
    for (const char* name : TabletServiceNames) {
        try {
            step(scm, name);
        } catch (...) {
            // Not installed, refused, already running: the next service still gets its request.
        }
    }
}
} // namespace

void StopTabletServices(ServiceManager& manager)
{
    ForEachService(manager, [&](ServiceManager::Handle scm, const char* name) {
        const Held service(manager, manager.OpenServiceNamed(scm, name, ServiceAccess::StopAndQuery));
        if (!manager.IsStopped(service))
            manager.Stop(service);
    });
}

void StartTabletServices(ServiceManager& manager)
{
    ForEachService(manager, [&](ServiceManager::Handle scm, const char* name) {
        const Held service(manager, manager.OpenServiceNamed(scm, name, ServiceAccess::Start));
        manager.Start(service);
    });
}

void StopTabletServices()
{
    StopTabletServices(SystemServiceManager());
}

void StartTabletServices()
{
    StartTabletServices(SystemServiceManager());
}
