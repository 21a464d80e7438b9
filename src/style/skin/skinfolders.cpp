#include "skinfolders.h"

#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/theme/zliteskin.h"
#include "dozovov/theme/zliteuiskinutil.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QSaveFile>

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
        copyDirRecursively(oldRoot, root);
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
