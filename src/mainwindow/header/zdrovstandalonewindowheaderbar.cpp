/*
 * Keeps a standalone window's header in step with its current page. Attaching a page connects its
 * title and loading signals and creates a delegate for its icon. These signals, a change in a
 * document's cloud state and a retry timer lead to updateHeaderBarUi(), which sets the icon, title
 * and buttons here and passes the icon and title on to the window. The title of a document comes
 * from an info pane that may not know the folder yet, which is what the timer is for. The bar's
 * own surface answers hit tests as a caption.
 */
#include "zdrovstandalonewindowheaderbar.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zapplicationevents.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "style/skin/zdrovskin.h"
#include "tabs/panes/zdrovdocstandaloneinfopane.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "zdrovstandalonemoremenu.h"
#include "zdrovstandalonewindowlayout.h"
#include "zrt/zcmc.h"
#include "zstandalonelabel.h"
#include "zwindowtitlestandalonewindowbuttongroup.h"

#include <QPainter>

namespace {

using Header = ZDrovStandaloneWindowHeaderbar;
using Page = ZDrovPluginWidget;

constexpr char ClassName[] = "ZDrovStandaloneWindowHeaderbar";
constexpr QSize SmallestWindow(300, 60);
constexpr int DelayActiveMs = 800;
constexpr int TitleRetryMs = 2000;
/// From the more button's bottom-left corner; it makes up for the menu's shadow.
constexpr QPoint MoreMenuOffset(-6, -14);

// Null for a page that isn't a browser page, and for a null page as well, as qobject_cast accepts
// null.
ZDrovBrowserWidgetBase *browserOf(ZDrovSubPage *subPage)
{
    const auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage);
    return webPage ? webPage->getBrowser() : nullptr;
}

} // namespace

ZDrovStandaloneWindowHeaderbar::ZDrovStandaloneWindowHeaderbar(QWidget *parent, ZDrovCentralArea *centralArea)
    : ZDrovHeaderBarBase(parent, centralArea, StandaloneHeaderBar)
    , m_buttons(new ZWindowTitleStandAloneWindowButtonGroup(this))
    , m_iconLabel(new ZStandaloneLabel(this))
    , m_titleLabel(new ZStandaloneLabel(this))
    , m_blurSupport(gaussianblur::createFakeGaussianBlurSupport(this))
{
    ZxLoggerLite::writeInfo(ClassName, ClassName);
    ZPerfScope perf("ZDrovStandaloneWindowHeaderbar::ZDrovStandaloneWindowHeaderbar");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setRightCorner(m_buttons);
    connectButtons();

    // The title comes from a file name or a web page.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setElideMode(Qt::ElideRight);
    m_titleLabel->setFont(ZDrawHelper::getFontFromTheme(ClassName, ZDrawHelper::Prop_Text));
    m_titleLabel->setProperty(ZDrawHelper::ObjectThemeClassName, "ZDrovStandaloneWindowHeaderbar_textContent");
    // Takes the title's colours from the theme once now; later the skin's signal calls the same
    // slot.
    onSkinChanged();
    // No pointer is kept: the layout belongs to this widget, and updateHeaderBarUi() reaches it
    // through layout().
    new ZDrovStandAloneWindowLayout(this, m_buttons, m_iconLabel, m_titleLabel);

    // Starting a running timer begins its wait anew, so several updates within the two seconds
    // lead to one retry.
    m_titleRetry.setSingleShot(true);
    m_titleRetry.setInterval(TitleRetryMs);
    connect(&m_titleRetry, &QTimer::timeout, this, &Header::onAgainUpdateHeaderBarUi);

    if (const ZDrovCentralSubPages *subPages = centralArea ? centralArea->subPages() : nullptr) {
        connect(subPages, &ZDrovCentralSubPages::subPageAdded, this, &Header::on_subPages_subPageAdded);
        connect(subPages, &ZDrovCentralSubPages::subPageInserted, this, &Header::on_subPages_subPageInserted);
        connect(subPages, &ZDrovSubPages::subPageRemoved, this, &Header::on_subPages_subPageRemoved);
    }
    if (ZDrovMainWindow *window = mainWindow())
        window->setMinimumSize(ZLiteStyle::dpiScaledSize(SmallestWindow));
    // A new window is never on top, whatever the one that it comes from is.
    changeTopHintBtnTips(false);

    if (const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr)
        connect(states, &ZDrovCloudFilesStatusMgr::itemDataChanged, this, &Header::onItemDataChanged);
    if (const ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &Header::onSkinChanged);
}

ZDrovStandaloneWindowHeaderbar::~ZDrovStandaloneWindowHeaderbar() = default;

void ZDrovStandaloneWindowHeaderbar::connectButtons()
{
    using Group = ZDrovWindowTitleButtonGroup;
    connect(m_buttons, &Group::minBtnClicked, this, &Header::minBtnClicked);
    connect(m_buttons, &Group::restoreMaxBtnClicked, this, &Header::restoreMaxBtnClicked);
    connect(m_buttons, &Group::closeBtnClicked, this, &Header::closeBtnClicked);
    connect(m_buttons, &Group::topBtnClicked, this, &Header::topBtnClicked);
    connect(m_buttons, &Group::mergeBtnClicked, this, &Header::mergeBtnClicked);
    // This click and the next one are handled by slots further down.
    connect(m_buttons, &Group::moreMenuBtnClicked, this, &Header::onMoreMenuBtnClicked);
    connect(m_buttons, &Group::refreshBtnClicked, this, &Header::onRefreshBtnClicked);
}

ZDrovMainWindow *ZDrovStandaloneWindowHeaderbar::mainWindow() const
{
    return ZDrovApplication::findRelativeDrovMainWindow(this);
}

ZDrovSubPage *ZDrovStandaloneWindowHeaderbar::currentSubPage() const
{
    return getDrovCentralArea() ? getDrovCentralArea()->subPages()->currentSubPage() : nullptr;
}

ZDrovArdoSubPage *ZDrovStandaloneWindowHeaderbar::getArdoSubPage() const
{
    return qobject_cast<ZDrovArdoSubPage *>(currentSubPage());
}

// The content

void ZDrovStandaloneWindowHeaderbar::reAttachSubPage(ZDrovSubPage *subPage)
{
    // The unique connection keeps a page that is attached again from updating the header twice for
    // one title change. The page must not be null.
    connect(subPage, &ZDrovSubPage::windowTitleChanged, this, &Header::updateFromCurrentSubPage, Qt::UniqueConnection);
    if (const ZDrovBrowserWidgetBase *browser = browserOf(subPage)) {
        // A failed load leaves the title and the icon as they were.
        connect(browser, &ZDrovBrowserWidgetBase::loadFinished, this, [this](bool ok) {
            if (ok)
                updateFromCurrentSubPage();
        });
    }
    // The old delegate goes first, and its connections with it. The new one must be in place
    // before updateHeaderBarUi(), because iconOf() asks it for the icon.
    delete m_delegate;
    setDelegate(subPage->createTabDelegate(this));
    updateHeaderBarUi(subPage);
}

void ZDrovStandaloneWindowHeaderbar::setDelegate(ZDrovTabDelegate *delegate)
{
    m_delegate = delegate;
    // A page may have no delegate; iconOf() then goes on to the icon of the page's type.
    if (!delegate)
        return;
    connect(delegate, &ZDrovTabDelegate::iconChanged, this, &Header::onDelegateIconChanged);
    connect(delegate, &ZDrovTabDelegate::updated, this, qOverload<>(&QWidget::update));
}

void ZDrovStandaloneWindowHeaderbar::updateFromCurrentSubPage()
{
    updateHeaderBarUi(currentSubPage());
}

void ZDrovStandaloneWindowHeaderbar::updateHeaderBarUi(ZDrovSubPage *subPage)
{
    // Callers pass what they find, so null is expected here and leaves the header as it is.
    if (!subPage)
        return;
    const QIcon icon = iconOf(subPage);
    const QString title = titleOf(subPage);
    showIcon(icon);
    m_titleLabel->setText(title);
    updateButtons(subPage);

    // A new title and other visible buttons change the widths that the layout has to share out.
    layout()->invalidate();
    updateGeometry();
    if (ZDrovMainWindow *window = mainWindow()) {
        window->setWindowIcon(icon);
        window->setWindowTitle(title);
    }
    update();
}

QIcon ZDrovStandaloneWindowHeaderbar::iconOf(ZDrovSubPage *subPage) const
{
    // The first source that has an icon wins: the website's own, then the delegate's, then the
    // theme's icon for the page type. If the theme has none either, the result is an empty icon.
    if (const ZDrovBrowserWidgetBase *browser = browserOf(subPage); browser && !browser->favicons().isEmpty())
        return browser->favicons().first();
    if (const QIcon icon = m_delegate ? m_delegate->getIcon(subPage->windowTitle()) : QIcon(); !icon.isNull())
        return icon;
    const QString name = "Tab_" + ZDrovPage::pageTypeToAppName(subPage->pageType());
    return ZDrawHelper::hasIcon(name) ? ZDrawHelper::loadIcon(ZDrawHelper::completeIconName(name)) : QIcon();
}

QString ZDrovStandaloneWindowHeaderbar::titleOf(ZDrovSubPage *subPage)
{
    // Only a document page needs the info pane; the others are titled by their window title. The
    // pane is created at the first document and kept, and where none can be created the window
    // title serves again.
    if (!qobject_cast<ZDrovArdoSubPage *>(subPage))
        return subPage->windowTitle();
    if (!m_infoPane)
        m_infoPane = ZDrovDocStandaloneInfoPane::create(this);
    if (!m_infoPane)
        return subPage->windowTitle();

    QString fileName;
    QString path;
    const bool inFolder = m_infoPane->setSubPage(this, fileName, path);
    // The timer calls updateHeaderBarUi(), which comes back here, so the question is repeated
    // every two seconds while the document stays current and its folder is unknown.
    if (!inFolder)
        m_titleRetry.start();
    // A document in no folder, not saved yet or never opened, goes by its name.
    if (!inFolder && !fileName.isEmpty())
        return fileName;
    // A file a.txt in the folder Docs is shown as a.txt(Docs).
    return fileName + '(' + path + ')';
}

void ZDrovStandaloneWindowHeaderbar::showIcon(const QIcon &icon)
{
    m_iconLabel->setPixmap(icon.pixmap(ZLiteStyle::scaled(ZDrovStandAloneWindowLayout::IconSize)));
}

void ZDrovStandaloneWindowHeaderbar::onDelegateIconChanged()
{
    // Changes the label alone; the window's icon is set in updateHeaderBarUi(). The empty title
    // stands for no particular page title.
    showIcon(m_delegate->getIcon({}));
}

void ZDrovStandaloneWindowHeaderbar::onItemDataChanged(const QString &pathKey)
{
    // The signal may concern a file other than the one shown here, so the paths are compared, both
    // in the form that os::pathKey() gives.
    if (ZDrovArdoSubPage *document = getArdoSubPage(); document && os::pathKey(document->getDocPath()) == pathKey)
        updateHeaderBarUi(document);
}

void ZDrovStandaloneWindowHeaderbar::onAgainUpdateHeaderBarUi()
{
    // If the current page is no longer a document this passes null, nothing happens, and the
    // series of retries ends.
    updateHeaderBarUi(getArdoSubPage());
}

void ZDrovStandaloneWindowHeaderbar::onSkinChanged()
{
    ZDrawHelper::setWidgetPaletteFromTheme(m_titleLabel);
}

void ZDrovStandaloneWindowHeaderbar::delayActive()
{
    // With this header as the context, the call is dropped if the header is destroyed before the
    // delay is over.
    QTimer::singleShot(DelayActiveMs, this, &Header::onDelayActive);
}

void ZDrovStandaloneWindowHeaderbar::onDelayActive()
{
    ZxLoggerLite::writeInfo(ClassName, "onDelayActive");
    if (ZDrovMainWindow *window = mainWindow())
        window->showToFront(true, true, false);
}

// The buttons

bool ZDrovStandaloneWindowHeaderbar::isShowInfo(WidgetType type)
{
    // The page type alone isn't enough: the feature must be supported too.
    return (type == Page::pageArdo || type == Page::pageCalq || type == Page::pageSlyd || type == Page::pageMarrel)
           && zrt::zcmc::support("StandaloneWindowInfo");
}

bool ZDrovStandaloneWindowHeaderbar::isShowMoreMenu(WidgetType type)
{
    return type == Page::pageWebApp;
}

bool ZDrovStandaloneWindowHeaderbar::isShowRefresh(WidgetType type)
{
    static const QList<WidgetType> webPages{
        Page::pageCloudDocs, Page::pageNewDocs,        Page::pageOption,         Page::pagePlexa,
        Page::pageArdoNote,  Page::pageProcesson_Flow, Page::pageProcesson_Mind, Page::pageProcesson,
        Page::pageWebApp,    Page::pageInfoCenter,     Page::pageAppCooperation, Page::pageAppCooperation_Web2Api};
    return webPages.contains(type);
}

void ZDrovStandaloneWindowHeaderbar::updateButtons(ZDrovSubPage *subPage)
{
    const WidgetType type = subPage->pageType();
    // Visibility is settled before the reporting below, which relies on it.
    m_buttons->refreshButton()->setVisible(isShowRefresh(type));
    m_buttons->moreButton()->setVisible(isShowMoreMenu(type));
    m_buttons->infoButton()->setVisible(isShowInfo(type));

    const std::pair<const QWidget *, const char *> reported[]{
        {m_buttons, "pin_button"}, {m_buttons->refreshButton(), "refresh"}, {m_buttons->infoButton(), "properties"}};
    for (const auto &[widget, name] : reported) {
        // isVisible() is false under a hidden parent, so buttons set visible in a window that
        // isn't on screen yet are not reported. The whole group stands for the pin button.
        if (widget->isVisible())
            postCollectPopupButtonShow(makePostCollectInfo(name, subPage));
    }
}

bool ZDrovStandaloneWindowHeaderbar::getInfoGlobalPoint(QPoint &point) const
{
    // The button's top-left corner on the screen. It is filled in even while the button is hidden,
    // and the result is true in either case.
    point = m_buttons->infoButton()->mapToGlobal(QPoint());
    return true;
}

void ZDrovStandaloneWindowHeaderbar::changeTopHintBtnTips(bool top)
{
    // Records the state and switches the button's look; the window's own stacking isn't touched
    // here.
    m_pinned = top;
    if (top)
        m_buttons->topButton()->setTopOn();
    else
        m_buttons->topButton()->setTopOff();
}

void ZDrovStandaloneWindowHeaderbar::openPreviewControlEnableWidget(bool enable) const
{
    m_buttons->setStandaloneButtonsEnabled(enable);
}

void ZDrovStandaloneWindowHeaderbar::onRefreshBtnClicked()
{
    ZDrovSubPage *subPage = currentSubPage();
    // A browser page reloads itself, and the info center is told through its page. For other pages
    // nothing is refreshed, yet the click is still counted.
    if (ZDrovBrowserWidgetBase *browser = browserOf(subPage))
        browser->reload();
    else if (subPage && subPage->page() && subPage->pageType() == Page::pageInfoCenter)
        subPage->page()->notify("refresh=1");
    postCollectClick("refresh");
}

void ZDrovStandaloneWindowHeaderbar::onMoreMenuBtnClicked()
{
    const auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(currentSubPage());
    if (!webPage)
        return;
    // exec() below runs an event loop of its own, in which the window can close and take this
    // header, the button and the menu along. The guarded pointer turns null then, which is the
    // sign to touch nothing more.
    const QPointer<ZDrovStandaloneMoreMenu> menu = new ZDrovStandaloneMoreMenu(this, webPage->webAppTitle());
    menu->loadDefaults();

    QAbstractButton *button = m_buttons->moreButton();
    // Stays pressed for as long as the menu is open, since exec() returns only after it closes. At
    // a scale of 1 and with a button 30 high, the menu starts 6 to the left of the button and 30 -
    // 14 = 16 below its top.
    button->setDown(true);
    // Above the button where there is no room below it, rather than over it.
    menu->exec(button->mapToGlobal(QPoint(0, button->height())) + ZLiteStyle::dpiScaledPoint(MoreMenuOffset),
               QRect(button->mapToGlobal(QPoint()), button->size()));
    // The menu goes with the window.
    if (!menu)
        return;
    button->setDown(false);
    menu->deleteLater();
}

// The widget

bool ZDrovStandaloneWindowHeaderbar::event(QEvent *event)
{
    if (event->type() != ZNcHitTestEvent::EventType)
        return ZDrovHeaderBarBase::event(event);
    // As a caption, the bar's surface acts as the window's title bar, so the window can be dragged
    // by it. Returning true ends the handling of the event.
    static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
    return true;
}

void ZDrovStandaloneWindowHeaderbar::initStyleOption(ZDrovStyleOptionDrovHeaderBar *option) const
{
    option->initFrom(this);
    // Fixed, as this header has no second line to morph to.
    option->singleLine = true;
}

void ZDrovStandaloneWindowHeaderbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Where the blur has painted the background itself, the theme's background and picture are
    // both left out, as they would cover it.
    if (m_blurSupport->paint(&painter, rect()))
        return;
    ZDrovStyleOptionDrovHeaderBar option;
    initStyleOption(&option);
    ZDrawHelper::drawBackGround(&painter, rect(), ClassName, &option);

    const QImage picture = ZDrawHelper::getAutoScaledImageFromTheme("ZDrovHeaderBar", ZDrawHelper::Prop_Background);
    // Keeps to the right edge and is cut at the bar's height rather than squeezed: in a bar 1000
    // wide, a picture of 300 starts at 700.
    if (!picture.isNull())
        painter.drawImage(QPoint(width() - picture.width(), 0), picture, QRect(0, 0, picture.width(), height()));
}
