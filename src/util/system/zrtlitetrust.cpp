/*
 * Judges whether a program may be started or a document opened. For a program,
 * isSafeExecutableToRun() first asks whether the file is trusted, by suite name and place, maker's
 * signature or listed digest, and then whether its folder is an accepted one. For a document,
 * existence and extension decide. The configuration centre's answers and the machine's switch are
 * kept for the whole process, so a later change needs a restart.
 */
#include "zrtlitetrust.h"

#include "os/manifest.h"
#include "os/paths.h"
#include "os/programs.h"
#include "util/system/zrtlitedirs.h"
#include "util/system/zrtlitehashlist.h"
#include "util/system/zrtliteswitches.h"

#include <QFileInfo>

#include <algorithm>

namespace zrtlite::trust {
namespace {

using os::Program;

constexpr const char *BlockedExtensions[] = {
    ".vbs", ".js",  ".jse",  ".ws",     ".wsc",  ".wsf",    ".wsh",  ".hta",     ".htc",     ".hlp",   ".lnk",
    ".url", ".chm", ".html", ".htm",    ".bat",  ".cmd",    ".cab",  ".inf",     ".msi",     ".jar",   ".reg",
    ".scr", ".sct", ".ps1",  ".ps1xml", ".ps2",  ".ps2xml", ".psc1", ".psc2",    ".psd1",    ".psdm1", ".py",
    ".pyc", ".pyo", ".pyw",  ".pyz",    ".pyzw", ".cpl",    ".vbe",  ".com",     ".ocx",     ".sys",   ".drv",
    ".pif", ".msc", ".wll",  ".cnv",    ".acm",  ".ax",     ".tsp",  ".command", ".desktop",
};

bool isSignatureCheckDisabled()
{
    static const bool disabled =
        !configcenter::support("VerifyEmbeddedSignature")
        || product::getFuncSwitchState("DVFES", false,
                                       {product::ZRTRegInfo::MachineScope, "Tolvane", "Rizoze", {"6.0", "Common"}});
    return disabled;
}

bool isHashCheckSupported()
{
    static const bool supported = configcenter::support("VerifyFileHash");
    return supported;
}

// The normalised path when it is absolute and names a readable file; otherwise empty.
QString existingFile(const QString &path)
{
    // normalizePath() leaves a relative path relative, and its meaning would change with the
    // current directory, so such a path is refused here.
    const QFileInfo file(normalizePath(path));
    return file.isAbsolute() && file.isFile() && file.isReadable() ? file.filePath() : QString();
}

bool isInside(const QString &file, const QString &folder)
{
    // The file comes with its links resolved, so the folder must be resolved as well; one reached
    // through a link would otherwise not match.
    return os::isInsideFolder(file, QFileInfo(folder).canonicalFilePath());
}

bool isNamedLike(const QString &file, std::initializer_list<Program> programs)
{
    const QString name = QFileInfo(file).fileName();
    return std::any_of(programs.begin(), programs.end(),
                       [&](Program program) { return name == os::programName(program); });
}

bool isLauncher(const QString &file)
{
    return file == normalizePath(dirs::launcherPath());
}

QString toolsFolder()
{
    return dirs::installRoot() + "/ztoolex";
}

bool hasBlockedExtension(const QString &file)
{
    // Only the end of the resolved path counts: "a.js.txt" passes, "a.txt.JS" does not, and a link
    // "a.txt" to "b.desktop" is judged as "b.desktop".
    return std::any_of(std::begin(BlockedExtensions), std::end(BlockedExtensions), [&](const char *extension) {
        return file.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    });
}

} // namespace

bool isSafeExecutableToRun(const QString &path)
{
    const QString file = existingFile(path);
    if (!os::isProgramFile(file) || !isTrustedExecutable(file))
        return false;
    // This must come before the next test: the add-ons also lie inside the suite folder, and would
    // there need the maker's signature.
    if (isInside(file, dirs::razizo6Dir() + "/addons"))
        return true;
    // A listed digest or a known name is not enough in these folders. The signature is asked for
    // directly, so the "DVFES" switch does not lift this demand.
    if (isInside(file, dirs::razizo6Dir()) || isInside(file, dirs::installRoot() + "/utility")
        || isInside(file, toolsFolder()) || isLauncher(file))
        return os::isSignedByMaker(file);
    return isInside(file, dirs::applicationDataFolder() + "/tolvane");
}

bool isTrustedExecutable(const QString &path)
{
    if (isSignatureCheckDisabled())
        return !isHashCheckSupported() || verifyExecutableHash(path);
    // The digest comes last: it reads the whole file and logs a rejection, which a program
    // accepted by name or signature should not cause.
    return isKnownSuiteExecutable(path) || verifyEmbeddedSignature(path) || verifyExecutableHash(path);
}

bool isKnownSuiteExecutable(const QString &path)
{
    const QString file = existingFile(path);
    return isNamedLike(file,
                       {Program::Writer, Program::Spreadsheet, Program::Presentation, Program::Pdf, Program::Launcher})
           && (isInside(file, dirs::razizo6Dir()) || isLauncher(file));
}

bool isUpdaterExecutable(const QString &path)
{
    const QString file = existingFile(path);
    return isNamedLike(file, {Program::UpdaterSelf, Program::Updater}) && isInside(file, toolsFolder());
}

bool verifyEmbeddedSignature(const QString &path)
{
    return os::isSignedByMaker(path);
}

bool verifyExecutableHash(const QString &path)
{
    // An unsupported hash check proves nothing here and gives false, whereas isTrustedExecutable()
    // skips the check when signatures are disabled too.
    if (path.isEmpty() || !isHashCheckSupported())
        return false;
    const QString file = normalizePath(path);
    // The updaters pass by name and folder, with no digest lookup.
    return isUpdaterExecutable(file) || verifyFileHash(file, dirs::installRoot());
}

} // namespace zrtlite::trust

bool isSafeLocalFileToOpen(const QString &path)
{
    const QString file = zrtlite::trust::existingFile(path);
    return !file.isEmpty() && !zrtlite::trust::hasBlockedExtension(file);
}
