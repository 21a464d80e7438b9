/*
 * Keeps a tab button's icon and visibility in step with its document and tab. The document's
 * dirtyChanged signal and the reading mode feed m_dirty; iconNames() turns that flag and the tab's
 * checked and locked states into a list of names, which updateIcon() loads, and updateVisible()
 * uses the same flag to decide whether the button shows. The mouse and key handlers ask
 * ignoresMouse() first, so that a locked tab in the 2024 bar declines the input, and otherwise
 * leave the work to the base class.
 */
#include "zdrovwindowcontainertabclosebutton.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "tablookswitches.h"
#include "util/settings/zdrovutils.h"

#include <QKeyEvent>
#include <QMouseEvent>

ZDrovWindowContainerTabCloseButton::ZDrovWindowContainerTabCloseButton(ZDrovArdoSubPage *subPage, QWidget *parent)
    : ZDrovTabDelegateCloseButton(parent, true)
    , m_subPage(subPage)
    , m_dirty(subPage && subPage->isDirty())
{
    using Self = ZDrovWindowContainerTabCloseButton;
    if (subPage) {
        connect(subPage, &ZDrovArdoSubPage::dirtyChanged, this, &Self::onSubPageDirtyChanged);
        if (const auto *page = qobject_cast<ZDrovArdoPage *>(subPage->page()))
            connect(page, &ZDrovArdoPage::containedWindowAdded, this, &Self::onWindowContainerPageContainedWindowAdded);
        // Comes after m_dirty was read in the initializer list: with the reading mode enabled, a
        // document that opens in it loses its dot here.
        onCloudFileReadingModeChanged(subPage->isCloudFileOnReadingMode());
    }
    Self::updateIcon();
}

void ZDrovWindowContainerTabCloseButton::updateIcon()
{
    setIcon(ZDrawHelper::loadIcon(iconNames(), this));
}

QString ZDrovWindowContainerTabCloseButton::iconNames() const
{
    const bool bar2024 = ZDrovUtils::isTabBar2024Enabled();
    const QString on = QLatin1String(isTabChecked() ? "-on" : "");
    const QString dot = "ZDrovTab_Dirty" + on;
    if (isTabLocked()) {
        if (bar2024)
            return QStringLiteral("ZDrovTab_Dirty-on");
        const QString lock = "ZDrovTab_Lock" + on;
        return m_dirty ? QString(dot + ';' + lock) : lock;
    }

    QString cross = "CloseTabButton" + on;
    if (bar2024 || ZDrovUtils::usingFatTabBar())
        cross = QLatin1String(isTabChecked() ? "FatTab_CloseTabButton_on" : "FatTab_CloseTabButton");
    // Both places of %2 take the same cross. A changed, unchecked tab in the old narrow bar gets
    // "ZDrovTab_Dirty;CloseTabButton-hover;CloseTabButton-down", so the dot gives way to the cross
    // on hover.
    return QStringLiteral("%1;%2-hover;%2-down").arg(m_dirty ? dot : cross, cross);
}

void ZDrovWindowContainerTabCloseButton::updateVisible()
{
    const bool inUse = isTabHovered() || isTabChecked();
    // In the 2024 bar hovering or checking a locked tab does not bring its button up; only unsaved
    // changes do.
    if (ZDrovUtils::isTabBar2024Enabled())
        setVisible(dispalyable() && (m_dirty || (!isTabLocked() && inUse)));
    else
        setVisible(m_dirty || isTabLocked() || inUse);
}

void ZDrovWindowContainerTabCloseButton::onSubPageDirtyChanged()
{
    const bool dirty = m_subPage && m_subPage->isDirty();
    // The order of the two tests matters: in reading mode the exchange is skipped and m_dirty
    // keeps its value. Otherwise the new state is stored, and an unchanged one ends here without
    // loading the icon again.
    if (m_readingMode || std::exchange(m_dirty, dirty) == dirty)
        return;
    updateIcon();
    if (ZDrovUtils::isTabBar2024Enabled())
        updateVisible();
}

void ZDrovWindowContainerTabCloseButton::onCloudFileReadingModeChanged(bool on)
{
    if (!isCloudDocReadingModeEnabled())
        return;
    m_readingMode = on;
    if (on && std::exchange(m_dirty, false))
        updateIcon();
}

void ZDrovWindowContainerTabCloseButton::resetDeviceDependentResources()
{
    ZDrovTabDelegateCloseButton::resetDeviceDependentResources();
    // Has to precede updateIcon(), which asks for the names again.
    ZDrawHelper::removeIcon("ZDrovTab_Dirty;ZDrovTab_Dirty-on;ZDrovTab_Lock;ZDrovTab_Lock-on;"
                            "CloseTabButton;CloseTabButton-hover;CloseTabButton-down;"
                            "CloseTabButton-on;CloseTabButton-on-hover;CloseTabButton-on-down");
    updateIcon();
}

bool ZDrovWindowContainerTabCloseButton::ignoresMouse() const
{
    return isTabLocked() && ZDrovUtils::isTabBar2024Enabled();
}

void ZDrovWindowContainerTabCloseButton::mousePressEvent(QMouseEvent *event)
{
    if (ignoresMouse())
        return event->ignore();
    ZDrovTabDelegateCloseButton::mousePressEvent(event);
}

void ZDrovWindowContainerTabCloseButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (ignoresMouse())
        return event->ignore();
    // The press may have gone elsewhere, or been cancelled when the document took the focus.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        setDown(true);
    ZDrovTabDelegateCloseButton::mouseReleaseEvent(event);
}

void ZDrovWindowContainerTabCloseButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only the keys that would press the button are declined; others, such as Tab, still reach the
    // base class.
    if (ignoresMouse() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        return event->ignore();
    ZDrovTabDelegateCloseButton::keyPressEvent(event);
}

void ZDrovWindowContainerTabCloseButton::focusOutEvent(QFocusEvent *event)
{
    // A button stays pressed when it loses the focus to a pop-up.
    QFocusEvent toPopup(event->type(), Qt::PopupFocusReason);
    // Only an embedded page's tab gets the changed reason, so that a press under way there
    // outlives the loss of focus.
    const bool embedded = m_subPage && m_subPage->pageType() == ZDrovPluginWidget::embedDrovPage;
    ZDrovTabDelegateCloseButton::focusOutEvent(embedded ? &toPopup : event);
}
