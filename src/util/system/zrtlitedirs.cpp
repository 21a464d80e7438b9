#include "zrtlitedirs.h"

#include "os/paths.h"
#include "os/programs.h"
#include "util/system/zrtliteregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zrtlite {
namespace {

QString defaultInstallRoot()
{
    return QFileInfo(dirs::razizo6Dir()).path();
}

// A variable that is not set stays as it is written.
QString expandVariables(const QString &text)
{
    static const QRegularExpression variable(QStringLiteral("%([^%/]+)%"));
    QString expanded;
    int copied = 0;
    for (auto matches = variable.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        expanded += text.midRef(copied, match.capturedStart() - copied);
        expanded += qEnvironmentVariable(match.captured(1).toLocal8Bit(), match.captured());
        copied = match.capturedEnd();
    }
    return expanded + text.mid(copied);
}

} // namespace

QString dirs::installRoot()
{
    const QString configured = readUserOrMachineString(os::Registry::productKey("6.0/Common"), "InstallRoot");
    return configured.isEmpty() ? defaultInstallRoot() : canonicalizePath(configured);
}

QString dirs::razizo6Dir()
{
    // The folder of the running program, never a registry value: it is the root of what the trust check accepts.
    return os::installDir();
}

QString dirs::pathBelowRoot(const QString &root, const QString &relativePath)
{
    const QString suiteFolder = QStringLiteral("/razizo6");
    if (relativePath.startsWith(suiteFolder + u'/') && os::isSamePath(root, defaultInstallRoot()))
        return razizo6Dir() + relativePath.mid(suiteFolder.size());
    return root + relativePath;
}

QString dirs::launcherPath()
{
    return os::programPath(os::Program::Launcher);
}

QString dirs::processDirectory()
{
    return QFileInfo(os::executablePath()).path();
}

QString dirs::applicationDataFolder()
{
    // The user's data folder always answers, and so it is what stands even for a packaged installation.
    return os::dataDir();
}

QString canonicalizePath(const QString &path)
{
    return QDir::cleanPath(QString(path).remove(u'"'));
}

QString normalizePath(const QString &path)
{
    // Quotes and percent signs are legal in file names, so a path that exists as written means that file.
    const QFileInfo file(QFileInfo::exists(path) ? path : canonicalizePath(expandVariables(path)));
    if (!file.exists())
        return {};
    return file.isAbsolute() ? file.canonicalFilePath() : QDir::cleanPath(file.filePath());
}

QString fileVersionString(const QString &)
{
    return {};
}

} // namespace zrtlite
