/*
 * Keeps a tab in step with the sub page it shows. Attaching a page cuts the links to the previous
 * one, takes over lock, visibility, look and title, and from then on follows the page's signals.
 * The page's delegate supplies icons and the close button, so icon code has to cope with a missing
 * delegate. State setters store the new value first, then refresh the tab, then emit, so that
 * receivers read the new state.
 */
#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "util/system/filenames.h"
#include "zdrovtab_p.h"
#include "zdrovtabassistant.h"
#include "zdrovtabdelegate.h"
#include "zdrovtabdelegateclosebutton.h"
#include "zdrovtabgesturefilter.h"
#include "zopacitymorphhelp.h"
#include "zrt/product.h"

#include <QAccessible>
#include <QFileInfo>

namespace {

constexpr int MaximumWidth = 440;

/// The views of a document that its process reports.
enum DocViewType {
    OfficialView = 10,
    OfficialTemplateView = 11,
    OfficialOtherView = 12,
    OfficialVersionTemplateView = 13,
    OfficialVersionTemplateView2 = 17,
    OfficialVersionTemplateView3 = 18,
    AiOfficialTemplateView = 20,
};

bool canShowOnlineFile(ZDrovPluginWidget::WidgetType type)
{
    using Page = ZDrovPluginWidget;
    return type == Page::pageBrowser || type == Page::pageNimbraPreview || type == Page::pageArdo
           || type == Page::pageSlyd || type == Page::pageCalq || type == Page::pageMarrel;
}

bool hasFileTypeIcon(const QString &suffix)
{
    // These suffixes are looked up in lower case, so "OTL" matches "otl"; the file filters above
    // get the suffix as it came.
    static const QStringList onlineSuffixes = QStringLiteral("otl;motl;zsheet;dbt;form").split(';');
    for (const auto type :
         {ZFileFilter::Writer, ZFileFilter::Presentation, ZFileFilter::Spreadsheet, ZFileFilter::Pdf}) {
        if (ZFileFilter::instance()->isSupportExt(type, suffix))
            return true;
    }
    return onlineSuffixes.contains(suffix.toLower());
}

} // namespace

ZDrovTab::ZDrovTab(QWidget *parent)
    : QWidget(parent)
    , m_gestureFilter(std::make_shared<ZDrovTabGestureFilter>(this))
{
    // Comes first because subPage() and pageType() go through the assistant without a null check.
    createAssisant();

    ZLiteGestureSupport::grabGesture(this, ZxGesture::Tap | ZxGesture::PressAndHold | ZxGesture::Pan);
    ZLiteGestureSupport::installGestureFilter(this, m_gestureFilter);
    ZLiteGestureSupport::setGestureAttribute(this, ZLiteGestureSupport::SynthesizesMouseEvents);
    setAttribute(Qt::WA_Hover, ZDrovUtils::usingFatTabBar());
    if (!dozovov::isTouchSupportEnabled())
        setCursor(Qt::PointingHandCursor);
    if (dozovov::isAccessibilityKeyboardEnabled()) {
        setFocusPolicy(Qt::TabFocus);
        setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::PushButton));
    }
    setMouseTracking(true);

    m_opacityHelper = new ZOpacityMorphHelp(this, this);
    setMaximumWidth(ZLiteStyle::scaled(MaximumWidth));
    addMorphProperty(tabShowAnimationProperty(), RestsAtZero);
    addMorphProperty(tab::MinimumSizeMorph, RestsAtZero);
    initMargins();

    m_mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);

    static int counter = 0;
    // Reads the counter before the next line raises it: the first tab gets true and the name
    // DrovTab0, the second false and DrovTab1. The counter does not go down, so a name is not
    // given twice.
    setProperty("isLongPressFeedbackDisabled", counter == 0);
    setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("DrovTab%1").arg(counter++));

    // Without an application object or a process host, the tab goes without these two
    // notifications.
    if (const ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr) {
        connect(host, &ZDrovProcessHost::popupNewToCloudTip, this, &ZDrovTab::onPopupNewToCloudTipe);
        connect(host, &ZDrovProcessHost::notifyIdMsoIsDisable, this, &ZDrovTab::onNotifyIdMsoIsDisable);
    }
}

ZDrovTab::~ZDrovTab()
{
    ZxLoggerLite::writeInfo(tab::LogTag, QStringLiteral("ZDrovTab destructor: tab=%1.").arg(quintptr(this)));
}

// The sub page

void ZDrovTab::reAttachSubPage(ZDrovSubPage *subPage)
{
    // Links run both ways, so both are cut. Otherwise the former page could still retitle or hide
    // this tab, and would still hear of its check changes.
    if (ZDrovSubPage *previous = this->subPage()) {
        previous->disconnect(this);
        disconnect(this, &ZDrovTab::tabCheckChanged, previous, &ZDrovSubPage::tabCheckChanged);
    }
    m_assistant->setSubPage(subPage);
    if (!subPage)
        return;

    connect(this, &ZDrovTab::tabCheckChanged, subPage, &ZDrovSubPage::tabCheckChanged);
    // A lock moves along with the page. It is read before setTab() makes this tab the page's own,
    // and set before adoptLookOf() so that the new close button starts out with it. Blocking
    // signals keeps tabLockChanged from going out for a lock that is merely carried over.
    if (const ZDrovTab *formerTab = subPage->getTab(); formerTab && formerTab->isLock()) {
        const QSignalBlocker blocker(this);
        setLock(true);
    }
    subPage->setTab(this);
    m_assistant->bindTo(subPage);
    // The page's visibility is copied once here, since visibleChanged is connected further down
    // and tells just of later changes.
    setVisible(subPage->isVisible());
    m_allowReAttachSubwindow = false;
    connectSubPage(subPage);
    adoptLookOf(subPage);

    // Both flags are set before setText(), whose tabTitleChanged may make receivers read them.
    // setText() also needs the new delegate for the icon.
    m_needUpdateIcon = needUpdateTabIcon();
    m_newCreate = subPage->isNewCreate();
    setText(subPage->windowTitle());
}

void ZDrovTab::connectSubPage(ZDrovSubPage *subPage)
{
    // UniqueConnection refuses a second link of the same kind. The connections below have no such
    // guard and rely on the previous page having been disconnected; made twice, they would run
    // twice for one signal.
    connect(subPage, &ZDrovSubPage::autoSaveStatusChanged, this, &ZDrovTab::onSubPageAutoSaveStatusChanged,
            Qt::UniqueConnection);
    connect(subPage, &ZDrovSubPage::visibleChanged, this, &ZDrovTab::on_subPage_visibleChanged);
    connect(subPage, &ZDrovSubPage::windowTitleChanged, this, &ZDrovTab::on_subPage_windowTitleChanged);
    connect(subPage, &ZDrovSubPage::beforeActivated, this, &ZDrovTab::tabBeforeActive);
}

void ZDrovTab::adoptLookOf(ZDrovSubPage *subPage)
{
    // Both deleted objects are held in QPointers, which turn null by themselves. setDelegate()
    // therefore finds no old delegate to disconnect, and without a new delegate the tab is left
    // with no close button.
    delete m_delegate;
    clearStateIcon();
    delete m_closeBtn;

    setDelegate(subPage->createTabDelegate(this));
    if (!m_delegate)
        return;
    m_closeBtn = m_delegate->createCloseButton(this);
    if (m_closeBtn) {
        // A delegate may make any button that has this signal.
        connect(m_closeBtn, SIGNAL(btnClicked(bool)), this, SLOT(onCloseBtnClicked()));
        // While the tab is locked, mouse events pass through the button to what lies under it.
        m_closeBtn->setAttribute(Qt::WA_TransparentForMouseEvents, m_locked);
        updateCloseButtonGeomtry();
        m_closeBtn->setVisible(isCloseBtnNeedVisible());
    }
    _setIcon(true);
}

ZDrovSubPage *ZDrovTab::subPage() const
{
    return m_assistant->subPage();
}

int ZDrovTab::pageType() const
{
    const ZDrovSubPage *shown = subPage();
    // Without a sub page the answer is invalidWidgetType, so callers can compare types without a
    // null check.
    return shown ? shown->pageType() : ZDrovPluginWidget::invalidWidgetType;
}

ZDrovTabAssistant *ZDrovTab::createAssisant()
{
    // Further calls return the same assistant, which the tab owns.
    if (!m_assistant) {
        m_assistant = std::make_unique<ZDrovTabAssistant>();
        m_assistant->setTab(this);
    }
    return m_assistant.get();
}

ZDrovTabDelegate *ZDrovTab::getDelegate() const
{
    return m_delegate;
}

void ZDrovTab::setDelegate(ZDrovTabDelegate *delegate)
{
    // The old delegate is disconnected but not deleted; adoptLookOf() deletes it beforehand.
    // Setting the same delegate again does not double its connections.
    if (m_delegate)
        m_delegate->disconnect(this);
    m_delegate = delegate;
    if (!delegate)
        return;
    connect(delegate, &ZDrovTabDelegate::stateIconChanged, this, &ZDrovTab::onDelegateStateIconChanged);
    connect(delegate, &ZDrovTabDelegate::iconChanged, this, &ZDrovTab::onDelegateIconChanged);
    connect(delegate, &ZDrovTabDelegate::updated, this, &ZDrovTab::onDelegateUpdated);
    connect(delegate, &ZDrovTabDelegate::showTip, this, &ZDrovTab::onDelegateShowTip);
}

void ZDrovTab::on_subPage_visibleChanged(bool visible)
{
    setVisible(visible);
    emit tabVisibleChanged(visible);
}

void ZDrovTab::onSubPageAutoSaveStatusChanged(int, int)
{
    if (isVisible())
        update();
}

void ZDrovTab::onDelegateUpdated()
{
    update();
}

void ZDrovTab::onLoginStatusChanged()
{
    // The page is held in a QPointer because the reload may destroy it; it is checked again before
    // its title is read.
    if (const QPointer<ZDrovPage> page = subPage() ? subPage()->page() : nullptr) {
        page->notify(QStringLiteral("action=reload;source=loginChanged;"));
        if (page)
            setText(page->getPageTitle());
    }
    if (m_delegate)
        setIcon(m_delegate->getIcon(QString()));
}

void ZDrovTab::onPrivilegeInfoChanged()
{
    if (ZDrovPage *page = subPage() ? subPage()->page() : nullptr)
        page->notify(QStringLiteral("action=reload;source=privilege;"));
}

// State

void ZDrovTab::setChecked(bool checked)
{
    // The width is noted as it is at the moment of the call, before anything below can lead to a
    // new layout.
    m_widthAtCheck = width();
    m_checked = checked;
    update();
    m_opacityHelper->setPressed(checked);
    emit tabCheckChanged(checked);
    // In the revised design, unchecking a tab whose hover flag is off reports the end of hovering
    // once more, although the flag itself does not change.
    if (tab::isRevisedFatDesign() && !m_hoverHit && !checked)
        emit tabHoverChanged(false);
}

void ZDrovTab::setLock(bool locked)
{
    // exchange() stores the new value and returns the old one, so an unchanged lock causes no
    // refresh and no signal.
    if (std::exchange(m_locked, locked) == locked)
        return;
    updateMouseHoverState();
    updateCloseButtonVisibility();
    if (m_closeBtn)
        m_closeBtn->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
    update();
    emit tabLockChanged(locked);
}

bool ZDrovTab::setIconOnly(bool iconOnly)
{
    bool changed = std::exchange(m_iconOnly, iconOnly) != iconOnly;
    if (m_delegate && ZDrovUtils::tabBar202308PatchEnabled()) {
        // A delegate can differ from the tab, for instance when it was created after the tab had
        // become icon-only. With the tab at true and the delegate at false, a call with true still
        // counts as a change and asks for a new layout. The comparison has to precede the setter.
        changed |= m_delegate->iconOnly() != iconOnly;
        m_delegate->setIconOnly(iconOnly);
    }
    if (changed)
        updateGeometry();
    return changed;
}

bool ZDrovTab::isSubPageDirty() const
{
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage());
    return document && document->isDirty();
}

bool ZDrovTab::showsDirtyMark() const
{
    if (qobject_cast<ZDrovArdoSubPage *>(subPage()))
        return isSubPageDirty();
    // Pages other than documents tell their state through a dynamic property; where it is not set,
    // the invalid value reads as false.
    return subPage() && subPage()->property("dirty").toBool();
}

void ZDrovTab::setDocViewType(int type)
{
    if (std::exchange(m_docViewType, type) == type)
        return;
    // The view type decides in iconFor() between the official icon and the file's, so the icon is
    // fetched anew.
    _setIcon(false);
    update();
    emit docViewTypeChanged();
}

bool ZDrovTab::IsDocViewInOfficial() const
{
    // Covers the values 10 to 12 and none of the later ones. Type 11 therefore answers true both
    // here and in IsDocViewInOfficialTemplateView().
    return m_docViewType == OfficialView || m_docViewType == OfficialTemplateView || m_docViewType == OfficialOtherView;
}

bool ZDrovTab::IsDocViewInOfficialTemplateView() const
{
    return m_docViewType == OfficialTemplateView;
}

bool ZDrovTab::IsDocViewInOfficialVersionTemplateView() const
{
    return m_docViewType == OfficialVersionTemplateView || m_docViewType == OfficialVersionTemplateView2
           || m_docViewType == OfficialVersionTemplateView3;
}

bool ZDrovTab::IsDocViewInAIOfficialTemplateView() const
{
    return m_docViewType == AiOfficialTemplateView;
}

void ZDrovTab::hideContent()
{
    m_contentShown = false;
    if (m_closeBtn)
        m_closeBtn->setVisible(false);
}

void ZDrovTab::showContent()
{
    m_contentShown = true;
    // The button is placed before its visibility is updated, so that it does not appear at an
    // outdated position.
    updateCloseButtonGeomtry();
    updateCloseButtonVisibility();
    if (m_needUpdateIcon)
        onDelegateIconChanged();
    update();
}

// Text and icons

void ZDrovTab::setText(const QString &text)
{
    // Compared before the text is overwritten. An unchanged or empty text keeps the icon, but the
    // title signal goes out in either case.
    const bool changed = m_text != text;
    m_text = text;
    m_titleText = text;
    if (subPage() && ZDrovPage::isDocumentPage(subPage()->pageType()))
        m_titleText = lastPathComponent(text);
    // A tab is spoken as its title reads.
    dozovov::setSpokenName(this, pageType() == ZDrovPluginWidget::pageStartPage ? tr("Home") : m_titleText);

    if (m_delegate && changed && !text.isEmpty())
        setIcon(m_delegate->getIcon(text));
    update();
    emit tabTitleChanged();
}

void ZDrovTab::on_subPage_windowTitleChanged(const QString &title)
{
    // The first title change ends the tab's newly created state, and does so before setText()
    // tells receivers of the title.
    m_newCreate = false;
    setText(title);
    // setText() picks an icon by the title alone. This second pass replaces it with one that heeds
    // the official view and the document's path.
    _setIcon(false);
    update();
}

QString ZDrovTab::displayText() const
{
    switch (pageType()) {
    case ZDrovPluginWidget::pageUserCenter:
        return tr("MyCenter");
    case ZDrovPluginWidget::pageStartPage:
        return tr("Home");
    case ZDrovPluginWidget::pageCloudDocs:
        return tr("ARDO Cloud");
    default:
        return m_text;
    }
}

void ZDrovTab::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
    emit tabIconChanged();
}

bool ZDrovTab::isIconInRunningState() const
{
    return m_delegate && m_delegate->isMovieRunning();
}

QIcon ZDrovTab::iconFor(const QString &fileName) const
{
    // Uses the delegate unchecked, so callers must have made sure that there is one.
    return IsDocViewInOfficial() ? m_delegate->getOfficialIcon() : m_delegate->getIcon(fileName);
}

void ZDrovTab::_setIcon(bool withStateIcon)
{
    if (!m_delegate)
        return;
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage());
    const QString path = document ? document->getDocPath() : QString();
    // A document with a path is looked up by the path's key, anything else by the tab's text. The
    // state icon is refreshed just for the former, even when the caller asks for it.
    setIcon(iconFor(path.isEmpty() ? m_text : os::pathKey(path)));
    if (withStateIcon && !path.isEmpty())
        onDelegateStateIconChanged();
}

void ZDrovTab::onDelegateIconChanged()
{
    if (m_delegate)
        setIcon(iconFor(m_text));
}

void ZDrovTab::onDelegateStateIconChanged()
{
    if (m_delegate)
        m_stateIcon = m_delegate->getStateIcon();
    update();
}

void ZDrovTab::clearStateIcon()
{
    // The assistant already holds the new page when adoptLookOf() calls this, so the new page's
    // type decides. For other types, or with the switch off, the former state icon stays.
    if (pageType() == ZDrovPluginWidget::pageNimbraPreview
        && zrt::product::getFuncSwitchState(QStringLiteral("InheritCloudDocIndex"), true))
        m_stateIcon = QIcon();
}

bool ZDrovTab::needUpdateTabIcon() const
{
    // The switch is read at the first call and kept for the life of the process.
    static const bool enabled = zrt::product::getFuncSwitchState(QStringLiteral("supportPageTabOnlineFileIcon"), true);
    const ZDrovPage *page = subPage() ? subPage()->page() : nullptr;
    if (!enabled || !page || !canShowOnlineFile(page->type()))
        return false;
    // suffix() takes what follows the last dot: "report.final.pdf" gives "pdf", and a name without
    // a dot gives nothing, which means no icon update.
    const QString suffix = QFileInfo(page->property("fileName").toString()).suffix();
    return !suffix.isEmpty() && hasFileTypeIcon(suffix);
}
