#include "opener.h"

#include "os/process.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace os {
namespace {

std::mutex openerMutex;

Opener &replacement()
{
    static auto *const opener = new Opener;
    return *opener;
}

bool handOver(const QString &target)
{
    std::unique_lock guard(openerMutex);
    const Opener opener = replacement();
    guard.unlock();
    if (opener)
        return opener(target);
    const QString program = qEnvironmentVariable("ARDOOFFICE_OPENER");
    return startDetached(program.isEmpty() ? QStringLiteral("xdg-open") : program, {target});
}

} // namespace

bool openUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    // Text without a scheme is a path; made absolute, it cannot be taken for an option of the opener.
    if (url.isRelative())
        return openFile(url.path());
    return handOver(url.toString(QUrl::FullyEncoded));
}

bool openLink(const QString &link)
{
    // A scheme begins with a letter, so the opener cannot take the link for one of its options.
    static const QRegularExpression schemeHead(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return schemeHead.match(link).hasMatch() && handOver(link);
}

bool openFile(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && handOver(file.absoluteFilePath());
}

bool openContainingFolder(const QString &path)
{
    return !path.isEmpty() && openFile(QFileInfo(path).absolutePath());
}

Opener setOpener(Opener opener)
{
    const std::lock_guard guard(openerMutex);
    return std::exchange(replacement(), std::move(opener));
}

} // namespace os
