#pragma once
// Stopping and starting the tablet driver's services around a write of its preference file.

#include "service_manager.h"

// The driver's services, always handled in this order.
inline constexpr const char* TabletServiceNames[] = {"WTabletServicePro", "WTabletServiceCon", "WTabletServiceISD"};

// Ask every listed service that is not stopped to stop. Throws std::system_error (the system's
// error code) only when the manager can't be opened; a single service's failure is ignored.
void StopTabletServices(ServiceManager& manager);
// Ask every listed service to start; failures as above.
void StartTabletServices(ServiceManager& manager);

// The same through the computer's own service manager.
void StopTabletServices();
void StartTabletServices();
