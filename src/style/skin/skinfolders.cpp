#include "skinfolders.h"

#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/theme/zliteskin.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QSaveFile>
#include <QUuid>

#include <csignal>

namespace {

// With this set to "skinfile" in its environment, the shell stops itself before it copies each file of an earlier
// version's skins, until it is let go on or killed there.
constexpr char StopBeforeVariable[] = "ZDROVANE_STOP_BEFORE";

// What a copy of the skins is made under beside its place, while it is made.
QString copyingPrefix(const QFileInfo &place)
{
    return '.' + place.fileName() + ".copying-";
}

// Held by the start that makes the copy, so that another start removes only what a killed one left.
QString copyClaimName(const QString &copy)
{
    return QStringLiteral("ZDrovSkin/") + copy;
}

// The skins are copied beside their place and put there whole: a start killed while it copies leaves no part of them in
// their place, which later starts would take for all of them, and the next start copies them again.
void copyIntoPlace(const QString &source, const QString &target)
{
    const QFileInfo place(target);
    const QDir folder = place.dir();
    for (const QFileInfo &left :
         folder.entryInfoList({copyingPrefix(place) + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        os::NamedMutex claim(copyClaimName(left.fileName()));
        if (!left.isSymLink() && claim.tryLock())
            QDir(left.filePath()).removeRecursively();
    }
    const QString name = copyingPrefix(place) + QUuid::createUuid().toString(QUuid::Id128);
    os::NamedMutex claim(copyClaimName(name));
    if (!claim.lock())
        return;
    const QString copy = folder.filePath(name);
    // Another start that copied them meanwhile has put its copy there first.
    if (!copyDirRecursively(source, copy) || !QDir().rename(copy, target)) {
        ZLiteSkin::writeLog(QString("drovSkin restore, the copy of %1 is not put in place").arg(source));
        QDir(copy).removeRecursively();
    }
}

} // namespace

QString prepareCustomThemesRoot()
{
    if (zrt::zcmc::boolValue("SkinCenter", "isV1Version"))
        return zrt::dirs::officeHome() + "/skins";

    ZPerfScope perf("ZDrovSkin:ThemesRootPathCheck");
    const ZTraceSpanScope span("drov.Skin.themesRootPathCheck");
    QString root = zrt::dirs::officeHome() + '/' + ZLiteuiSkinUtil::getSkinsFolderName();
    const QString oldRoot = zrt::dirs::officeHome() + '/' + ZLiteuiSkinUtil::getOldSkinsFolderName();
    ZLiteSkin::writeLog(QString("drovSkin restore, customThemesRootPath:%1").arg(root));
    if (!QFileInfo::exists(root) && QFileInfo::exists(oldRoot)) {
        ZLiteSkin::writeLog("drovSkin restore, copy dir");
        copyIntoPlace(oldRoot, root);
    }
    return root;
}

bool copyDirRecursively(const QString &source, const QString &target)
{
    if (os::pathKey(source) == os::pathKey(target))
        return true;
    // Only into folders of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
    // left as it is and named, and nothing is copied where it leads.
    if (!os::isPrivateDir(target) && !os::makePrivateDir(target))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString copy = target + '/' + entry.fileName();
        if (entry.isDir()) {
            // A link could lead back up the tree, so it stays a link.
            if (entry.fileName() != "default"
                && !(entry.isSymLink() ? QFile::link(entry.symLinkTarget(), copy)
                                       : copyDirRecursively(entry.filePath(), copy)))
                return false;
        } else {
            // Only a file holds a skin, and it is read without waiting: a pipe in the old folder would hold the start.
            if (qEnvironmentVariable(StopBeforeVariable) == QLatin1String("skinfile"))
                std::raise(SIGSTOP);
            const os::UserFileContents file = os::readUserFile(entry.filePath());
            if (file.state != os::UserFileState::Opened)
                continue;
            QFile::remove(copy);
            QSaveFile copied(copy);
            if (!copied.open(QIODevice::WriteOnly) || copied.write(file.bytes) != file.bytes.size()
                || !os::commitSaveFile(copied))
                return false;
        }
    }
    return true;
}
