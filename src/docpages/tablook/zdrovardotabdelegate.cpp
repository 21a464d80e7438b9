/*
 * Connects a document tab to the sources of its look and supplies its file icon, close button and
 * state flags. The constructor draws the first state, connects the page, the cloud status manager,
 * the security backup states and the repair notices, and then asks the page for its document info.
 * Later signals lead to the slots that redraw the state icon. Page access is guarded, since
 * m_subPage becomes null when the page is destroyed.
 */
#include "zdrovardotabdelegate.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "filetypeicons.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "tablookswitches.h"
#include "zdrovwindowcontainertabclosebutton.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

// The order matters: queryDocInfo() comes last so that docInfoUpdated is already connected when
// the answer arrives, even if it arrives during the call.
ZDrovArdoTabDelegate::ZDrovArdoTabDelegate(QWidget *host, ZDrovArdoSubPage *subPage, QObject *parent)
    : ZDrovTabDelegate(host, parent)
    , m_subPage(subPage)
{
    updateState();
    connectSources();
    if (subPage)
        subPage->queryDocInfo();
}

void ZDrovArdoTabDelegate::connectSources()
{
    using Self = ZDrovArdoTabDelegate;
    // The delegate listens to its own signal so that a newly announced icon ends a running spin.
    // The call is direct, so the spin has stopped by the time the emit returns.
    connect(this, &Self::stateIconChanged, this, &Self::onStateIconChanged);

    if (const auto *status = drovApp->cloudFilesStatusMgr()) {
        connect(status, &ZDrovCloudFilesStatusMgr::itemDataChanged, this, &Self::onCloudFileDataChanged);
        connect(status, &ZDrovCloudFilesStatusMgr::itemBackupStatusChanged, this, &Self::onBackupFileDataChaned);
        connect(status, &ZDrovCloudFilesStatusMgr::itemDataDeleted, this, &Self::onCloudFileDataDeleted);
    }
    if (m_subPage) {
        connect(m_subPage, &ZDrovArdoSubPage::docInfoUpdated, this, &Self::onQueryDocInfoUpdated);
        connect(m_subPage, &ZDrovArdoSubPage::dirtyChanged, this, &Self::onSubPageDirtyChanged);
        connect(m_subPage, &ZDrovArdoSubPage::afterSave, this, &Self::onAfterSave);
        connect(m_subPage, &ZDrovArdoSubPage::stateIconChanged, this, &Self::updateState);
        if (isCloudDocReadingModeEnabled()) {
            connect(m_subPage, &ZDrovArdoSubPage::sigCloudFileOnReadingModeChanged, this,
                    &Self::onCloudFileOnReadingModeChanged);
            // The page may have entered reading mode before this tab existed, so its present value
            // is taken over as well. m_readingMode starts as false, so only true has an effect
            // here.
            onCloudFileOnReadingModeChanged(m_subPage->isCloudFileOnReadingMode());
        }
    }
    connect(drovApp->processHost(), &ZDrovProcessHost::popupTabTip, this, &Self::onProcessHostPopupTabTip);
    // The queued connection runs the slot later from the event loop, not inside the code that
    // emits the notice.
    if (const auto *states = drovApp->securityDocStateMgr()) {
        connect(states, &ZDrovSecurityDocStateMgr::notifySecdocBackupState, this, &Self::onNotifySecdocBackupState,
                Qt::QueuedConnection);
    }
    if (const auto *service = drovApp->cloudService(); service && isLumoRepairShown()) {
        connect(service->lumoEventObject(), &ZLumoEventObject::signal_notifyLumoProcessRepairStatusChanged, this,
                &Self::onNotifyLumoProcessRepairStatusChanged);
    }
}

QAbstractButton *ZDrovArdoTabDelegate::createCloseButton(QWidget *parent) const
{
    auto *button = new ZDrovWindowContainerTabCloseButton(m_subPage, parent);
    // The side is 24 with touch support and 16 without, before scaling to the screen's DPI.
    const int side = dozovov::isTouchSupportEnabled() ? 24 : 16;
    button->setFixedSize(ZLiteStyle::dpiScaledSize(side, side));
    // The button hears of reading mode through this delegate, which passes on real changes only.
    if (isCloudDocReadingModeEnabled()) {
        connect(this, &ZDrovArdoTabDelegate::sigCloudFileReadingModeChanged, button,
                &ZDrovWindowContainerTabCloseButton::onCloudFileReadingModeChanged);
    }
    return button;
}

QIcon ZDrovArdoTabDelegate::getIcon(const QString &fileName)
{
    QString suffix = QFileInfo(fileName).suffix();
    // A name without a suffix, such as "Manual", finds no table row. On a pageMarrel page the
    // document's path is used instead, so "manual.pdf" still gives the pdf icon.
    if (suffix.isEmpty() && m_subPage && m_subPage->pageType() == ZDrovPluginWidget::pageMarrel)
        suffix = QFileInfo(m_subPage->getDocPath()).suffix();

    const FileTypeIcon found = tabFileTypeIcon(suffix, this);
    const ZDrovPage *page = m_subPage ? m_subPage->page() : nullptr;
    // An icon that belongs to another kind of page is rejected: "data.xlsx" shown on a pageArdo
    // page gets the default icon. A row with an invalid page type passes this test, and so does
    // any icon while there is no page to compare with.
    const bool foreign =
        page && found.pageType != ZDrovPluginWidget::invalidWidgetType && found.pageType != page->type();
    return foreign || found.icon.isNull() ? m_defaultIcon : found.icon;
}

QIcon ZDrovArdoTabDelegate::getOfficialIcon()
{
    // Loaded at the first request and then kept; a null result is tried again at the next call.
    if (m_officialIcon.isNull())
        m_officialIcon =
            ZDrawHelper::loadIcon(zrt::zcmc::support("OfficialComponent") ? "Tab_official_com" : "Tab_official");
    return m_officialIcon;
}

// The flags are independent and may be combined. They are worked out from the present state at
// each call; once the page is gone, only the fading and no-cloud flags can be set.
ZDrovTabDelegate::StateIconTypes ZDrovArdoTabDelegate::stateIconType() const
{
    StateIconTypes types;
    types.setFlag(FadingStateIcon, isFading());
    types.setFlag(NoCloudStateIcon, getCloudFileState() == NoCloudFileState);
    if (m_subPage) {
        types.setFlag(SecurityStateIcon, m_subPage->isSecurityDoc() || m_subPage->isSecrecyDoc());
        types.setFlag(SecurityControlStateIcon, m_subPage->isSeccontrolDoc());
        types.setFlag(EncryptedStateIcon, m_subPage->isEncryted());
        types.setFlag(AuthenticatedStateIcon, m_subPage->isAuthenticated());
    }
    return types;
}

void ZDrovArdoTabDelegate::onProcessHostPopupTabTip(qint64 id)
{
    // An id of 0 names no page, so it is dropped before the comparison and cannot match a page
    // whose own ID is 0.
    if (id != 0 && m_subPage && m_subPage->getID() == id)
        emit showTip(true);
}

void ZDrovArdoTabDelegate::onCloudFileOnReadingModeChanged(bool on)
{
    // exchange() stores the new value and returns the old one, so a repeated value emits nothing.
    if (std::exchange(m_readingMode, on) != on)
        emit sigCloudFileReadingModeChanged(on);
}
