#include "zstartpagesearchbox.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/services/izsearchapphandler.h"
#include "dozovov/services/izsearchfilehandler.h"
#include "dozovov/services/izsearchutilhandler.h"
#include "dozovov/services/zsearchhandlermgr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;
// The start page's scene of the search panel.
constexpr int StartPageScene = 0;
constexpr int MaxFileResults = 8;
constexpr int MaxVisibleRows = 6;

ZSearchHandlerMgr *handlers()
{
    ZCoreApplication *app = ZCoreApplication::instance();
    return app ? app->searchHandlerMgr() : nullptr;
}

} // namespace

ZStartPageSearchBox::ZStartPageSearchBox(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setObjectName("ZStartPage-Search");
    m_edit->setPlaceholderText(tr("Search recent files, apps or an address"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_edit);

    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &ZStartPageSearchBox::updateResults);
}

QListWidget *ZStartPageSearchBox::results()
{
    if (m_results)
        return m_results;
    m_results = new QListWidget(this);
    m_results->setObjectName("ZStartPage-SearchResults");
    m_results->hide();
    layout()->addWidget(m_results);
    connect(m_results, &QListWidget::itemClicked, this, &ZStartPageSearchBox::choose);
    connect(m_results, &QListWidget::itemActivated, this, &ZStartPageSearchBox::choose);
    return m_results;
}

void ZStartPageSearchBox::setRecentFiles(const QStringList &paths)
{
    m_recentFiles = paths;
    if (!m_edit->text().isEmpty())
        updateResults();
}

bool ZStartPageSearchBox::isAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url(trimmed, QUrl::TolerantMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool ZStartPageSearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_results ? m_results->currentItem() : nullptr);
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_results && m_results->count() > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            m_results->setCurrentRow(qBound(0, m_results->currentRow() + step, m_results->count() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZStartPageSearchBox::updateResults()
{
    results()->clear();
    const QString text = m_edit->text().trimmed();
    if (!text.isEmpty()) {
        int files = 0;
        for (const QString &path : qAsConst(m_recentFiles)) {
            const QFileInfo file(path);
            if (files < MaxFileResults && file.fileName().contains(text, Qt::CaseInsensitive)) {
                addResult(FileResult, path, file.fileName());
                ++files;
            }
        }
        appendApps(text);
        if (isAddress(text))
            addResult(AddressResult, text, tr("Open %1").arg(text));
    }
    m_results->setCurrentRow(0);
    // The list is as tall as its rows, up to a few, so that the recent files stay in view.
    const int rows = qMin(m_results->count(), MaxVisibleRows);
    if (rows > 0)
        m_results->setFixedHeight(rows * m_results->sizeHintForRow(0) + 2 * m_results->frameWidth());
    m_results->setVisible(rows > 0);
}

void ZStartPageSearchBox::addResult(ResultKind kind, const QString &value, const QString &label)
{
    auto *item = new QListWidgetItem(label, results());
    item->setData(KindRole, kind);
    item->setData(ValueRole, value);
}

void ZStartPageSearchBox::appendApps(const QString &keyword)
{
    // The catalogue is read on the first search, never at the start; its apps show once it is read.
    ZAppMgr *apps = ZAppMgr::getInstance();
    if (apps && !std::exchange(m_catalogueAsked, true) && !apps->isLoaded()) {
        connect(apps, &ZAppMgr::loadFinished, this, &ZStartPageSearchBox::updateResults);
        apps->init();
    }
    ZSearchHandlerMgr *mgr = handlers();
    IZSearchAppHandler *handler = mgr ? mgr->getAppHandler() : nullptr;
    if (!handler)
        return;
    QVariant result;
    const QJsonArray found =
        QJsonDocument::fromJson(handler->searchApp(keyword, StartPageScene, result).toUtf8()).array();
    for (const QJsonValue &value : found) {
        const QJsonObject app = value.toObject();
        const QString id = app.value("appId").toString();
        if (!id.isEmpty())
            addResult(AppResult, id, app.value("name").toString(id));
    }
}

void ZStartPageSearchBox::choose(const QListWidgetItem *item)
{
    ZSearchHandlerMgr *mgr = handlers();
    if (!item || !mgr)
        return;
    const QString value = item->data(ValueRole).toString();
    switch (item->data(KindRole).toInt()) {
    case FileResult:
        if (IZSearchFileHandler *files = mgr->getFileHandler())
            files->openLocalFile(this, value);
        break;
    case AppResult:
        runApp(value);
        break;
    case AddressResult:
        if (IZSearchUtilHandler *util = mgr->getUtilHandler())
            util->openUrl(this, value);
        break;
    }
}

void ZStartPageSearchBox::runApp(const QString &appId)
{
    ZSearchHandlerMgr *mgr = handlers();
    IZSearchAppHandler *handler = mgr ? mgr->getAppHandler() : nullptr;
    if (!handler)
        return;
    ZAppContext context;
    context.appId = appId;
    context.mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    context.properties = {{"scene", StartPageScene}};
    QVariant result;
    if (!handler->runApp(appId, context, result))
        writeLogWarning(QString("%1 did not start: %2").arg(appId, result.toMap().value("errmsg").toString()),
                        "ZStartPageSearchBox::runApp");
}
