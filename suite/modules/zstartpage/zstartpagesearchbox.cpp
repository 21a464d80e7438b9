#include "zstartpagesearchbox.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/services/izsearchapphandler.h"
#include "dozovov/services/izsearchfilehandler.h"
#include "dozovov/services/izsearchutilhandler.h"
#include "dozovov/services/zsearchhandlermgr.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;
// A recent file's place among the records.
constexpr int RecordRole = Qt::UserRole + 2;
// The source under which the search's file handler opens a cloud file too.
constexpr char CloudFileSource[] = "startpagesearch";
// The start page's scene of the search panel.
constexpr int StartPageScene = 0;
constexpr int MaxFileResults = 8;
constexpr int MaxVisibleRows = 6;
constexpr char RowClass[] = "ZStartPageSearch-Row";
constexpr char KindClass[] = "ZStartPageSearch-Kind";
constexpr int RowHeight = 36;
constexpr int IconSide = 16;
constexpr int Gap = 10;

QIcon resultIcon(int kind, const QString &value)
{
    switch (kind) {
    case ZStartPageSearchBox::FileResult:
        return ZDrawHelper::loadFileIconBySuffix(QFileInfo(value).suffix());
    case ZStartPageSearchBox::AppResult:
        return ZDrawHelper::loadIcon("ZStartPageSearch_App");
    default:
        return ZDrawHelper::loadIcon("ZStartPageSearch_Address");
    }
}

QString kindText(int kind)
{
    switch (kind) {
    case ZStartPageSearchBox::FileResult:
        return ZStartPageSearchBox::tr("Recent file");
    case ZStartPageSearchBox::AppResult:
        return ZStartPageSearchBox::tr("App");
    default:
        return ZStartPageSearchBox::tr("Web page");
    }
}

/// A result: its icon and name, and at the right what kind of thing it is. The current row, which Enter opens, is
/// marked, and ringed while the search has the keyboard.
class ResultDelegate : public QStyledItemDelegate
{
public:
    ResultDelegate(const QWidget *keyboardOwner, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_keyboardOwner(keyboardOwner)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {0, ZLiteStyle::scaled(RowHeight)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &item, const QModelIndex &index) const override
    {
        QStyleOption option;
        option.rect = item.rect;
        option.palette = item.palette;
        option.direction = item.direction;
        option.state = QStyle::State_Enabled;
        const bool current = item.state & QStyle::State_Selected;
        option.state.setFlag(QStyle::State_MouseOver, current);
        option.state.setFlag(QStyle::State_HasFocus, current && m_keyboardOwner->hasFocus());
        const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(RowClass, "radius"));
        ZDrawHelper::drawBackGround(painter, option.rect, RowClass, &option);
        ZDrawHelper::drawFocusBorder(painter, option.rect, RowClass, &option, ZDrawHelper::RoundAll, radius);

        const int gap = ZLiteStyle::scaled(Gap);
        const int side = ZLiteStyle::scaled(IconSide);
        const int kind = index.data(KindRole).toInt();
        QRect rest = option.rect.adjusted(gap, 0, -gap, 0);
        resultIcon(kind, index.data(ValueRole).toString())
            .paint(painter, QRect(rest.left(), rest.center().y() - side / 2 + 1, side, side));
        rest.setLeft(rest.left() + side + gap);
        const QString kindLabel = kindText(kind);
        const QFont kindFont = ZDrawHelper::getFontFromTheme(KindClass, ZDrawHelper::Prop_Text);
        const int kindWidth = QFontMetrics(kindFont).horizontalAdvance(kindLabel);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        ZDrawHelper::drawText(painter, rest.adjusted(0, 0, -kindWidth - gap, 0), index.data().toString(),
                              flags | Qt::AlignLeft, ZDrawHelper::getFontFromTheme(RowClass, ZDrawHelper::Prop_Text),
                              RowClass, &option, Qt::ElideMiddle);
        ZDrawHelper::drawText(painter, rest, kindLabel, flags | Qt::AlignRight, kindFont, KindClass, &option);
    }

private:
    const QWidget *const m_keyboardOwner;
};

/// The results, whose current row follows the arrow keys in the box while the box keeps the keyboard. A screen reader
/// hears of a row as the arrow keys reach it, not as each key typed puts the mark back on the first row.
class ResultList : public QListWidget
{
public:
    using QListWidget::QListWidget;

    void setCurrentRowSpoken(int row)
    {
        m_spoken = true;
        setCurrentRow(row);
        m_spoken = false;
    }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        // The list's own handling tells assistive clients that its row has the focus, which it never has.
        if (m_spoken)
            QListWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }

private:
    bool m_spoken = false;
};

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
    dozovov::setSpokenName(m_edit, tr("Search"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_edit);

    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &ZStartPageSearchBox::updateResults);
}

QListWidget *ZStartPageSearchBox::results()
{
    if (m_results)
        return m_results;
    m_results = new ResultList(this);
    m_results->setObjectName("ZStartPage-SearchResults");
    m_results->setItemDelegate(new ResultDelegate(m_edit, m_results));
    // The keyboard stays in the box, from which the arrow keys move through the results.
    m_results->setFocusPolicy(Qt::NoFocus);
    m_results->setFrameShape(QFrame::NoFrame);
    m_results->setUniformItemSizes(true);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setMouseTracking(true);
    m_results->viewport()->setAutoFillBackground(false);
    m_results->hide();
    layout()->addWidget(m_results);
    connect(m_results, &QListWidget::itemClicked, this, &ZStartPageSearchBox::choose);
    connect(m_results, &QListWidget::itemActivated, this, &ZStartPageSearchBox::choose);
    // The pointer moves the mark, so that one row is marked and Enter opens the one under it.
    connect(m_results, &QListWidget::itemEntered, m_results,
            [this](QListWidgetItem *item) { m_results->setCurrentItem(item); });
    return m_results;
}

void ZStartPageSearchBox::setRecentFiles(const RecordInfoList &records)
{
    m_recentFiles = records;
    m_recentFilesGiven = true;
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
    // The ring of the current row shows whether the keys go to the results.
    if (watched == m_edit && m_results && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_results->viewport()->update();
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_results ? m_results->currentItem() : nullptr);
            return true;
        }
        // The first Escape takes the text and with it the results; the box keeps the keyboard.
        if (key == Qt::Key_Escape && !m_edit->text().isEmpty()) {
            m_edit->clear();
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_results && m_results->count() > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            static_cast<ResultList *>(m_results)->setCurrentRowSpoken(
                qBound(0, m_results->currentRow() + step, m_results->count() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZStartPageSearchBox::updateResults()
{
    const QString text = m_edit->text().trimmed();
    // A search typed before the page has listed its recent files looks through them too; once given, they have been
    // searched.
    if (!text.isEmpty() && !m_recentFilesGiven) {
        emit recentFilesWanted();
        if (m_recentFilesGiven)
            return;
    }
    results()->clear();
    if (!text.isEmpty()) {
        int files = 0;
        for (int index = 0; index < m_recentFiles.size() && files < MaxFileResults; ++index) {
            const RecordInfo &record = m_recentFiles.at(index);
            const bool inCloud = !record.fileId.isEmpty() && !record.displayName.isEmpty();
            const QString name = inCloud ? record.displayName : QFileInfo(record.filePath).fileName();
            if (name.contains(text, Qt::CaseInsensitive)) {
                addResult(FileResult, record.filePath, name);
                results()->item(results()->count() - 1)->setData(RecordRole, index);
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
    bool opened = false;
    switch (item->data(KindRole).toInt()) {
    case FileResult:
        // A cloud document's copy opens as the cloud file, fetched again.
        if (const RecordInfo record = m_recentFiles.value(item->data(RecordRole).toInt());
            record.filePath == value && !record.fileId.isEmpty() && drovApp->cloudFilesMgr()) {
            drovApp->cloudFilesMgr()->openListedCloudFile(record.fileId, record.displayName, record.appName,
                                                          CloudFileSource,
                                                          ZDrovApplication::findRelativeDrovMainWindow(this));
            opened = true;
            break;
        }
        // The handler gives no answer; it acts on every file that is still there.
        if (IZSearchFileHandler *files = mgr->getFileHandler(); files && QFileInfo::exists(value)) {
            files->openLocalFile(this, value);
            opened = true;
        }
        break;
    case AppResult:
        opened = runApp(value);
        break;
    case AddressResult:
        if (IZSearchUtilHandler *util = mgr->getUtilHandler())
            opened = util->openUrl(this, value);
        break;
    }
    // A search that opened what it found is done: the box is empty for the next one. One that opened nothing keeps
    // its text, so that the user can mend it.
    if (opened)
        m_edit->clear();
}

bool ZStartPageSearchBox::runApp(const QString &appId)
{
    ZSearchHandlerMgr *mgr = handlers();
    IZSearchAppHandler *handler = mgr ? mgr->getAppHandler() : nullptr;
    if (!handler)
        return false;
    ZAppContext context;
    context.appId = appId;
    context.mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    context.properties = {{"scene", StartPageScene}};
    QVariant result;
    if (handler->runApp(appId, context, result))
        return true;
    writeLogWarning(QString("%1 did not start: %2").arg(appId, result.toMap().value("errmsg").toString()),
                    "ZStartPageSearchBox::runApp");
    return false;
}
