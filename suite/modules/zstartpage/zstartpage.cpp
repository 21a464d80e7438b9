#include "zstartpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/recent/zdrovrecentfileproxy.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovstartpagesubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "util/settings/log.h"
#include "zpagekit/zdocumentcards.h"
#include "zrecentfilelist.h"
#include "zstartpagesearchbox.h"
#include "zstartpageuserinfo.h"

#include <QBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
constexpr char Source[] = "startpage";
ZDrovPluginWidgetFactoryItem<ZStartPage> factoryItem(ZDrovPage::pageStartPage);
} // namespace

ZStartPage::ZStartPage(QWidget *parent)
    : ZColumnPage(parent)
    , m_cards(new ZDocumentCards(Source, this))
    , m_recentFiles(new ZRecentFileList(this))
    , m_search(new ZStartPageSearchBox(this))
{
    QWidget *skin = createSkinButton();
    auto *userInfo = new ZStartPageUserInfo(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(createLabel(tr("Start something new"), "ZColumnPage-Title"), 1);
    titleRow->addWidget(skin);
    titleRow->addWidget(userInfo);
    column()->addLayout(titleRow);
    column()->addWidget(m_cards);
    column()->addSpacing(column()->spacing());
    column()->addWidget(m_search);
    column()->addWidget(createLabel(tr("Recent"), "ZColumnPage-Heading"));
    column()->addWidget(m_recentFiles, 1);
    setFirstFocus(m_search);
    // Tab goes in reading order, row by row, whatever order the controls were made in.
    setTabOrder(skin, userInfo);
    setTabOrder(userInfo, m_cards);
    setTabOrder(m_cards, m_search);
    setTabOrder(m_search, m_recentFiles);

    ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
    connect(recent, &ZDrovRecentFileProxy::sigRecentFileListChanged, this, &ZStartPage::reloadRecentFiles);
    connect(m_recentFiles, &ZRecentFileList::fileChosen, this, &ZStartPage::openRecentFile);
    connect(m_search, &ZStartPageSearchBox::recentFilesWanted, this, &ZStartPage::listRecentFiles);
    // The page is painted first and lists its recent files after: a long list is read meanwhile.
    recent->loadRecentRecords(RecordType::LocalFile);
}

QWidget *ZStartPage::createSkinButton()
{
    auto *button = new ZLiteButton(this);
    button->setText(tr("Skin"));
    button->setIcon(ZDrawHelper::loadIcon("ZStartPage_Skin"));
    connect(button, &ZLiteButton::clicked, this, [this] {
        if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
            window->ShowSkinCenter("index", Source);
    });
    return button;
}

QString ZStartPage::getPageTitle() const
{
    return ZDrovStartPageSubPage::getTitle();
}

ZDrovSubPage *ZStartPage::createSubPage(ZDrovSubPages *list)
{
    return new ZDrovStartPageSubPage(list);
}

void ZStartPage::notify(const QString &text)
{
    const QStringList fields = text.split('&');
    if (fields.first() == "createAndOpenFile") {
        if (!m_cards->createDocument(fields.value(1)))
            writeLogWarning("no application " + fields.value(1), "ZStartPage::notify");
        return;
    }
    // The cloud's file list and file actions belong to a cloud list that this page does not have.
    const QJsonObject command = QJsonDocument::fromJson(text.toUtf8()).object();
    if (command.contains("action"))
        writeLogInfo("no cloud list for the action " + command.value("action").toString(), "ZStartPage::notify");
    else if (fields.first() == "loadCloudFiles")
        writeLogInfo("no cloud list to load", "ZStartPage::notify");
}

void ZStartPage::showEvent(QShowEvent *event)
{
    ZColumnPage::showEvent(event);
    reloadRecentFiles();
}

void ZStartPage::paintEvent(QPaintEvent *event)
{
    ZColumnPage::paintEvent(event);
    // Once this paint is on the screen.
    if (!m_recentFiles->isListed() && !m_listingPosted) {
        m_listingPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_recentFiles->isListed())
                    listRecentFiles();
            },
            Qt::QueuedConnection);
    }
}

void ZStartPage::reloadRecentFiles()
{
    // A hidden page catches up when it is shown, and one that has not been painted yet lists them after its paint.
    if (isVisible() && m_recentFiles->isListed())
        listRecentFiles();
}

void ZStartPage::listRecentFiles()
{
    ZDrovRecentFileProxy *recent = drovApp->recentFileProxy();
    const QStringList files = recent->getRecentLocalFiles();
    // The records say by which name and id a cloud document's copy goes; they are read only when one is listed.
    QHash<QString, RecordInfo> cloudCopies;
    if (std::any_of(files.cbegin(), files.cend(), dozovov::checkIsCloudFile)) {
        for (const RecordInfo &record : recent->recentRecords(RecordType::LocalFile, files.size(), false)) {
            if (!record.fileId.isEmpty())
                cloudCopies.insert(record.filePath, record);
        }
    }
    RecordInfoList rows;
    for (const QString &path : files) {
        RecordInfo row = cloudCopies.value(path);
        row.filePath = path;
        rows << row;
    }
    m_recentFiles->setFiles(rows);
    m_search->setRecentFiles(rows);
}

void ZStartPage::openRecentFile(const RecordInfo &record)
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window)
        return;
    // A cloud document opens as the cloud file, which is fetched again, rather than as the copy that the cache holds.
    if (!record.fileId.isEmpty() && drovApp->cloudFilesMgr()) {
        drovApp->cloudFilesMgr()->openListedCloudFile(record.fileId, record.displayName, record.appName, Source,
                                                      window);
        return;
    }
    window->notifyOpenFiles({record.filePath}, ActivateLast, nullptr, {{notify_cmd_soucre, Source}}, true,
                            ZDrovStartup::OpenMode::None);
}
