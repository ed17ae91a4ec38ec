/*
 * Keeps one process-wide, unowned manager pointer; while it is null, callers get the computer's
 * own manager.
 */
#include "service_manager.h"

namespace {
ServiceManager*& Chosen()
{
    static ServiceManager* manager = nullptr;
    return manager;
}
} // namespace

void SetServiceManager(ServiceManager* manager)
{
    Chosen() = manager;
}

ServiceManager& CurrentServiceManager()
{
    return Chosen() ? *Chosen() : SystemServiceManager();
}
