#include "zdrovtabbar2024_p.h"

#include "dozovov/core/inputaids.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Runs once the mouse button that is down now has come up and the events of that release have been handled. The press
// that closes a pop-up over its button may or may not end in a click of the button, as the window system decides.
class PressEndWatcher : public QObject
{
public:
    PressEndWatcher(std::function<void()> ended, QObject *parent)
        : QObject(parent)
        , m_ended(std::move(ended))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && !m_released) {
            m_released = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_ended();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_ended;
    bool m_released = false;
};

/// The widgets of the bar open their menus on the release of the right button. The event's position is the widget's
/// own centre, in its own coordinates.
void triggerRightClick(QWidget *widget)
{
    const QPoint center = globalRect(widget).center();
    QMouseEvent release(QEvent::MouseButtonRelease, widget->rect().center(), center, center, Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier, Qt::MouseEventSynthesizedByApplication);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

bool ZDrovTabBar2024::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        d->ensureSnapshotsSelected();
        if (d->fixedTabsRecoverFlags & RecoverOnShow)
            d->scheduleEnsureFixedTabsRecovered();
        d->scheduleUpdateLayout();
        // Tabs that came while the window was hidden, as a torn-off one does, were not counted as visible.
        d->updateTabCountButtons(countTabs(FlexibleLayout, VisibleOnly));
        break;
    case QEvent::LayoutRequest:
        d->onLayoutRequest();
        break;
    case QEvent::NonClientAreaMouseButtonPress:
        if (ZDrovMainWindow *window = mainWindow())
            window->setDragSubPage(nullptr);
        break;
    default:
        break;
    }
    return ZDrovTabBar::event(event);
}

bool ZDrovTabBar2024::eventFilter(QObject *watched, QEvent *event)
{
    const bool isScrollArea = watched == d->flexibleTabsArea;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        d->markPopupNoMouseReplay(qobject_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Leave:
        if (isScrollArea && d->tabWidthsHold.isHeld())
            d->tabWidthsHold.startTimer();
        break;
    case QEvent::Resize:
        if (isScrollArea)
            d->onScrollAreaResized();
        if (const auto place = d->popupPlacers.value(watched)) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            place(resize->oldSize(), resize->size());
        }
        break;
    case QEvent::Hide:
    case QEvent::Close:
        d->onEntryHidden(watched);
        break;
    case QEvent::LayoutRequest:
        if (isScrollArea)
            d->onLayoutRequest();
        break;
    default:
        break;
    }
    return ZDrovTabBar::eventFilter(watched, event);
}

void ZDrovTabBar2024::resizeEvent(QResizeEvent *event)
{
    ZDrovTabBar::resizeEvent(event);
    d->scheduleUpdateAvailableSpace();
    d->scheduleUpdateHiddenItems();
    d->scheduleEnsureCurrentTabVisible();
}

void ZDrovTabBar2024::keyPressEvent(QKeyEvent *event)
{
    const QPointer<ZDrovTabBar2024> self = this;
    QWidget *focused = QApplication::focusWidget();
    if (dozovov::isContextMenuKey(event) && dozovov::isAccessibilityKeyboardEnabled()
        && d->layoutOf(focused) != NoLayout)
        triggerRightClick(focused);
    // A command of the menu may have closed the window.
    if (self)
        ZDrovTabBar::keyPressEvent(event);
}

// The press that closes a pop-up over its own anchor must not reach the anchor and open it again.
void ZDrovTabBar2024Private::markPopupNoMouseReplay(QWidget *popup, const QMouseEvent *event)
{
    if (globalRect(popupAnchors.value(popup)).contains(event->globalPos()))
        popup->setAttribute(Qt::WA_NoMouseReplay);
}

void ZDrovTabBar2024Private::onEntryHidden(const QObject *object)
{
    // A panel closed by a press on its button stays known, so that the click that follows does not reopen it.
    if (object == entries.appMarketPanel && entries.appMarketButton
        && !globalRect(entries.appMarketButton).contains(QCursor::pos())) {
        entries.appMarketPanel.clear();
    }
    if (object == entries.plexaTabButton)
        scheduleUpdateLayout();
}

void ZDrovTabBar2024::onLoginStatusChanged()
{
    d->ensureSnapshotsSelected();
    d->updateGovAffairsButton();
    d->updateCuravelButton();
    d->updateLayout();
    d->updateLayoutImmediately(FlexibleLayout);
}

void ZDrovTabBar2024::onChangeTabReattachEnableRequested(qint64 winId, qint64 id, const QString &fullPath)
{
    DROV_LOG_INFO(QString("winId: %1, id: %2, fullPath: %3.").arg(winId).arg(id).arg(fullPath));
    if (ZDrovTab *tab = d->findTabBySubPageId(id))
        tab->setAllowReAttachSubwindow(true);
}

void ZDrovTabBar2024::onCreateFilePanelVisibilityChanged(bool isVisible, bool isCreateFilePanel, QWidget *panel)
{
    DROV_LOG_INFO(QString("isVisible: %1, isCreateFilePanel: %2, panel: %3.")
                      .arg(isVisible)
                      .arg(isCreateFilePanel)
                      .arg(toHexString(panel)));
    ZDrovNewTabButton *button = d->newTabButton;
    if (!button) {
        DROV_LOG_ERROR(
            QString("Unable to convert `m_d->newTabButton(%1)` to `ZDrovNewTabButton`.").arg(toHexString(button)));
        return;
    }

    const auto panelSays = [panel](const char *name) { return panel && panel->property(name).toBool(); };
    if (!isVisible && dozovov::isAccessibilityKeyboardEnabled() && panelSays("closedByConfirmKeyPressed"))
        button->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(panel, button, nullptr))
        return;

    if (!isVisible && isCreateFilePanel && ZDrovCreateFilePanelProxy::isUsingToolStyle()) {
        const bool pointerOnButton = button->buttonPartRect().contains(button->mapFromGlobal(QCursor::pos()));
        d->createFilePanelReshowArmed = !pointerOnButton || panelSays("hideByKeyPressed");
        // The guard is for the click of the press that closed the panel; when that press ends in no click, the user's
        // next click opens the panel.
        if (!d->createFilePanelReshowArmed && QGuiApplication::mouseButtons() != Qt::NoButton) {
            new PressEndWatcher([d = d.get()] { d->createFilePanelReshowArmed = true; }, d.get());
        }
    }
    button->updateButtonState(isVisible, isCreateFilePanel);
}

void ZDrovTabBar2024::onDrovPlexaTabButtonCreated()
{
    d->onDrovPlexaTabButtonCreated();
}

void ZDrovTabBar2024::onDrovPlexaTabButtonRemoved()
{
    d->onDrovPlexaTabButtonRemoved();
}

void ZDrovTabBar2024::onDrovCoworkTabButtonCreated()
{
    d->onDrovCoworkTabButtonCreated();
}

void ZDrovTabBar2024::onDrovCoworkTabButtonRemoved()
{
    d->onDrovCoworkTabButtonRemoved();
}
