/*
 * Turns changes of the main window, the central area, the skin and the effects into notices for
 * the client. The connections to the window and the area are kept in a list, since moveTo() must
 * cut them and make new ones, while those to the skin and the effects are made once in the
 * constructor. Look and theme go through serviceClient(), the window's state, activity and font go
 * as messages, and page switches end in setClientOperable().
 */
#include "app/zdrovapplication.h"
#include "containermessages.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "style/skin/zdrovskin.h"
#include "zdrovwindowcontainerwidget.h"
#include "zrt/settings.h"

using namespace ContainerMessages;

namespace {

// Reduces a set of flags to one state, the first that matches in the order of the list: a window
// both minimized and maximized gives Qt::WindowMinimized. Flags outside the list, such as
// Qt::WindowActive, count as no state.
Qt::WindowState WindowStateCode(Qt::WindowStates states)
{
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        if (states & state)
            return state;
    }
    return Qt::WindowNoState;
}

// Whether a change of the window's state is sent without waiting.
bool ReadNotifyWinChangeState()
{
    // Read once per run, so a changed setting takes effect only after a restart.
    static const bool notify = zrt::ZCommonSettings().value("NotifyWinChangeState", true).toBool();
    return notify;
}

} // namespace

void ZDrovWindowContainerWidget::connectMainWindowSignals()
{
    using Self = ZDrovWindowContainerWidget;
    const ZDrovCentralArea *area = m_page->centralArea();
    if (!area)
        return;
    // This replaces the list, so older connections must have been cut first, or they would stay
    // alive with nothing left to cut them by.
    m_mainWindowConnections = {
        connect(area, &ZDrovCentralArea::currentPageAboutToChange, this, &Self::on_centralCurrentPageAboutToChange),
        connect(area, &ZDrovCentralArea::currentPageChanged, this, &Self::on_centralCurrentPageChanged),
    };
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(area);
    if (!window)
        return;
    m_mainWindowConnections += {
        connect(window, &ZDrovMainWindow::stackedWidgetChanged, this, &Self::onMainWinStackedWidgetChanged),
        connect(window, &ZDrovMainWindow::mainWindowStateChanged, this, &Self::onMainWinStateChanged),
        connect(window, &ZDrovMainWindow::mainWindowActiveChanged, this, &Self::onMainWindowActiveChanged),
        connect(window, &ZDrovMainWindow::mainWindowFontChanged, this, &Self::onMainWindowFontChanged),
    };
}

void ZDrovWindowContainerWidget::disconnectMainWindowSignals()
{
    // The list is emptied as it is taken, which makes a second call harmless.
    for (const QMetaObject::Connection &connection : std::exchange(m_mainWindowConnections, {}))
        disconnect(connection);
}

void ZDrovWindowContainerWidget::onSkinChanged()
{
    const auto client = serviceClient();
    if (client && drovApp->drovSkin())
        client->drovSkinSwtiched(drovApp->drovSkin()->getSkinInfo().name, {this});
}

void ZDrovWindowContainerWidget::onSetArdoThemeData(const QString &type, const QString &className, const QString &prop,
                                                    const QStringList &value)
{
    const auto client = serviceClient();
    if (!client)
        return;
    // The font is only logged here; it is sent below like other theme data.
    if (type == "font" && className == "ZApplication" && prop == "text")
        log(QString("onSetArdoThemeData set font %1").arg(value.join(';')));
    client->setUserThemeData(type, className, prop, value, {this});
}

void ZDrovWindowContainerWidget::onAeroChanged()
{
    const auto client = serviceClient();
    if (const ZDrovAero *aero = client ? drovApp->aero() : nullptr) {
        client->drovAeroEffectChanged(aero->isEnableTranslucentBlur(), aero->isEnableContentTransition(),
                                      aero->styledBackgroundType(), {this});
    }
}

void ZDrovWindowContainerWidget::on_centralCurrentPageAboutToChange(ZDrovPage *from, ZDrovPage *)
{
    if (from == m_page)
        setClientOperable(false);
}

void ZDrovWindowContainerWidget::on_centralCurrentPageChanged(ZDrovPage *current)
{
    // The page may be current while its blank placeholder is showing. The client is made operable
    // only when its own window is what the user sees.
    if (current == m_page && isVisible() && m_page->currentPageWidgetType() == ZDrovArdoPage::ClientWindow)
        setClientOperable(true);
}

void ZDrovWindowContainerWidget::onMainWinStackedWidgetChanged(QWidget *)
{
    const ZDrovMainWindow *window = m_containedWindow ? mainWindow() : nullptr;
    if (!window || !window->centralArea() || !m_page->subPages())
        return;
    // Only the container whose current document is also the window's current one reacts; the
    // others keep their state.
    if (window->centralArea()->subPages()->currentSubPage() == m_page->subPages()->currentSubPage())
        setClientOperable(window->isCurrentCoreView());
}

void ZDrovWindowContainerWidget::onMainWinStateChanged(Qt::WindowStates oldStates, Qt::WindowStates newStates)
{
    const ZDrovMainWindow *window = isAttached() ? mainWindow() : nullptr;
    if (!window || window->isBlockWindowStateChangeNotifyArdo())
        return;
    const Qt::WindowState code = WindowStateCode(newStates);
    // Full screen is not reported, nor is a change that leaves the window normal. Gaining only
    // Qt::WindowActive gives no state before and after and sends nothing, while going from
    // maximized to normal does send Qt::WindowNoState.
    if (code == Qt::WindowFullScreen || (code == Qt::WindowNoState && WindowStateCode(oldStates) == code))
        return;
    if (ReadNotifyWinChangeState())
        SendNotifyMessageWithLog(messageTarget(), WindowMessage::HostStateChanged, code);
    else
        SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::HostStateChanged, code);
}

void ZDrovWindowContainerWidget::onMainWindowActiveChanged(bool active)
{
    if (isAttached())
        SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::MainWindowActiveChanged, active);
}

void ZDrovWindowContainerWidget::onMainWindowFontChanged()
{
    SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::FontChanged);
}
