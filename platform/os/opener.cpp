#include "opener.h"

#include "os/process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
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

// A link in a label or a web page that the toolkit opens on the desktop comes here, rather than to the program that the
// toolkit would start itself, past the opener and with this program's umask.
class DesktopLinks : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void open(const QUrl &url) { openUrl(url); }
};

void takeDesktopLinks()
{
    auto *const links = new DesktopLinks(QCoreApplication::instance());
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), links, "open");
}

Q_COREAPP_STARTUP_FUNCTION(takeDesktopLinks)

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

bool canOpenWebAddresses()
{
    // How long the desktop may take to name its browser; one that does not answer is taken to have none, so that the
    // caller shows the page where it can.
    constexpr int QueryLimitMs = 3000;
    {
        const std::lock_guard guard(openerMutex);
        if (replacement())
            return true;
    }
    // xdg-open falls back on $BROWSER where the desktop names no handler.
    if (!qEnvironmentVariableIsEmpty("ARDOOFFICE_OPENER") || !qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/https")});
    if (!query.waitForStarted(QueryLimitMs))
        return false;
    if (!query.waitForFinished(QueryLimitMs)) {
        query.kill();
        query.waitForFinished(QueryLimitMs);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

Opener setOpener(Opener opener)
{
    const std::lock_guard guard(openerMutex);
    return std::exchange(replacement(), std::move(opener));
}

} // namespace os

#include "opener.moc"
