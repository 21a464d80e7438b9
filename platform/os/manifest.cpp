/*
 * Checks a file's contents against the digests in the install folder's manifest, and tells whether
 * a file can be run. Both checks read through openUserFile() and answer no when it does not open
 * the file. The manifest is opened first, so that without one no time goes into hashing.
 */
#include "manifest.h"

#include "os/busypointer.h"
#include "os/paths.h"
#include "os/userfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace os {
namespace {

QByteArray sha256Hex(const QString &path)
{
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Opening a pipe or a device could block.
    if (openUserFile(file, path) != UserFileState::Opened)
        return {};
    BusyPointer busy(BusyPointer::Start::Later);
    if (file.size() >= BusyPointer::LongReadBytes)
        busy.show();
    if (!hash.addData(&file))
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
    QFile manifest;
    const QByteArray digest =
        openUserFile(manifest, manifestPath()) == UserFileState::Opened ? sha256Hex(path) : QByteArray();
    // An empty digest, from a missing manifest or an unreadable file, must not reach the
    // comparison, where a line beginning with a space would match it.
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
    QFile file;
    const QByteArray start = openUserFile(file, path) == UserFileState::Opened ? file.read(4) : QByteArray();
    return start == "\177ELF" || start.startsWith("#!");
}

} // namespace os
