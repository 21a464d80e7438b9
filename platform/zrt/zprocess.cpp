/*
 * Decides whether a program may be started and whether a file or address may be opened, on the
 * word of the manifest, signature and trust checks. checkUrl() hands local files on to
 * checkLocalFileSafe(), which like StartDetach() judges the resolved path, so links are followed
 * first.
 */
#include "zprocess.h"

#include "os/manifest.h"
#include "os/opener.h"
#include "os/process.h"
#include "os/programs.h"
#include "signature.h"
#include "trust_p.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace zrt::zsafe {
namespace {

// Empty for a relative path or a missing file.
QString resolved(const QString &path)
{
    const QFileInfo file(path);
    return file.isAbsolute() ? file.canonicalFilePath() : QString();
}

// The desktop's handlers run files of these kinds whether or not they are executable.
bool isRunByItsHandler(const QString &path)
{
    static const QStringList suffixes{"desktop", "jar", "jnlp", "exe", "com", "msi", "bat", "cmd", "lnk", "vbs"};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

} // namespace

bool ZProcess::StartDetach(const QString &program, const QStringList &arguments, const QString &workingFolder,
                           qint64 *pid)
{
    // A bare name such as "tool" resolves to nothing and is refused, not looked up in the search
    // path.
    const QString path = resolved(os::nativeFileName(program));
    return !path.isEmpty() && isTrustedCode(path) && os::startDetached(path, arguments, workingFolder, pid);
}

bool ZProcess::checkApplicationSafe(const QString &path)
{
    return os::isSignedByMaker(os::nativeFileName(path));
}

bool ZProcess::verifyEmbeddedSignatureEx(const QString &path)
{
    return os::isSignedByMaker(path) || hasValidSignature(path);
}

bool ZProcess::checkLocalFileSafe(const QString &path)
{
    const QString file = resolved(path);
    if (file.isEmpty())
        return false;
    // Both names count: a link notes.txt to run.desktop is caught by its target, a link
    // run.desktop to notes.txt by the name it was given.
    const bool runsCode = os::isProgramFile(file) || isRunByItsHandler(file) || isRunByItsHandler(path);
    return !runsCode || isTrustedCode(file);
}

bool ZProcess::checkUrl(const QString &address)
{
    static const QStringList otherSchemes{"mailto", "zalardo", "zalcalq", "zalslyd", "zalpdf", "zalcustomprotocol"};
    // The suite's own links carry texts that are no valid host, such as Base64 or blanks; their handler reads them.
    static const QStringList suiteLinks{"duzevad://", "dizoradidozi://", "clouddoc://", "drovane://"};
    // An address with a control character, such as a line break, misses the shortcut for the
    // suite's links and must pass the QUrl checks below.
    const bool hasControl =
        std::any_of(address.begin(), address.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!hasControl && std::any_of(suiteLinks.begin(), suiteLinks.end(), [&address](const QString &head) {
            return address.startsWith(head, Qt::CaseInsensitive);
        }))
        return true;
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    if (url.isLocalFile())
        return url.host().isEmpty() && checkLocalFileSafe(url.toLocalFile());
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    // QUrl gives the scheme in lower case, so the list is matched as it stands.
    return otherSchemes.contains(url.scheme());
}

bool exploreTo(const QString &path, bool select)
{
    static const QStringList remoteSchemes{"ftp", "http", "https"};
    if (const QUrl url(path); remoteSchemes.contains(url.scheme()))
        return !url.host().isEmpty() && os::openUrl(url);
    return !select && QFileInfo(path).isDir() ? os::openFile(path) : os::openContainingFolder(path);
}

} // namespace zrt::zsafe
