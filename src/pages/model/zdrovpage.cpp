#include "zdrovpage.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/close/zdrovdocloseloghelper.h"
#include "pages/close/zdrovdoclosescopeobj.h"
#include "plugins/security/integrationantiscreenshot.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovstartpageproxysubpage.h"
#include "zdrovsubpages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QPainter>

namespace {

constexpr int GlassAlpha = 210;
// What shows where a page's content has not drawn yet, in the skin's colour.
constexpr char ThemeClass[] = "ZDrovPage";

void refreshScreenshotProtection()
{
    QCoreApplication::postEvent(IntegrationAntiScreenshot::instance(),
                                new ZCommonEvent(IntegrationAntiScreenshot::RefreshEvent));
}

bool hasOnlyStartPage(const ZDrovCentralArea *area)
{
    const ZDrovSubPage *first = area->subPages()->subPageAt(0);
    return area->subPages()->count() == 1 && first && first->pageType() == ZDrovPage::pageStartPage;
}

} // namespace

ZDrovPage::ZDrovPage(QWidget *parent)
    : ZDrovPluginWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(ZLiteUi::Prop_TabHostFlag, true);
}

ZDrovPage::~ZDrovPage() = default;

void ZDrovPage::init(const QVariantMap &)
{
    m_subPages = new ZDrovSubPages(this, this);
}

ZDrovCentralArea *ZDrovPage::centralArea() const
{
    return qobject_cast<ZDrovCentralArea *>(parent());
}

ZDrovSubPages *ZDrovPage::subPages() const
{
    return m_subPages;
}

ZDrovSubPage *ZDrovPage::initialSubPage() const
{
    return m_subPages ? m_subPages->subPageAt(0) : nullptr;
}

ZDrovSubPage *ZDrovPage::createSubPage(ZDrovSubPages *list)
{
    return new ZDrovSubPage(list);
}

int ZDrovPage::getCurrentCentralAreaSubPageIndex() const
{
    ZDrovSubPage *current = m_subPages ? m_subPages->currentSubPage() : nullptr;
    return current && centralArea() ? centralArea()->subPages()->subPageList().indexOf(current) : -1;
}

bool ZDrovPage::isInSubPages(ZDrovSubPage *subPage) const
{
    return subPage && m_subPages && m_subPages->hasSubPage(subPage);
}

bool ZDrovPage::newDocument(const QString &, const QList<QVariant> &, ProxyStrategy strategy, ZDrovSubPage *relative,
                            const QVariantMap &extra)
{
    if (!m_subPages)
        return false;
    if (m_subPages->count() > 0)
        return true;

    ZDrovSubPage *subPage = createSubPage(m_subPages);
    if (extra.contains(notify_cmd_soucre))
        subPage->setProperty(notify_cmd_soucre, extra.value(notify_cmd_soucre));
    subPage->setWindowTitle(getPageTitle());
    if (metaObject()->indexOfSlot("onTabCheckChanged(bool)") >= 0) {
        dozovov::connectByName(subPage, SIGNAL(tabCheckChanged(bool)), this, SLOT(onTabCheckChanged(bool)),
                               Qt::QueuedConnection);
    }

    m_subPages->addSubPage(subPage);
    if (ZDrovCentralArea *area = centralArea())
        area->subPages()->addSubPage(subPage, strategy, relative);
    if (strategy != ActivateNone)
        subPage->activate();

    m_showLoadingWidget = _shouldShowLoadingWidget();
    if (m_showLoadingWidget)
        m_blurSupport = gaussianblur::createFakeGaussianBlurSupport(this);
    return true;
}

bool ZDrovPage::_shouldShowLoadingWidget() const
{
    const QString fileName = property("fileName").toString();
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot >= 1 ? fileName.mid(dot + 1) : QString();
    if (suffix.isEmpty())
        return false;
    for (const auto type :
         {ZFileFilter::Writer, ZFileFilter::Presentation, ZFileFilter::Spreadsheet, ZFileFilter::Pdf}) {
        if (ZFileFilter::instance()->isSupportExt(type, suffix))
            return true;
    }
    return QStringList{"otl", "motl", "zsheet", "dbt"}.contains(suffix, Qt::CaseInsensitive);
}

bool ZDrovPage::newOfficialDocument(const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &)
{
    drovApp->NewOfficialDocument();
    return true;
}

bool ZDrovPage::openFiles(const QStringList &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                          const QVariantMap &, bool)
{
    return true;
}

bool ZDrovPage::openCloudFile(const QMap<QString, QString> &, ProxyStrategy, ZDrovSubPage *, const QVariantMap &)
{
    return true;
}

bool ZDrovPage::openPlexaTemp(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                              const QVariantMap &)
{
    return true;
}

bool ZDrovPage::ExportPdfFile(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                              const QVariantMap &, bool)
{
    return true;
}

bool ZDrovPage::recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                             ZDrovSubPage *relative)
{
    bool created = false;
    for (const ZDrovWorkAreaRecoverItem &item : items) {
        created = newDocument({}, {}, strategy, relative, item.type == pageNewDocs ? item.extraData : QVariantMap());
        if (created)
            restoreSubPage(item);
    }
    return created;
}

void ZDrovPage::restoreSubPage(const ZDrovWorkAreaRecoverItem &item)
{
    ZDrovSubPage *subPage = m_subPages ? m_subPages->subPageAt(m_subPages->count() - 1) : nullptr;
    if (!subPage)
        return;
    subPage->setRelativeWorkAreaId(item.relativeWorkAreaId());
    subPage->setWorkAreaItemId(item.tagId);
    subPage->setWindowTitle(item.name);
    writeLogInfo(QString("recoverFiles _item:%1 workAreaItemId:%2").arg(item.name, item.tagId),
                 "ZDrovPage::recoverFiles");
    if (ZDrovTab *tab = subPage->getTab())
        tab->setLock(item.locked);
}

bool ZDrovPage::handleMsg(const QString &method, const QString &argument)
{
    return dozovov::callByName(this, method.toUtf8().constData(), Q_ARG(QString, argument));
}

void ZDrovPage::pageActivated(uint, long, bool)
{
    notifyFocusIn();
    ZDrovSubPage *current = m_subPages ? m_subPages->currentSubPage() : nullptr;
    if (current && centralArea() && current != centralArea()->subPages()->currentSubPage())
        current->activate();
}

// The page holds the keys while it has no control to give them to, as a document's page does until its window shows: a
// screen reader names it as its current tab reads.
void ZDrovPage::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const ZDrovSubPage *current = m_subPages ? m_subPages->currentSubPage() : nullptr;
    const ZDrovTab *tab = current ? current->getTab() : nullptr;
    dozovov::setSpokenName(this, tab ? tab->accessibleName() : getPageTitle());
}

// A page that is hidden while a control of its own has the keys, as the tab bar shows another, would have the toolkit
// hand them on to the next control of the window, such as a tab's close button in the header: a screen reader would
// name it, and a space typed meanwhile would press it. The keys wait with the window for the page that comes.
bool ZDrovPage::focusNextPrevChild(bool next)
{
    if (QWidget *focused = QApplication::focusWidget(); !isVisible() && focused && isAncestorOf(focused)) {
        dozovov::clearFocusSilently(focused);
        return true;
    }
    return ZDrovPluginWidget::focusNextPrevChild(next);
}

// A control of the page that has the keyboard keeps it. Taking it away and handing it back, as a page that passes the
// focus on to its last control does, would still tell the control that it lost the focus: a button that the user is
// pressing, as the window manager gives the window the keyboard for that click, lets go and never clicks.
void ZDrovPage::notifyFocusIn()
{
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void ZDrovPage::setLoading(bool loading)
{
    ZxLoggerLite::writeInfo("ZDrovPage", QString("setLoading isLoading:%1").arg(loading));
    if (std::exchange(m_loading, loading) != loading)
        emit loadingChanged(loading);
}

void ZDrovPage::moveTo(ZDrovMainWindow *target, int index)
{
    ZDrovMainWindow *source = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!source || !target || source == target)
        return;
    ZDrovCentralArea *from = source->centralArea();
    ZDrovCentralArea *to = target->centralArea();

    // Losing the current tab activates the start tab, which should not build its page for a window that may close.
    const QPointer<ZDrovProxySubPage> placeholder = from->startPageProxySubPage();
    if (placeholder)
        placeholder->setEnablePolish(false);

    from->removePage(this);
    const auto moving = m_subPages ? m_subPages->subPageList() : QList<QPointer<ZDrovSubPage>>();
    for (ZDrovSubPage *subPage : moving)
        from->subPages()->removeSubPage(subPage);
    to->addPage(this);
    for (ZDrovSubPage *subPage : moving) {
        if (subPage)
            to->subPages()->insertSubPage(index, subPage);
    }

    if (placeholder)
        placeholder->setEnablePolish(true);
    refreshScreenshotProtection();

    if (!property("isBlockAutoCloseMainWindow").toBool() && (from->pageCount() == 0 || hasOnlyStartPage(from)))
        source->close();
}

bool ZDrovPage::event(QEvent *event)
{
    using namespace ZDrovDoCloseLogHelper;
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        beforeCloseEvent(this, event);
    } else if (type == QueryCloseEvent) {
        beforeQueryCloseEvent(this, event);
        queryCloseEvent(event);
        afterQueryCloseEvent(this, event);
    } else if (type == DoCloseEvent) {
        beforeDoCloseEvent(this, event);
        doCloseEvent(event);
        afterDoCloseEvent(this, event);
    } else if ((type == QEvent::Move || type == QEvent::Resize) && internalWinId()) {
        // The toolkit believes the X server's late report of where a page lay while it changed windows.
        QLayout *stack = centralArea() == parentWidget() && parentWidget() ? parentWidget()->layout() : nullptr;
        if (stack && geometry() != stack->contentsRect())
            stack->invalidate();
    }
    return ZDrovPluginWidget::event(event);
}

void ZDrovPage::closeEvent(QCloseEvent *event)
{
    if (ZDrovDoCloseScopeObj::query(this)) {
        ZDrovPluginWidget::closeEvent(event);
        return;
    }
    (new ZDrovCloseHandler(this, true))->run();
    event->ignore();
}

void ZDrovPage::doClose()
{
    const ZDrovDoCloseScopeObj finalClose(this);
    if (drovApp->isDrovShelllessMode()) {
        // The chain ends inside the close request here, and close() does not nest.
        QCloseEvent event;
        QCoreApplication::sendEvent(this, &event);
        if (event.isAccepted())
            deleteLater();
    } else {
        close();
    }

    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
        window->CloseJsapiPage(this);
    if (m_subPages)
        m_subPages->removeAllSubPage();
    if (ZDrovCentralArea *area = centralArea())
        area->removePage(this);
    refreshScreenshotProtection();
}

void ZDrovPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_showLoadingWidget && m_blurSupport && m_blurSupport->paint(&painter, rect()))
        return;
    QColor background = ZDrawHelper::getColorFromTheme(ThemeClass, ZDrawHelper::Prop_Background, Qt::white);
    if (drovApp->aero() && drovApp->aero()->isEnableTranslucentBlur()) {
        background.setAlpha(GlassAlpha);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationAtop);
    }
    painter.fillRect(rect(), background);
}
