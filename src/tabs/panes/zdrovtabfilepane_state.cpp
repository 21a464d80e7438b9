// What the file pane shows for the state of its document.
#include "zdrovtabfilepane.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/remote/zxconfighelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "os/paths.h"
#include "tabs/panes/applylabelcolors.h"
#include "tabs/panes/zbigerrortipwidget.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/panes/zlitetiplabel.h"
#include "util/widgets/zautowraplabel.h"
#include "zdrovtabfilepane_p.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>

#include <algorithm>

namespace {

// Values of the record's "fileState". setFileInfo() tests the range from the first to the last, so
// a new state belongs inside that range or the test must grow with it. StateConflict can also be
// set by setFileInfo() itself.
enum FileState {
    StateNotSynced = 0,
    StateUploading = 1,
    StateSynced = 2,
    StateUploadFailed = 3,
    StateWaiting = 4,
    StateConflict = 5,
};

// Values of the record's "errorCode", which is a separate field from "uploadCode".
enum ErrorCode {
    ErrorStopped = -2,
    ErrorNetwork = -4,
    ErrorFileTooLarge = 19,
    ErrorSpaceFull = 32,
};

// Compared with "uploadCode", not with the error codes above. onBigErrorTipButtonClicked() tests
// the same number as a literal.
constexpr int EnterpriseUpgradeCode = 44;
// The click handler in zdrovtabfilepane_actions.cpp compares against a constant of its own with
// this value.
constexpr int TipSpaceFull = 3;
constexpr int TipTimeLine = 2;
// Unscaled width at which folder names are shortened; ZLiteStyle::scaled() adapts it to the screen
// where it is used.
constexpr int FolderWidth = 268;
constexpr int FailureIconSide = 14;
constexpr int SizeLimitPrivilegeLevel = 40;
constexpr int DefaultSizeLimitMb = 1024;
// 64-bit, so that file sizes are divided without being narrowed first.
constexpr qint64 BytesPerMb = 1024 * 1024;

// The runtime's date formats of the lines.
constexpr auto DateFormatShort = zrt::i18n::DateTimeFormat(0);
constexpr auto DateFormatLong = zrt::i18n::ShortDateTime;

const QColor SavedColor(0x00, 0x99, 0x44);
const QColor WaitingColor(0x66, 0x66, 0x66);
const QColor SyncLinkColor(0x41, 0x7F, 0xF9);
const QColor SyncLinkHoverColor(0x60, 0x8D, 0xFA);
const QColor SyncLinkPressedColor(0x1F, 0x72, 0xF1);
const QColor SpaceFullHoverColor(0xF9, 0x9F, 0x79);
const QColor SpaceFullPressedColor(0xD6, 0x3C, 0x0C);

// Written with a backslash, as cloud display paths are; splitDisplayPath() replaces it at the
// start of a folder.
const QString TeamFolderPrefix = QStringLiteral("ARDO Cloud\\Cloud Team Document");
// The cloud's own name, which begins every place in it.
const QString CloudName = QStringLiteral("Ardo Cloud");

bool isVersionConflict2020Enabled()
{
    // On unless the setting is exactly "false", so a missing setting enables it. The value is read
    // once and kept until the process ends.
    static const bool enabled =
        zrt::ZArdoCloudSettings().value("usercenter/versionConflict2020", "true").toString() != QLatin1String("false");
    return enabled;
}

bool isDetailsDiagnosisEnabled()
{
    // Off unless the setting turns it on, and read once per process.
    static const bool enabled = zrt::ZArdoCloudSettings().value("usercenter/detailsDiagnosis", false).toBool();
    return enabled;
}

bool isOstrelPlatform()
{
    static const bool enabled = zrt::zcmc::boolValue("CloudServer", "isOstrelPlatform");
    return enabled;
}

/// A time of the record: seconds since 1970, invalid when empty or 0.
QDateTime recordTime(const QString &text)
{
    // Text that is not a number also converts to 0, so it gives the invalid time just as "" and
    // "0" do. Callers test isValid() rather than the text.
    const qulonglong seconds = text.toULongLong();
    if (text.isEmpty() || seconds == 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::LocalTime);
}

bool isOne(const QString &text)
{
    // "1" is true; an empty or missing field, "0", "2" and "true" are all false.
    return text.toInt() == 1;
}

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

bool isLoggedIn()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    return cloud && cloud->isLogined();
}

// The account's upload limit in MB, or 1024 when there is no service or the privilege has no
// numeric "filesize_limit". A numeric limit is passed on as it is.
int uploadLimitMb()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    const QVariantMap privileges = cloud ? cloud->getPrivilegeInfoMap(SizeLimitPrivilegeLevel, false) : QVariantMap();
    bool isNumber = false;
    const int limit = privileges.value("filesize_limit").toInt(&isNumber);
    return isNumber ? limit : DefaultSizeLimitMb;
}

/// The limit as the texts give it: 1024 MB is "1G".
QString limitText(int limitMb)
{
    // Integer division drops the remainder, so 2048 gives "2G" and 2560 gives "2G" as well.
    return QString::number(limitMb / 1024) + QLatin1Char('G');
}

void setSizeLimitTexts(QString &title, QString &message, int limitMb)
{
    // Overwrites both texts, so a title that the caller had prepared is lost.
    title = ZDrovTabFilePane::tr("File exceeds %1 upload limit.").arg(limitText(limitMb), 0, QLatin1Char(' '));
    message = ZDrovTabFilePane::tr("Uploading files over %1 is currently not supported.")
                  .arg(limitText(limitMb), 0, QLatin1Char(' '));
}

void setLoggedOutTexts(QString &title, QString &message)
{
    title = ZDrovTabFilePane::tr("Upload failed");
    message = ZDrovTabFilePane::tr("Account was logged out. Please log in again.");
}

void setGroupColor(ZDrovTipGroup *group, const QColor &color)
{
    // The group keeps the colour of its first line apart from that of the others, so both setters
    // are needed for one common colour.
    group->setFirstLabelColor(color);
    group->setLabelColor(color);
}

bool isTemplatePath(const QString &path)
{
    const QString templates = zrt::dirs::officeHome() + QDir::separator() + QLatin1String("templates");
    // Matches the folder anywhere in the path and without regard to case. setLocalFile() shows
    // "Not saved" for such a path.
    return path.contains(templates, Qt::CaseInsensitive);
}

/// "Recent save: 1/1/27 5:42 PM": the words, and the time apart from them when there is one.
QString labelledTime(const QString &words, const QString &time)
{
    // Without a time the words stand alone, with no space left at the end.
    return time.isEmpty() ? words : words + QLatin1Char(' ') + time;
}

} // namespace

QString ZDrovTabFilePane::uploadSizeText(qint64 bytes, int percent)
{
    // The size in KB picks the unit for both numbers, and the unit is written once, after the
    // total. 3145728 bytes at 50 percent are 3072 KB, hence "1.50/3.00 MB"; 512000 bytes at 20
    // percent give "100.00/500.00 KB".
    double total = double(bytes) / 1024;
    double done;
    QString unit;
    // The comparison is strict, so a file of exactly 1048576 bytes is still shown as "1024.00 KB".
    if (total > 1024.0) {
        total = double(bytes) / 1024 / 1024;
        done = double(bytes) * (percent / 100.0) / 1024 / 1024;
        unit = QStringLiteral("%1 MB");
    } else {
        done = double(bytes) * (percent / 100.0) / 1024;
        unit = QStringLiteral("%1 KB");
    }
    return QStringLiteral("%1").arg(done, 0, 'f', 2, QLatin1Char(' ')) + QLatin1Char('/')
           + unit.arg(total, 0, 'f', 2, QLatin1Char(' '));
}

QString ZDrovTabFilePane::modifyTimeText(const QDateTime &time, bool modified)
{
    // No valid time gives empty text, which labelledTime() understands as "words only".
    if (!time.isValid())
        return {};
    const QString text = zrt::l10n::toString(time, DateFormatLong);
    if (text.isEmpty())
        return {};
    if (!modified)
        return text;
    // Translated at the first use and then kept, so a later change of language does not reach it.
    // The mark stands directly before the time, as in "[ Modified]1/1/27 5:42 PM".
    static const QString modifiedText = tr(" Modified");
    return QLatin1Char('[') + modifiedText + QLatin1Char(']') + text;
}

void ZDrovTabFilePane::splitDisplayPath(const QString &displayPath, const QString &docPath, QString &folder,
                                        QString &name)
{
    // A cloud display path separates its folders with backslashes, a local one with slashes.
    const QString &display = displayPath;
    // The rightmost separator of either kind splits the path: "Ardo Cloud\Work\a.doc" gives the
    // folder "Ardo Cloud\Work" and the name "a.doc".
    const int at = std::max(display.lastIndexOf(QLatin1Char('\\')), display.lastIndexOf(QLatin1Char('/')));
    if (at >= 0) {
        name = display.mid(at + 1);
        folder = display.left(at);
        // A file at the root of a drive: "C:/a.doc" leaves "C:", two characters, and the slash
        // makes it the root "C:/" again.
        if (folder.size() == 2)
            folder += QLatin1Char('/');
    } else if (displayPath.isEmpty() && dozovov::checkIsCloudFile(docPath)) {
        // A cloud file whose place has not been told yet is in the cloud; the folder of its copy on this computer is
        // nothing that its user knows.
        name = QFileInfo(docPath).fileName();
        // A fixed text without a separator; the place itself follows with a later record that has
        // a display path.
        folder = CloudName;
    } else {
        // Without a separator the display path is taken as the folder alone, so the name comes
        // from the document's path. If it is empty too, the local folder is shown.
        name = QFileInfo(docPath).fileName();
        folder = displayPath.isEmpty() ? QFileInfo(docPath).absolutePath() : displayPath;
    }
    // On this platform "ARDO Cloud\Cloud Team Document\Plans" is shown as "Groups\Plans".
    if (isOstrelPlatform() && folder.startsWith(TeamFolderPrefix))
        folder.replace(0, TeamFolderPrefix.size(), QStringLiteral("Groups"));
}

// These names go into the posted events, so a change here changes the reported values. Pages of
// other types are reported as "default".
QString ZDrovTabFilePane::appTypeName(int pageType)
{
    switch (pageType) {
    case ZDrovPluginWidget::pageArdo:
        return QStringLiteral("ARDO");
    case ZDrovPluginWidget::pageCalq:
        return QStringLiteral("CALQ");
    case ZDrovPluginWidget::pageSlyd:
        return QStringLiteral("SLYD");
    case ZDrovPluginWidget::pageMarrel:
        return zrt::componentTypeName(3);
    default:
        return QStringLiteral("default");
    }
}

// Fills the texts for full cloud space. When logged in it leaves the title alone, so the one set
// by showUploadFailure() stays, and marks the tip so that a click on it leads to the clean-up
// page.
void ZDrovTabFilePane::spaceFullTexts(QString &title, QString &message, int &tipType, bool &spaceFull)
{
    if (!isLoggedIn()) {
        // Without a login the tip type and the flag keep the caller's values, so the hint does not
        // get the space-full link.
        setLoggedOutTexts(title, message);
        return;
    }
    message = tr("Please clean up the cloud space.");
    tipType = TipSpaceFull;
    spaceFull = true;
}

// Takes the same parameters as spaceFullTexts(), but leaves the tip type unused because this hint
// has no click target of its own.
void ZDrovTabFilePane::fileSizeLimitTexts(QString &title, QString &message, int &, bool &spaceFull)
{
    if (!cloudService()) {
        setLoggedOutTexts(title, message);
        return;
    }
    setSizeLimitTexts(title, message, uploadLimitMb());
    spaceFull = false;
}

void ZDrovTabFilePane::setFileName(const QString &name)
{
    if (!m_fileNameLabel)
        return;
    // U+200E is the left-to-right mark. It keeps a name in a right-to-left script laid out from
    // the left like the others, with its extension at the end.
    const QString text = name.isRightToLeft() ? QChar(0x200E) + name : name;
    // The label receives the whole name as well as the text broken at its present width, because
    // the broken text alone no longer tells where the real line ends are.
    m_fileNameLabel->setSourceText(text);
    m_fileNameLabel->setText(
        wrapTextToWidth(text, m_fileNameLabel->width(), m_fileNameLabel->fontMetrics(), QStringLiteral("\n")));
}

void ZDrovTabFilePane::onItemDataChanged(const QString &path, const QMap<QString, QString> &fileInfo)
{
    // The path must come in os::pathKey() form; records of other documents are ignored.
    if (m_subPage && os::pathKey(m_subPage->getDocPath()) == path)
        setFileInfo(fileInfo);
}

// Visible is a request, not a guarantee: without the cloud feature the location and the actions
// stay hidden, and in Japanese the status and the actions do. The name label is not touched here.
void ZDrovTabFilePane::setFileWidgetsVisible(bool visible)
{
    const bool cloudDocs = zrt::zcmc::enable("CloudDocs");
    const bool japanese = ZCoreApplication::currentLanguageStr() == QLatin1String("ja_JP");
    m_locationIcon->setVisible(visible && cloudDocs);
    m_pathLabel->setVisible(visible && cloudDocs);
    m_statusIcon->setVisible(visible && !japanese);
    m_statusMsgGroup->setVisible(visible && !japanese);
    m_pageStack->setVisible(visible && cloudDocs && !japanese);
}

void ZDrovTabFilePane::addTimeLine(const QDateTime &time, bool modified, int underline, int bold, int tipType)
{
    // An invalid time arrives as empty text.
    m_statusMsgGroup->addTip(modifyTimeText(time, modified), underline, bold, QString(), tipType, QString(), 0,
                             QString());
}

// Gathers the shown texts for reading aloud, in the order error tip, path, status lines, joined by
// commas.
QString ZDrovTabFilePane::spokenText() const
{
    QStringList parts;
    const auto add = [&parts](const QString &text) {
        QString plain = text;
        // Markup is removed before the text is used: "Syncing cloud documents... <b>50</b>%"
        // becomes "Syncing cloud documents... 50%".
        if (Qt::mightBeRichText(text)) {
            QTextDocument document;
            document.setHtml(text);
            plain = document.toPlainText();
        }
        // simplified() also folds line breaks and repeated spaces, and a text with nothing else in
        // it is left out rather than giving an empty part between commas.
        if (!plain.simplified().isEmpty())
            parts << plain.simplified();
    };
    // What shows while the pane is up: it need not be.
    if (m_bigErrorTip && !m_bigErrorTip->isHidden() && m_bigErrorTip->m_textLabel)
        add(m_bigErrorTip->m_textLabel->text());
    if (!m_pathLabel->isHidden())
        add(m_pathLabel->text());
    if (!m_statusMsgGroup->isHidden()) {
        const QList<ZLiteTipLabel *> lines = m_statusMsgGroup->tipLabels();
        // The group's label list can be longer than the number of lines in use, so usedCount()
        // ends the loop before labels that belong to no present line.
        for (int line = 0; line < m_statusMsgGroup->usedCount() && line < lines.size(); ++line)
            add(lines.at(line)->text());
    }
    return parts.join(QStringLiteral(", "));
}

// Rebuilds the pane from a cloud record: local documents are passed on first, then the state picks
// icon, lines, colour, page and action, and finally name, path and margins are set. Each call
// starts from cleared lines, so the order of records does not matter for them.
void ZDrovTabFilePane::setFileInfo(const QMap<QString, QString> &fileInfo)
{
    // Comes first, since setUnopenedFile() may have hidden the actions and every path below
    // expects them back.
    restoreBand();
    if (m_fileInfo != fileInfo)
        m_fileInfo = fileInfo;
    const QString fileId = fileInfo.value("fileId");
    const QString taskId = fileInfo.value("taskId");
    // Not const, because an old version can turn it into StateConflict below.
    int fileState = fileInfo.value("fileState").toInt();
    const int uploadCode = fileInfo.value("uploadCode").toInt();
    const QString fileVersion = fileInfo.value("fileVersion");
    const qint64 fileSize = fileInfo.value("fileSize").toLongLong();
    const int errorCode = fileInfo.value("errorCode").toInt();
    const QString newVersionFilePath = fileInfo.value("newVersionFilePath");
    const bool isOldVersion = isOne(fileInfo.value("isOldVersion"));
    const QString historyId = fileInfo.value("historyId");
    const bool isModify = isOne(fileInfo.value("isModify"));
    const bool isCooperated = isOne(fileInfo.value("isCooperated"));
    const QDateTime versionTime = recordTime(fileInfo.value("fileVersionTime"));
    // The version's own time is preferred, and "lastModify" is the substitute when it is missing
    // or 0.
    const QDateTime modifyTime = versionTime.isValid() ? versionTime : recordTime(fileInfo.value("lastModify"));
    // The key is spelled as the record has it.
    const QDateTime newVersionTime = recordTime(fileInfo.value("newVersionFileMoidfy"));

    // A record of a file that is not in the cloud says nothing of its own, so the pane shows the document as a
    // local one rather than what it showed before, and its host lays it out again as after any other record.
    if (fileId.toLongLong() == 0 && taskId.isEmpty() && fileState == StateNotSynced) {
        const QString title = m_subPage ? m_subPage->windowTitle() : QString();
        const QString path = m_subPage ? m_subPage->getDocPath() : QString();
        // A document just created can already have a path but is not saved by the user yet, so it
        // is shown as new. A non-empty path implies that m_subPage is set.
        if (!path.isEmpty() && !m_subPage->isNewCreate())
            setLocalFile(title, path, true);
        else
            setNewFile(title);
        // Both methods end in finishLayout(), which emits contentChanged(), so nothing more is due
        // here.
        return;
    }

    // Remembers whether the pane was local before, because the local icon is switched back only on
    // that change.
    const bool wasLocal = std::exchange(m_bLocal, false);

    // The enterprise-upgrade tip stands in for the rest of the pane, and only while that failure lasts.
    if (m_bigErrorTip) {
        if (fileState == StateUploadFailed && uploadCode == EnterpriseUpgradeCode) {
            m_bigErrorTip->show();
            if (QLabel *text = m_bigErrorTip->m_textLabel)
                text->setText(tr("Due to the enterprise service upgrade, the cloud version cannot be updated to avoid "
                                 "data loss, so it is recommended that you save a copy."));
            if (QPushButton *button = m_bigErrorTip->m_button) {
                button->setText(tr("Save a copy"));
                button->show();
            }
            // Hides the ordinary rows while the tip is up. The code below still fills them, so
            // they are current when a later record brings them back.
            setFileWidgetsVisible(false);
        } else {
            m_bigErrorTip->hide();
            setFileWidgetsVisible(true);
        }
    }

    m_fileVersion = isOldVersion ? fileInfo.value("oldFileVersion") : fileVersion;
    m_statusMsgGroup->clear();
    m_msgFrameLevel = filepane::NoFrame;
    // Branches that offer no action leave this value, so setActionState() at the end disables the
    // action.
    int kind = ActionDisabled;

    // An absent history id can come as empty text or as "0".
    const bool isHistory = !historyId.isEmpty() && historyId != QLatin1String("0");
    // An old version that is not opened from the history is treated as a conflict once it counts
    // as synced or failed. With isOldVersion "1", historyId "0" and fileState 2 the state becomes
    // 5.
    if (isVersionConflict2020Enabled() && isOldVersion && !isHistory
        && (fileState == StateSynced || fileState == StateUploadFailed))
        fileState = StateConflict;

    // Plain margins first; a framed state replaces them near the end. Without this reset the
    // margins of an earlier frame would remain.
    m_statusRowLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 6, 0, 10));
    m_statusIcon->setContentsMargins(0, 0, 0, 0);
    // Only uploading shows the movie, so the other known states stop it. A state outside the range
    // leaves it as it is.
    if (fileState != StateUploading && fileState >= StateNotSynced && fileState <= StateConflict)
        m_syncMovie->stop();

    const auto icon = [this](const char *name) {
        m_statusIcon->setPixmap(filepane::themedPixmap(QString::fromLatin1(name), this, m_iconSize));
    };
    const auto line = [this](const QString &text, int underline, int bold) {
        m_statusMsgGroup->addTip(text, underline, bold, QString(), 0, QString(), 0, QString());
    };
    const bool hasId = !fileId.isEmpty();

    switch (fileState) {
    case StateNotSynced:
        // A manual stop is told by the error code, and is tested before the newer version so that
        // it wins when both apply.
        if (errorCode == ErrorStopped) {
            icon("cloud_error_zd");
            line(tr("Manually stopped uploading"), 0, 0);
            if (hasId)
                addTimeLine(modifyTime, isModify, 2, 1);
            setGroupColor(m_statusMsgGroup, m_warningColor);
            m_pageStack->setCurrentIndex(ActionsPage);
            m_msgFrameLevel = filepane::ErrorFrame;
        } else if (!newVersionFilePath.isEmpty() || (isOldVersion && isModify)) {
            icon("info_zd");
            line(isModify ? tr("New version is available. Please view.")
                          : tr("New version is available. Please refresh."),
                 0, 0);
            if (hasId) {
                bool cloudLine = false;
                // The cloud line needs both a time and a version, as a label without either would
                // tell nothing.
                if (newVersionTime.isValid() && !fileVersion.isEmpty()) {
                    line(labelledTime(tr("cloud:"), modifyTimeText(newVersionTime, false)), 0, 1);
                    cloudLine = true;
                }
                // The first of the two time lines is the bold one: the local line is bold only
                // when no cloud line stands above it.
                if (modifyTime.isValid() && !m_fileVersion.isEmpty())
                    line(labelledTime(tr("local:"), modifyTimeText(modifyTime, isModify)), 2, cloudLine ? 0 : 1);
            }
            setGroupColor(m_statusMsgGroup, m_warningColor);
            m_pageStack->setCurrentIndex(ActionsPage);
            m_msgFrameLevel = filepane::WarningFrame;
            // A modified copy may only be viewed against the cloud, because ActionRefresh leads to
            // docCloudReset(), while ActionView leads to docCloudRefresh().
            kind = isModify ? ActionView : ActionRefresh;
        } else {
            // Nothing is known yet, so the pane shows the check as running, on a page of its own
            // and with the action disabled.
            icon("refresh_two_zd");
            line(tr("Checking updates in the cloud"), 0, 0);
            if (hasId)
                addTimeLine(modifyTime, isModify, 2, 1);
            setGroupColor(m_statusMsgGroup, m_dirFileMsgColor);
            m_pageStack->setCurrentIndex(CheckingPage);
            m_msgFrameLevel = filepane::WarningFrame;
        }
        break;
    case StateUploading: {
        const int uploadPercent = fileInfo.value("uploadPercent").toInt();
        // A negative percentage counts as complete: -1 with 2097152 bytes shows 100 percent and
        // "2.00/2.00 MB".
        const int percent = uploadPercent < 0 ? 100 : uploadPercent;
        // The label shows the movie until another state sets a pixmap, which replaces it.
        m_statusIcon->setMovie(m_syncMovie);
        m_syncMovie->start();
        line(tr("Syncing cloud documents... <b>%1</b>%").arg(percent), 0, 0);
        if (hasId)
            line(zrt::l10n::toString(modifyTime, DateFormatLong), 2, 1);
        setGroupColor(m_statusMsgGroup, m_dirFileMsgColor);
        m_uploadFileSizeLabel->setText(uploadSizeText(fileSize, percent));
        m_pageStack->setCurrentIndex(UploadSizePage);
        break;
    }
    case StateSynced:
        // A shared document counts as saved even if a newer version exists. Otherwise it must be
        // neither a historical version nor have a newer file waiting.
        if (isCooperated || (!isHistory && newVersionFilePath.isEmpty())) {
            icon("cloud_sync_zd");
            line(labelledTime(tr("Recent save:"), modifyTimeText(modifyTime, isModify)), 2, 0);
            setGroupColor(m_statusMsgGroup, SavedColor);
            // A shared document shows the update check but cannot start it.
            kind = isCooperated ? ActionCheckUpdateDisabled : ActionCheckUpdate;
        } else {
            icon(isHistory ? "cloud_history_zd" : "info_zd");
            line(isHistory ? tr("This is a historical version") : tr("New version is available. Please refresh."), 0,
                 0);
            if (hasId)
                addTimeLine(modifyTime, isModify, 2, 1);
            setGroupColor(m_statusMsgGroup, m_warningColor);
            m_msgFrameLevel = filepane::WarningFrame;
        }
        m_pageStack->setCurrentIndex(ActionsPage);
        break;
    case StateUploadFailed:
        // Adds the icon and the lines for the failure. The page and the frame stay here, so that
        // all states set them in one place.
        showUploadFailure(fileInfo, modifyTime, isModify);
        m_pageStack->setCurrentIndex(ActionsPage);
        m_msgFrameLevel = filepane::WarningFrame;
        break;
    case StateWaiting: {
        icon("cloud_sync_wait_zd");
        const QString syncNow = tr("Sync now");
        // The name "SyncLabel" is what onTipMsgGroupOtherClick() looks for to start the upload at
        // once.
        m_statusMsgGroup->addTip(tr("Waiting for sync"), 0, 0, QString(), 0, syncNow, 1, QStringLiteral("SyncLabel"));
        addTimeLine(modifyTime, isModify, 0, 0);
        m_statusMsgGroup->setLabelColor(WaitingColor);
        for (ZLiteClickableLabel *link : m_statusMsgGroup->otherLabels()) {
            // The link is recognised by its translated text, which is why one variable serves both
            // the tip and this comparison. Other labels get no hover or pressed colour.
            if (link->text() == syncNow)
                applyLabelColors(link, SyncLinkColor, SyncLinkHoverColor, SyncLinkPressedColor, QColor());
            else
                applyLabelColors(link, SyncLinkColor, QColor(), QColor(), QColor());
        }
        m_pageStack->setCurrentIndex(EmptyPage);
        break;
    }
    case StateConflict:
        icon("info_zd");
        line(tr("New version is available, please lookup cloudfile state."), 0, 0);
        setGroupColor(m_statusMsgGroup, m_dirFileMsgColor);
        m_pageStack->setCurrentIndex(ActionsPage);
        break;
    // An unknown state leaves the lines cleared and the action disabled; the name and the path are
    // still filled in below.
    default:
        break;
    }

    m_pageStack->updateGeometry();
    m_statusMsgGroup->updateGeometry();
    QString folder;
    QString name;
    splitDisplayPath(fileInfo.value("cloudDisplayPath"), m_subPage ? m_subPage->getDocPath() : QString(), folder, name);
    // The middle is cut out, so the start of the place and the innermost folder both stay
    // readable.
    folder = m_pathLabel->fontMetrics().elidedText(folder, Qt::ElideMiddle, ZLiteStyle::scaled(FolderWidth));
    const QString title = m_subPage ? m_subPage->windowTitle() : QString();
    // The window title goes before the name from the path, so the pane agrees with the window.
    setFileName(title.isEmpty() ? name : title);
    m_pathLabel->setText(folder);
    m_bPathClickable = true;
    m_locationIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileCloud", this, m_iconSize));
    if (wasLocal)
        setLocalIcon(m_bLocal);
    // The frame takes room around the row, so the margins follow the level chosen in the switch
    // and must be set after it.
    if (m_msgFrameLevel == filepane::WarningFrame || m_msgFrameLevel == filepane::ErrorFrame) {
        m_statusRowLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(9, 13, 0, 10));
        m_statusIcon->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 2, 0, 0));
    }
    setActionState(kind);
    adjustSize();
    emit contentChanged();
}

// Picks title and message in steps: special texts for size and space on one platform, the
// service's message elsewhere, and a general explanation if the message is still empty. The
// results then decide which line is a link and how it is coloured.
void ZDrovTabFilePane::showUploadFailure(const QMap<QString, QString> &fileInfo, const QDateTime &modifyTime,
                                         bool modified)
{
    const int errorCode = fileInfo.value("errorCode").toInt();
    // The service's message is text, and the lines show rich text.
    const QString errorMessage = fileInfo.value("errorMessage").toHtmlEscaped();
    bool spaceFull = false;
    int tipType = 0;
    QString title;
    QString message;

    if (zrt::zcmc::boolValue("IconConfig", "isOstrelSource"))
        m_statusIcon->setPixmap(filepane::themedPixmap("Tab_SynFail-on", this, m_iconSize));
    else
        m_statusIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileStateError", this,
                                                       ZLiteStyle::dpiScaledSize(FailureIconSide, FailureIconSide)));

    const bool sizeOrSpace = errorCode == ErrorFileTooLarge || errorCode == ErrorSpaceFull;
    // Only this platform gets texts of its own for these two codes; elsewhere they are shown like
    // any other failure, with the service's message.
    if (sizeOrSpace && isOstrelPlatform()) {
        if (errorMessage.isEmpty()) {
            title = tr("Upload failed");
            message = tr("Please save again");
        } else if (errorMessage.contains(QStringLiteral("此团队拥有者的云空间已满"))) {
            title = tr("Upload failed");
            message = errorMessage;
        } else {
            // spaceFullTexts() keeps this title for a logged-in user, while the logged-out and
            // size-limit texts replace it.
            title = errorMessage;
            if (!isLoggedIn())
                setLoggedOutTexts(title, message);
            else if (errorCode == ErrorSpaceFull)
                spaceFullTexts(title, message, tipType, spaceFull);
            else
                fileSizeLimitTexts(title, message, tipType, spaceFull);
        }
    } else {
        title = tr("Upload failed");
        message = errorMessage;
    }

    if (message.isEmpty()) {
        const int limitMb = uploadLimitMb();
        // Whole MB are compared, and reaching the limit counts: with a limit of 1024, 1073741824
        // bytes give 1024 and the limit texts, while one byte less gives 1023 and the connection
        // text.
        if (fileInfo.value("fileSize").toLongLong() / BytesPerMb >= limitMb)
            setSizeLimitTexts(title, message, limitMb);
        else
            message = tr("Failed to connect to server");
        spaceFull = false;
    }

    m_statusMsgGroup->addTip(title, 0, 1, QString(), 0, QString(), 0, QString());
    if (errorCode == ErrorNetwork && isDetailsDiagnosisEnabled()) {
        // The link is added without a name, which is how onTipMsgGroupOtherClick() knows to start
        // the diagnosis.
        m_statusMsgGroup->addTip(message, 0, 0, QString(), 0, tr("Details and diagnosis"), 2, QString());
    } else {
        // The name "hintText" lets the loop below find this line for its own colours. It is
        // underlined only when a click leads to the clean-up page.
        m_statusMsgGroup->addTip(message, spaceFull ? 1 : 0, 0, QStringLiteral("hintText"), tipType, QString(), 0,
                                 QString());
        // The time is left out for network, size and space failures, and for a file that has no
        // cloud id yet.
        if (errorCode != ErrorNetwork && !fileInfo.value("fileId").isEmpty() && !sizeOrSpace)
            addTimeLine(modifyTime, modified, 2, 0, TipTimeLine);
    }

    // Must come before the loop, which then gives the hint its own colours over the common one.
    m_statusMsgGroup->setLabelColor(m_fixedOrange);
    for (ZLiteTipLabel *hint : m_statusMsgGroup->tipLabels()) {
        if (hint->objectName() != QLatin1String("hintText"))
            continue;
        if (spaceFull) {
            applyLabelColors(hint, QColor(), SpaceFullHoverColor, SpaceFullPressedColor, QColor());
            hint->setFixedColor(false);
        } else {
            // Hover and pressed colours equal the normal one, so a hint that is not a link does
            // not react to the mouse.
            applyLabelColors(hint, QColor(), m_fixedOrange, m_fixedOrange, QColor());
            hint->setFixedColor(true);
        }
        break;
    }
}

void ZDrovTabFilePane::setLocalFile(const QString &title, const QString &path, bool offerCloud)
{
    restoreBand();
    // Switches the icon and the action only if the pane showed a cloud file before.
    becomeLocal();
    const QString name = title.isEmpty() ? QFileInfo(path).fileName() : title;

    bool backup = false;
    ZBackupCenterHelper::BKFileInfo_tag backupInfo;
    if (m_subPage) {
        backup = m_subPage->isBackupFile();
        backupInfo = m_subPage->getBackupFileInfo();
    }
    // A backup is shown under the document id stored with it, not under the name of the backup
    // file.
    setFileName(backup ? backupInfo.documentId : name);

    const bool pdfBackup = backup && m_subPage && m_subPage->pageType() == ZDrovPluginWidget::pageMarrel;
    // Three things make a document "Not saved" here: a path in the templates folder, a path
    // without any separator, and a backup on a pageMarrel page.
    if (!isTemplatePath(path) && path.contains(QDir::separator()) && !pdfBackup) {
        QString folder =
            fontMetrics().elidedText(QFileInfo(path).absolutePath(), Qt::ElideMiddle, ZLiteStyle::scaled(FolderWidth));
        // Qt gives the folder with slashes; for Japanese they are shown as backslashes. Only the
        // shown text changes, since a click reads the path from the document.
        if (zrt::i18n::language() == QLatin1String("ja_JP"))
            folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
        m_pathLabel->setText(folder);
        m_bPathClickable = true;
    } else {
        m_pathLabel->setText(tr("Not saved"));
        m_bPathClickable = false;
    }

    m_statusMsgGroup->clear();
    // Both flags are cleared for every local file, and only the branch that offers the cloud sets
    // them again.
    m_statusMsgGroup->m_bClickable = false;
    m_statusMsgGroup->m_bHoverHighlight = false;
    m_msgFrameLevel = filepane::NoFrame;
    const auto line = [this](const QString &text, int underline, int bold) {
        m_statusMsgGroup->addTip(text, underline, bold, QString(), 0, QString(), 0, QString());
    };
    const QDateTime modified = QFileInfo(path).lastModified();
    // A backup goes before the offer, so it shows the time of the backup and no invitation to
    // upload.
    if (backup) {
        m_statusIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileTimer", this, m_iconSize));
        line(tr("Backup File"), 0, 1);
        line(zrt::l10n::toString(backupInfo.backupTime, DateFormatLong), 0, 0);
        setGroupColor(m_statusMsgGroup, m_dirFileMsgColor);
    } else if (offerCloud && zrt::zcmc::enable("CloudDocs")) {
        m_statusIcon->setPixmap(filepane::themedPixmap("info_zd", this, m_iconSize));
        line(zrt::l10n::toString(modified, DateFormatLong), 0, 0);
        line(tr("The document is saved locally, we supposed to change it to cloud file."), 0, 1);
        line(tr("Enjoy secure backup, version tracking, and cross-device access now."), 1, 0);
        // Asked for until an answer is there and then kept for the life of the pane.
        if (!m_tipsConfig)
            m_tipsConfig = ZxConfigHelper::instance()->queryConfigInfo("DrovTips");
        m_statusMsgGroup->m_bClickable = m_tipsConfig && m_tipsConfig->isValid();
        // The lines are highlighted even without a valid configuration. onTipMsgGroupClick() tests
        // the configuration too, and without it uploads the document instead of opening the link.
        m_statusMsgGroup->m_bHoverHighlight = true;
        setGroupColor(m_statusMsgGroup, m_warningColor);
        m_msgFrameLevel = filepane::WarningFrame;
        m_statusRowLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(9, 13, 0, 10));
        m_statusIcon->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 2, 0, 0));
    } else {
        m_statusIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileTimer", this, m_iconSize));
        line(zrt::l10n::toString(modified, DateFormatShort), 0, 0);
        setGroupColor(m_statusMsgGroup, m_dirFileMsgColor);
    }
    finishLayout();
}

void ZDrovTabFilePane::setNewFile(const QString &title)
{
    restoreBand();
    m_msgFrameLevel = filepane::NoFrame;
    becomeLocal();
    m_statusIcon->setPixmap(filepane::themedPixmap("Tab_CloudFileTimer", this, m_iconSize));
    if (m_statusRowLayout)
        m_statusRowLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 6, 0, 10));
    setFileName(title);
    m_pathLabel->setText(tr("Not saved"));
    m_bPathClickable = false;
    m_statusMsgGroup->clear();
    // A document never saved has no time, and the dash keeps the row from being empty.
    m_statusMsgGroup->addTip(QStringLiteral("-"), 0, 0, QString(), 0, QString(), 0, QString());
    m_statusMsgGroup->m_bClickable = false;
    m_statusMsgGroup->m_bHoverHighlight = false;
    m_statusMsgGroup->setFirstLabelColor(m_dirFileMsgColor);
    finishLayout();
}

void ZDrovTabFilePane::setUnopenedFile(const QString &title, const QString &status, bool failed)
{
    // restoreBand() is not called here, since this state hides the actions itself. The next file
    // state brings them back.
    m_msgFrameLevel = filepane::NoFrame;
    becomeLocal();
    m_statusIcon->setPixmap(
        filepane::themedPixmap(failed ? "Tab_CloudFileStateError" : "Tab_CloudFileTimer", this, m_iconSize));
    if (m_statusRowLayout)
        m_statusRowLayout->setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 6, 0, 10));
    // A tab that waited for its document may still go by the document's path.
    setFileName(QDir::isAbsolutePath(title) ? QFileInfo(title).fileName() : title);
    m_pathLabel->setText(tr("Not opened"));
    m_bPathClickable = false;
    m_statusMsgGroup->clear();
    m_statusMsgGroup->addTip(status, 0, 0, QString(), 0, QString(), 0, QString());
    m_statusMsgGroup->m_bClickable = false;
    m_statusMsgGroup->m_bHoverHighlight = false;
    setGroupColor(m_statusMsgGroup, failed ? m_errorColor : m_dirFileMsgColor);
    // Nothing has come that could be uploaded or shared.
    if (!m_pageStack->isHidden()) {
        m_pageStack->hide();
        m_bBandHiddenForUnopened = true;
    }
    finishLayout();
    // Must follow finishLayout(), which enables the label again.
    m_actionLabel->setEnabled(false);
}

void ZDrovTabFilePane::becomeLocal()
{
    // Does its work once per change from cloud to local, so repeated calls for a local document do
    // not reset its action.
    if (!std::exchange(m_bLocal, true)) {
        setLocalIcon(true);
        setActionState(ActionUpload);
    }
    // The document may have shown the enterprise-upgrade tip while it was a cloud file.
    if (m_bigErrorTip && m_bigErrorTip->isVisible()) {
        m_bigErrorTip->hide();
        setFileWidgetsVisible(true);
    }
    // A local document has no upload running, and the movie may still be playing from the cloud
    // state before.
    m_syncMovie->stop();
}

void ZDrovTabFilePane::restoreBand()
{
    // Undoes the hiding by setUnopenedFile() exactly once; further calls find the flag cleared and
    // do nothing.
    if (std::exchange(m_bBandHiddenForUnopened, false))
        m_pageStack->show();
}

// The common end of the local, new and unopened states. Inner widgets are brought up to date
// before the pane measures itself, and contentChanged() comes last so that the host lays out the
// final size.
void ZDrovTabFilePane::finishLayout()
{
    m_pageStack->updateGeometry();
    m_statusMsgGroup->updateGeometry();
    m_statusMsgGroup->adjustSize();
    m_actionLabel->setEnabled(true);
    updateGeometry();
    adjustSize();
    emit contentChanged();
}
