// A minimal Windows service for the service-control tests: it reports running and stops on
// the stop control. It logs each control it receives to C:\service-controls.log.
#include <windows.h>

#include <cstdio>

namespace {
// Lives for one wait: ServiceMain registers Control, reports running and blocks on StopEvent until
// a stop control sets it, then reports stopped. Control runs on the dispatcher's thread, so these
// globals are shared between two threads.
SERVICE_STATUS_HANDLE StatusHandle = nullptr;
SERVICE_STATUS Status{};
HANDLE StopEvent = nullptr;
char Name[256] = "test";

void Log(const char* what)
{
    if (FILE* f = std::fopen("C:\\service-controls.log", "a")) {
        std::fprintf(f, "%s %s\n", Name, what);
        std::fclose(f);
    }
}

void Report(DWORD state)
{
    Status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    Status.dwCurrentState = state;
    // Stop is accepted only while running, so none is delivered once the stop is pending.
    Status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
    Status.dwWin32ExitCode = NO_ERROR;
    SetServiceStatus(StatusHandle, &Status);
}

DWORD WINAPI Control(DWORD control, DWORD, LPVOID, LPVOID)
{
    if (control == SERVICE_CONTROL_STOP) {
        Log("stop-control");
        // Must precede SetEvent: once woken, ServiceMain could report stopped, and a late pending
        // would overwrite it.
        Report(SERVICE_STOP_PENDING);
        SetEvent(StopEvent);
        return NO_ERROR;
    }
    return control == SERVICE_CONTROL_INTERROGATE ? NO_ERROR : ERROR_CALL_NOT_IMPLEMENTED;
}

void WINAPI ServiceMain(DWORD argc, LPSTR* argv)
{
    if (argc > 0 && argv[0])
        lstrcpynA(Name, argv[0], sizeof Name);
    StatusHandle = RegisterServiceCtrlHandlerExA(Name, Control, nullptr);
    if (!StatusHandle)
        return;
    // Created before running is reported, since a stop may arrive from then on.
    StopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Report(SERVICE_RUNNING);
    Log("running");
    WaitForSingleObject(StopEvent, INFINITE);
    Report(SERVICE_STOPPED);
}
} // namespace

int main()
{
    char empty[] = "";
    SERVICE_TABLE_ENTRYA table[] = {{empty, ServiceMain}, {nullptr, nullptr}};
    // Blocks until the service has stopped; started from a console it fails, giving 1.
    return StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
