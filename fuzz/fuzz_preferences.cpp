// Any bytes as a preference file: read them, and when they are a usable file, apply the pens
// and save. Nothing may crash, hang or overflow, whatever the input.
#include "data_class_xml.h"
#include "messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const QString input = dir.filePath(QStringLiteral("input.dat"));
    static const QString output = dir.filePath(QStringLiteral("output.dat"));
    static const bool quiet = (SetMessageHandler([](const QString&) {}), true);
    (void)quiet;

    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    TXMLHandler handler(input);
    if (handler.IsValid()) {
        QFile::remove(output);
        handler.SetPens(handler.GetPens());
        try {
            handler.SaveToFile(output);
        } catch (const std::exception&) {
            __builtin_trap(); // the pens just read must always fit their own file
        }
        TXMLHandler written(output);
        if (!written.IsValid())
            __builtin_trap(); // a usable file must stay usable through a save
    }
    return 0;
}
