#pragma once
// The few service-manager requests the driver's services need, behind an interface so that
// tests drive the stop and start sequences with a fake. No Qt here: this builds with MinGW.

#include <cstdint>

enum class ServiceAccess {
    StopAndQuery, // stop and read the status; dependants are not enumerated
    Start,
};

class ServiceManager {
public:
    using Handle = void*;
    virtual ~ServiceManager() = default;

    // Every request that fails throws std::system_error with the system's error code.
    virtual Handle OpenManager() = 0; // the local manager, full access
    virtual Handle OpenServiceNamed(Handle manager, const char* name, ServiceAccess access) = 0;
    virtual bool IsStopped(Handle service) = 0;
    virtual void Stop(Handle service) = 0;  // sends the stop control; does not wait
    virtual void Start(Handle service) = 0; // no arguments; does not wait
    virtual void Close(Handle handle) noexcept = 0;
};

// The computer's own manager: the Windows service control manager, or elsewhere one on which
// none of the driver's services is installed.
ServiceManager& SystemServiceManager();
