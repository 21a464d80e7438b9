#include "manifest.h"

#include "os/paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace os {
namespace {

QByteArray sha256Hex(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Opening a pipe or a device could block.
    if (!QFileInfo(path).isFile() || !file.open(QFile::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace

QString manifestPath()
{
    return installDir() + QLatin1String("/manifest.sha256");
}

bool isSignedByMaker(const QString &path)
{
    QFile manifest(manifestPath());
    const QByteArray digest = manifest.open(QFile::ReadOnly) ? sha256Hex(path) : QByteArray();
    while (!digest.isEmpty() && !manifest.atEnd()) {
        if (manifest.readLine().startsWith(digest + ' '))
            return true;
    }
    return false;
}

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !(info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
        return false;
    QFile file(path);
    const QByteArray start = file.open(QFile::ReadOnly) ? file.read(4) : QByteArray();
    return start == "\177ELF" || start.startsWith("#!");
}

} // namespace os
