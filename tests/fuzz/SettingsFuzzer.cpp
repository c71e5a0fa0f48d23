// libFuzzer target: the settings file loader, on a file of any content,
// read and then written through.

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = [] {
        qInstallMessageHandler(Quiet);
        // Memory-backed where there is such a folder: the store syncs every
        // write to the disk.
        const QDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath());
        return folder.filePath(QStringLiteral("vellumi-fuzz-settings-%1.json").arg(getpid()));
    }();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString key = QStringLiteral("Software\\Vellumi\\Presets\\Resize\\PreValue");
    TRegistryStore store(path);
    try {
        for (const QString &name : store.SubKeys(QStringLiteral("Software\\Vellumi")))
            store.KeyExists(QStringLiteral("Software\\Vellumi\\") + name);
        store.ReadInt(key, QStringLiteral("ResW"));
        store.ReadBool(key, QStringLiteral("ResMode"));
        store.ReadFloat(key, QStringLiteral("Scale"));
        store.ReadString(key, QStringLiteral("Name"));
    } catch (const ERegistryError &) {
    }
    try {
        store.WriteInt(key, QStringLiteral("ResW"), 640);
        store.DeleteKey(QStringLiteral("Software\\Vellumi\\Presets"));
    } catch (const ERegistryError &) {
    }
    // A damaged file is kept aside by the store; the next input starts clean.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".damaged"));
    return 0;
}
