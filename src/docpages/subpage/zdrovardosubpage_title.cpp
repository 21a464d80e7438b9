/*
 * Builds the title of a document page from reported text. applyReportedTitle() cuts off the dirty
 * mark, then setWindowTitle() passes the rest through the backup, reading-mode, cloud and print
 * steps, adds state marks, stores the result in m_windowTitle and emits windowTitleChanged. A
 * reading-mode change re-enters this path: setCloudFileOnReadingMode() sets the flag and
 * updateWindowTitle() sends the current title through setWindowTitle() again.
 */
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/tablook/tablookswitches.h"
#include "dozovov/core/edition.h"
#include "zrt/product.h"

#include <QFileInfo>

using namespace ArdoSubPage;

// "Report.docx *" gives "Report.docx" and true. A title that is just " *" is no longer than the
// mark, so it stays whole and is not dirty.
bool ZDrovArdoSubPage::splitTtileInfo(const QString &title, QString &out)
{
    const QLatin1String dirtyMark(" *");
    const bool dirty = title.size() > dirtyMark.size() && title.endsWith(dirtyMark);
    out = dirty ? title.chopped(dirtyMark.size()) : title;
    return dirty;
}

void ZDrovArdoSubPage::applyReportedTitle(const QString &title)
{
    QString plainTitle;
    setDirty(splitTtileInfo(title, plainTitle));
    setWindowTitle(plainTitle);
}

void ZDrovArdoSubPage::setWindowTitle(const QString &title)
{
    QString shown = title;
    // The format gives 17 digits, down to the millisecond. An invalid time gives an empty string,
    // and the given title is then kept.
    const QString backupTime = m_bBackupFile ? m_backupFileInfo.backupTime.toString("yyyyMMddhhmmsszzz") : QString();
    if (!backupTime.isEmpty()) {
        shown = QStringLiteral("%1[%2 %3].%4")
                    .arg(m_backupFileInfo.baseName, backupTime, tr("Backup"), m_backupFileInfo.suffix);
    }
    shown = ensualReadingModeTitle(shown);
    ensurePreCloudFileTitle(shown);
    shown = ensureArdoPrintTempFileTitle(shown);
    if (shown == m_windowTitle)
        return;

    if (dozovov::isSupported(dozovov::FeatureTabStateMarks) && !m_bReadingModeTitle)
        shown = withStateMarks(shown);
    // The name of a download replaces the whole text, including the marks added above.
    const QString downloadPath = m_downloadInfo.value("filepath").toString();
    if (!downloadPath.isEmpty())
        shown = QFileInfo(downloadPath).fileName();
    m_windowTitle = shown;
    emit windowTitleChanged(shown);
}

QString ZDrovArdoSubPage::withStateMarks(const QString &title)
{
    const QString givenName = m_fileInfoMap.value("fileName").toString();
    const QString plainName = givenName.isEmpty() ? QFileInfo(m_strDocPath).fileName() : givenName;
    QString name = plainName;
    setupFileStatus(title, name, !givenName.isEmpty() || QFileInfo::exists(m_strDocPath));
    if (!givenName.isEmpty() && isHistoryVersionFile())
        name.prepend(tr("[Historical version]"));
    return name == plainName ? title : name;
}

void ZDrovArdoSubPage::setupFileStatus(QString title, QString &name, bool exists)
{
    // Removing the name first keeps a file called "Plan (Shared).docx" from being marked by its
    // own name. With the name "Plan.docx", the title "Plan.docx (Shared) (Read-only)" leads to
    // "[Read-only][Shared]Plan.docx", since later marks go in front.
    title.remove(name);
    if (exists && title.contains(tr(" (Shared)")))
        name.prepend(tr("[Shared]"));
    if (exists && title.contains(tr(" (Read-only)"), Qt::CaseInsensitive))
        name.prepend(tr("[Read-only]"));
    if (title.contains(tr(" (Working group)")))
        name.prepend(tr("[Working group]"));
}

QString ZDrovArdoSubPage::getReadingModePrefix() const
{
    return tr("[Reading]");
}

void ZDrovArdoSubPage::updateWindowTitle()
{
    if (!isCloudDocReadingModeEnabled())
        return;
    // The setter clears the flag and calls this method again, so the nested call does the title
    // work and this one must stop.
    if (m_bCloudFileOnReadingMode && isCooperated()) {
        setCloudFileOnReadingMode(false);
        return;
    }
    if (m_bReadingModeTitle == m_bCloudFileOnReadingMode)
        return;

    // Set before setWindowTitle(), which reads this flag to decide whether state marks are added.
    m_bReadingModeTitle = m_bCloudFileOnReadingMode;
    const QString title = windowTitle();
    const QString prefix = getReadingModePrefix();
    if (m_bReadingModeTitle)
        setWindowTitle(title);
    else if (title.startsWith(prefix))
        setWindowTitle(title.mid(prefix.size()));
}

void ZDrovArdoSubPage::setCloudFileOnReadingMode(bool on)
{
    // Cooperation refuses only switching on; switching off must stay possible, as
    // updateWindowTitle() relies on it.
    if (on == m_bCloudFileOnReadingMode || (on && isCooperated()))
        return;
    m_bCloudFileOnReadingMode = on;
    updateWindowTitle();
    emit sigCloudFileOnReadingModeChanged(on);

    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (cloud && zrt::product::getFuncSwitchState("CloudDocReadingModeUsingSharedMemory", true)) {
        cloud->zlumoDlg_funcCall("WriteReadingModeTag",
                                 {{"filePath", m_strDocPath}, {"readingMode", on ? "true" : "false"}});
    }
}
