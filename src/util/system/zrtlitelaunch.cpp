/*
 * Hands web addresses, documents and programs to the desktop. The checked functions first turn
 * their input into a vetted form, a desktop address or a normalised path, and pass on that form
 * instead of the caller's text. The unchecked ones choose between opener and process start by the
 * look of the name alone.
 */
#include "zrtlitelaunch.h"

#include "os/manifest.h"
#include "os/opener.h"
#include "update/helper/zsafestartrequest.h"
#include "util/system/sandboxscope.h"
#include "util/system/zrtlitedirs.h"
#include "zrt/desktoplinks.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

using zrtlite::sandbox::ISandboxManager;
using zrtlite::sandbox::SandboxScope;

bool isSafeWebUrl(const QString &url)
{
    return !zrt::links::desktopAddress(QUrl(url, QUrl::StrictMode)).isEmpty();
}

bool openWebUrlSafely(const QString &url)
{
    // The address that passed the check is itself opened, so the text is not parsed a second time
    // under other rules.
    const QUrl address = zrt::links::desktopAddress(QUrl(url, QUrl::StrictMode));
    if (address.isEmpty())
        return false;
    const SandboxScope scope(ISandboxManager::ShellExecute);
    return os::openUrl(address);
}

namespace zrtlite {
namespace {

bool isStartVerb(const QString &verb)
{
    return QStringList{"open", "runas"}.contains(verb, Qt::CaseInsensitive);
}

} // namespace

bool shellExecuteSafely(const ShellExecuteInfo &info)
{
    if (info.verb.isEmpty())
        return false;

    // A program never goes to the opener, which might run it.
    const QString file = normalizePath(info.file);
    const bool isProgram = os::isProgramFile(file);
    // Verbs matter to programs only: "print" refuses a program but opens a permitted document. A
    // missing file has normalised to an empty path, which isSafeLocalFileToOpen() refuses.
    if (isProgram ? !isStartVerb(info.verb) || !trust::isSafeExecutableToRun(file) : !isSafeLocalFileToOpen(file))
        return false;

    const ZSafeStartRequest request = buildSafeStartRequest("zSafeRunProcess", file, info.parameters.join(u' '));
    const SandboxScope scope(ISandboxManager::ShellExecute);
    return isProgram ? os::startDetached(file, info.parameters, info.directory) : os::openFile(file);
}

bool createShortcut(const QString &target, const QString &linkPath)
{
    const SandboxScope scope(ISandboxManager::WriteShortcut);
    // QFile::link() fails when the name is taken. A dangling link is removed too, while a real
    // file stays and makes the call return false.
    if (QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return QFile::link(target, linkPath);
}

std::shared_ptr<os::Process> createProcessUnchecked(const QString &program, const QStringList &arguments,
                                                    const os::StartOptions &options)
{
    return os::Process::start(program, arguments, options);
}

bool shellExecuteUnchecked(const ShellExecuteInfo &info)
{
    // The order decides: an existing document is opened, then a name with a scheme counts as an
    // address, and the rest, such as "/usr/bin/ls", is started.
    if (QFileInfo::exists(info.file) && !os::isProgramFile(info.file))
        return os::openFile(info.file);
    if (const QUrl address(info.file); !address.isRelative())
        return os::openUrl(address);
    return os::startDetached(info.file, info.parameters, info.directory);
}

} // namespace zrtlite
