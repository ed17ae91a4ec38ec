// Stopping and starting the driver's services, against a fake service manager.
#include "tablet_services.h"

#include <QTest>

#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace {
// Checks which calls StopTabletServices and StartTabletServices make on a service manager, and
// that each handle they open is closed again. FakeManager keeps the services in a map and hands
// out addresses as handles: the map's own for the manager, an entry's for a service. Its calls
// append to one log and throw std::system_error where a flag or the service's state demands it.
// The tests set the flags, run an operation, then compare the log, the services' state and the
// count of open handles.
struct FakeService {
    bool stopped = false;
    bool statusFails = false;
    bool refusesStop = false;
    bool refusesStart = false;
};

class FakeManager final : public ServiceManager {
public:
    bool refuseManager = false;
    std::map<std::string, FakeService> installed;
    std::vector<std::string> log;
    // Handles opened and not yet closed; 0 after an operation means that nothing leaked, on the
    // failing paths too.
    int open = 0;

    Handle OpenManager() override
    {
        // Thrown before the count and the log change, so a refused manager leaves both untouched.
        if (refuseManager)
            throw std::system_error(5, std::system_category(), "access denied");
        ++open;
        log.push_back("manager");
        return &installed;
    }
    Handle OpenServiceNamed(Handle manager, const char* name, ServiceAccess access) override
    {
        if (manager != &installed)
            throw std::logic_error("wrong manager handle");
        // Logged before the lookup, so asking for a service that is not installed leaves an open
        // line with no close line after it.
        log.push_back(std::string(access == ServiceAccess::Start ? "open-start " : "open-stop ") + name);
        auto it = installed.find(name);
        if (it == installed.end())
            throw std::system_error(1060, std::system_category(), name);
        ++open;
        // Map entries keep their address when others are added, so the handle stays valid while
        // the entry exists.
        return &it->second;
    }
    FakeService& Of(Handle h) { return *static_cast<FakeService*>(h); }
    std::string Name(Handle h)
    {
        // Finds the name by comparing addresses, since the handle carries none.
        for (auto& [name, s] : installed)
            if (&s == h)
                return name;
        return "?";
    }
    bool IsStopped(Handle h) override
    {
        if (Of(h).statusFails)
            throw std::system_error(6, std::system_category(), "status");
        return Of(h).stopped;
    }
    void Stop(Handle h) override
    {
        log.push_back("stop " + Name(h));
        if (Of(h).refusesStop)
            throw std::system_error(1052, std::system_category(), "stop");
        Of(h).stopped = true;
    }
    void Start(Handle h) override
    {
        log.push_back("start " + Name(h));
        // A running service refuses too, and entries begin as running, so a test must stop a
        // service before its start can succeed.
        if (Of(h).refusesStart || !Of(h).stopped)
            throw std::system_error(1056, std::system_category(), "already running");
        Of(h).stopped = false;
    }
    void Close(Handle h) noexcept override
    {
        --open;
        log.push_back(h == &installed ? "close manager" : "close " + Name(h));
    }
};

using Log = std::vector<std::string>;
} // namespace

class TestTabletServices : public QObject {
    Q_OBJECT
private slots:
    void managerRefusedTouchesNothing()
    {
        FakeManager fake;
        fake.refuseManager = true;
        fake.installed["WTabletServicePro"] = {};
        using Operation = void (*)(ServiceManager&);
        // The cast picks the overload that takes a manager; the name alone would be ambiguous
        // beside the one without arguments.
        for (Operation operation : {Operation(&StopTabletServices), Operation(&StartTabletServices)}) {
            bool raised = false;
            try {
                operation(fake);
            } catch (const std::system_error& e) {
                raised = true;
                QCOMPARE(e.code().value(), 5);
            }
            // Without the flag, an operation that swallowed the error would pass.
            QVERIFY(raised);
        }
        QVERIFY(fake.log.empty());
    }

    void stopOnlyProInstalled()
    {
        FakeManager fake;
        fake.installed["WTabletServicePro"] = {};
        StopTabletServices(fake);
        QVERIFY(fake.installed["WTabletServicePro"].stopped);
        // The two absent services are asked for but get no stop or close. The count goes 1 for the
        // manager, 2 with the Pro service, then back to 1 and 0.
        QCOMPARE(fake.log, (Log{"manager", "open-stop WTabletServicePro", "stop WTabletServicePro",
                                "close WTabletServicePro", "open-stop WTabletServiceCon",
                                "open-stop WTabletServiceISD", "close manager"}));
        QCOMPARE(fake.open, 0);
    }

    void noneInstalled()
    {
        FakeManager fake;
        StopTabletServices(fake);
        StartTabletServices(fake);
        QCOMPARE(fake.open, 0);
        // The log spans both calls: its front comes from the stop, its back from the start.
        QCOMPARE(fake.log.front(), std::string("manager"));
        QCOMPARE(fake.log.back(), std::string("close manager"));
    }

    void stoppedRefusingAndFailingServicesAreSkipped()
    {
        FakeManager fake;
        fake.installed["WTabletServicePro"].stopped = true;     // gets no control
        fake.installed["WTabletServiceCon"].refusesStop = true; // refuses
        fake.installed["WTabletServiceISD"].statusFails = true; // status unreadable
        StopTabletServices(fake);
        QCOMPARE(fake.log, (Log{"manager", "open-stop WTabletServicePro", "close WTabletServicePro",
                                "open-stop WTabletServiceCon", "stop WTabletServiceCon", "close WTabletServiceCon",
                                "open-stop WTabletServiceISD", "close WTabletServiceISD", "close manager"}));
        QCOMPARE(fake.open, 0);
    }

    void startAsksEveryServiceInOrder()
    {
        FakeManager fake;
        for (const char* name : TabletServiceNames)
            fake.installed[name] = {};
        // Brings all the services to the stopped state; the log is then cleared to hold the start
        // alone.
        StopTabletServices(fake);
        fake.log.clear();
        // The first in order refuses, which shows that the later ones are still started.
        fake.installed["WTabletServicePro"].refusesStart = true;
        StartTabletServices(fake);
        QCOMPARE(fake.log, (Log{"manager", "open-start WTabletServicePro", "start WTabletServicePro",
                                "close WTabletServicePro", "open-start WTabletServiceCon", "start WTabletServiceCon",
                                "close WTabletServiceCon", "open-start WTabletServiceISD", "start WTabletServiceISD",
                                "close WTabletServiceISD", "close manager"}));
        QVERIFY(!fake.installed["WTabletServiceCon"].stopped);
        QCOMPARE(fake.open, 0);

        // While they run, every start is refused and ignored.
        StartTabletServices(fake);
        QCOMPARE(fake.open, 0);
    }

    // Has no checks of its own: it passes when neither call lets an exception out.
    void systemManagerHere()
    {
        // Without a Windows service manager both connect and find nothing to do.
        StopTabletServices();
        StartTabletServices();
    }
};

QTEST_GUILESS_MAIN(TestTabletServices)
#include "tst_tablet_services.moc"
