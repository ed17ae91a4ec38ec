#pragma once
// A stand-in for KWin's input devices on the session bus: org.kde.KWin, the manager at
// /org/kde/KWin/InputDevice listing devicesSysNames, and one org.kde.KWin.InputDevice object per
// device with the properties a tablet tool has there. It answers from its own thread on its own
// connection, so the code under test can make its blocking calls from the test's thread.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>

class TStandInDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(QString name MEMBER Name)
    Q_PROPERTY(QString sysName MEMBER SysName)
    Q_PROPERTY(quint32 vendor MEMBER Vendor)
    Q_PROPERTY(quint32 product MEMBER Product)
    Q_PROPERTY(bool tabletTool MEMBER TabletTool)
    Q_PROPERTY(bool pointer MEMBER Pointer)
    Q_PROPERTY(QString pressureCurve MEMBER PressureCurve)
    Q_PROPERTY(double pressureRangeMin MEMBER PressureRangeMin)
    Q_PROPERTY(double pressureRangeMax MEMBER PressureRangeMax)

public:
    QString Name, SysName;
    quint32 Vendor = 0, Product = 0;
    bool TabletTool = true, Pointer = false;
    QString PressureCurve = QStringLiteral("0,0;1,1;");
    double PressureRangeMin = 0, PressureRangeMax = 1;
};

// A device of an older KWin, whose pressure curve cannot be set over the bus.
class TStandInFixedDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDevice")
    Q_PROPERTY(QString name MEMBER Name)
    Q_PROPERTY(quint32 vendor MEMBER Vendor)
    Q_PROPERTY(quint32 product MEMBER Product)
    Q_PROPERTY(bool tabletTool MEMBER TabletTool)
    Q_PROPERTY(QString pressureCurve READ Curve)

public:
    QString Curve() const { return QStringLiteral("0,0;1,1;"); }
    QString Name;
    quint32 Vendor = 0, Product = 0;
    bool TabletTool = true;
};

class TStandInManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.KWin.InputDeviceManager")
    Q_PROPERTY(QStringList devicesSysNames MEMBER SysNames)

public:
    QStringList SysNames;
};

class TStandInKWin {
public:
    TStandInKWin()
        : Bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kwin-stand-in")))
    {
    }
    ~TStandInKWin()
    {
        Bus.unregisterService(QStringLiteral("org.kde.KWin"));
        Bus.unregisterObject(QStringLiteral("/org/kde/KWin/InputDevice"), QDBusConnection::UnregisterTree);
        Thread.quit();
        Thread.wait();
        // The objects were moved to the thread, which has ended: they are deleted from here.
        Manager.reset();
        Devices.clear();
        QDBusConnection::disconnectFromBus(QStringLiteral("kwin-stand-in"));
    }

    template <typename Device>
    Device* Add(const QString& sysName)
    {
        auto device = std::make_unique<Device>();
        Device* at = device.get();
        Manager->SysNames << sysName;
        Paths << QStringLiteral("/org/kde/KWin/InputDevice/") + sysName;
        Devices.push_back(std::move(device));
        return at;
    }

    // Puts every object on the bus and takes KWin's name; false where that cannot be done.
    bool Start()
    {
        if (!Bus.isConnected())
            return false;
        Manager->moveToThread(&Thread);
        for (const auto& device : Devices)
            device->moveToThread(&Thread);
        Thread.start();
        const auto options = QDBusConnection::ExportAllProperties;
        bool ok = Bus.registerObject(QStringLiteral("/org/kde/KWin/InputDevice"), Manager.get(), options);
        for (size_t i = 0; i < Devices.size(); ++i)
            ok = ok && Bus.registerObject(Paths[qsizetype(i)], Devices[i].get(), options);
        return ok && Bus.registerService(QStringLiteral("org.kde.KWin"));
    }

private:
    QDBusConnection Bus;
    QThread Thread;
    std::unique_ptr<TStandInManager> Manager = std::make_unique<TStandInManager>();
    std::vector<std::unique_ptr<QObject>> Devices;
    QStringList Paths;
};
