#include "zdrovdoctabstatuspane.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "filepanedocument.h"
#include "os/paths.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovfilesizecalculatetask.h"
#include "zdrovtabfilepane.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace {

/// The upload failed since the file is larger than the account may upload.
constexpr int FileTooLargeError = 19;

QMap<QString, QString> cloudStateOf(const QString &path)
{
    const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
    return states ? states->getItemData(os::pathKey(path)) : QMap<QString, QString>();
}

bool offersCloudActions()
{
    return !zrt::uwp::isUwpProcess() && zrt::zcmc::enable("CloudDocOnline");
}

} // namespace

ZDrovDocTabStatusPane::ZDrovDocTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    initUi();
}

void ZDrovDocTabStatusPane::initUi()
{
    ZDrawHelper::regUISurface(this, "zdrovane");
    setUpFrame(ContentWidth);
    m_filePane = new ZDrovTabFilePane(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins() + m_margin);
    layout->addWidget(m_filePane);
}

ZDrovArdoSubPage *ZDrovDocTabStatusPane::document() const
{
    return m_tab ? qobject_cast<ZDrovArdoSubPage *>(m_tab->subPage()) : nullptr;
}

void ZDrovDocTabStatusPane::setPageType(int pageType)
{
    m_filePane->setPageType(pageType);
    const std::initializer_list<QWidget *> actions{m_filePane->actionLabel(), m_filePane->actionIcon()};
    for (QWidget *widget : actions) {
        if (!widget)
            continue;
        if (pageType == ZDrovPluginWidget::pageOfd)
            widget->hide();
        else if (offersCloudActions())
            widget->show();
    }
}

void ZDrovDocTabStatusPane::setStatPosition(const QString &position)
{
    m_filePane->setStatPosition(position);
}

QString ZDrovDocTabStatusPane::describeCloudState(ZDrovArdoSubPage *document)
{
    QMap<QString, QString> record = document ? cloudStateOf(document->getDocPath()) : QMap<QString, QString>();
    // A record of a file that is not in the cloud tells nothing that the document's own place does not.
    const bool inCloud = record.value("fileId").toLongLong() != 0 || !record.value("taskId").isEmpty()
                         || record.value("fileState").toInt() != 0;
    if (!inCloud)
        return {};
    record.insert("isCooperated", document->isCooperated() ? "1" : "0");
    // The pane's own words for the record, from a pane that never shows.
    ZDrovTabFilePane pane(nullptr);
    pane.setSubPage(document);
    pane.setFileInfo(record);
    return pane.spokenText();
}

bool ZDrovDocTabStatusPane::updateContent()
{
    if (!m_tab)
        return false;
    ZDrovArdoSubPage *shown = document();
    const QString path = shown ? shown->getDocPath() : QString();
    if (shown)
        attachFilePaneDocument(m_filePane, m_shownDocument, shown);

    QMap<QString, QString> record = cloudStateOf(path);
    bool failed = false;
    const QString status = shown ? shown->unopenedStatus(&failed) : QString();
    if (!record.isEmpty() || !shown) {
        const bool roaming = record.value("isRoaming").toInt() == 1;
        if ((record.value("fileSize").isEmpty() || roaming) && record.value("errorCode").toInt() == FileTooLargeError) {
            measureFileSize(path, record);
        } else {
            record.insert("isCooperated", shown && shown->isCooperated() ? "1" : "0");
            m_filePane->setFileInfo(record);
        }
    } else if (!status.isEmpty()) {
        m_filePane->setUnopenedFile(shown->windowTitle(), status, failed);
    } else if (!path.isEmpty() && !shown->isNewCreate()) {
        m_afterSaveMode = true;
        m_filePane->setLocalFile(shown->windowTitle(), path, true);
    } else {
        m_filePane->setNewFile(shown->windowTitle());
    }
    connect(m_filePane, &ZDrovTabFilePane::contentChanged, this, &ZDrovDocTabStatusPane::onContentChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    return true;
}

/// The record shows once the size is known, if the pane still shows the document then.
void ZDrovDocTabStatusPane::measureFileSize(const QString &path, const QMap<QString, QString> &record)
{
    dozovov::ZAsyncScheduler *scheduler = zcoreApp ? zcoreApp->asyncScheduler() : nullptr;
    if (!scheduler)
        return;
    auto *task = new ZDrovFileSizeCalculateTask(path, record);
    connect(task, &ZDrovFileSizeCalculateTask::sigCalculateFinished, this,
            &ZDrovDocTabStatusPane::onItemFileSizeCalculateFinished);
    scheduler->schedule(task);
}

void ZDrovDocTabStatusPane::onItemFileSizeCalculateFinished(const QString &path, const QMap<QString, QString> &record)
{
    if (m_shownDocument && os::pathKey(m_shownDocument->getDocPath()) == os::pathKey(path))
        m_filePane->setFileInfo(record);
}

void ZDrovDocTabStatusPane::doShow()
{
    watchApplication();
    if (!updateContent())
        return;
    if (m_afterSaveMode && !(QApplication::activeWindow() && QApplication::activeWindow()->isActiveWindow()))
        return;
    if (ZDrovArdoSubPage *shown = document()) {
        if (!ZDrovApplication::findRelativeDrovMainWindow(shown))
            return;
        const QString suffix = QFileInfo(shown->getDocPath()).suffix();
        ZDrovAppInfoCollectMgr *stats = drovApp ? drovApp->getAppInfoCollectMgr() : nullptr;
        if (stats)
            stats->postFileTagShow(suffix);
        QString tag;
        if (m_filePane->updateRecommendLink(&tag) && stats)
            stats->postFileTagTextLinkShow(suffix, tag);
    }
    showAtAnchor();
    if (m_afterSaveMode && isVisible())
        m_afterSaveHideTimer.start(AfterSaveShowMs);
}
