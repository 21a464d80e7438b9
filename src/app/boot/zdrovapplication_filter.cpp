/*
 * Inspects events for windows and widgets before delivery. ZDrovApplication::notify calls
 * filterEvent, where true swallows the event; several cases only adjust something on the way, such
 * as the window class, a menu's style or the held mouse buttons, and let it pass. The native
 * filter serves a different end: it notices that the splash screen is done and tells the main
 * window.
 */
#include "app/zdrovapplication_p.h"

#include "app/boot/zdrovsplashscreen.h"
#include "app/boot/zdrovtouchfeedback.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zstylization.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "style/metrics/zdrovstyle.h"
#include "util/system/documenthelpers.h"
#include "zrt/settings.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyleOption>
#include <QWindow>

namespace {

/// The toolkit has no setter for the buttons that an event reports as held.
struct MouseEventButtons : QMouseEvent
{
    // The derived struct may name the protected member, and the pointer so formed belongs to
    // QMouseEvent. It therefore works on any mouse event, though none is ever created as a
    // MouseEventButtons.
    static Qt::MouseButtons &of(QMouseEvent *event) { return event->*&MouseEventButtons::mouseState; }
};

bool isDisableXButtonMessageFromeReg()
{
    // A missing setting counts as true, so the extra buttons are disabled unless the user's
    // settings say otherwise.
    return zrt::ZCommonSettings().value("Application Settings/DisableXButtonMessage", true).toBool();
}

/// Whether a mouse event only repeats a touch that its widget deals with as such.
bool isUnwantedSynthesizedEvent(const QObject *receiver, const QMouseEvent *event)
{
    if (event->source() == Qt::MouseEventNotSynthesized)
        return false;
    if (event->source() == Qt::MouseEventSynthesizedByApplication) {
        // Without the left button held, such an event is always delivered.
        return event->buttons().testFlag(Qt::LeftButton)
               && ZxGestureSink::ignoreSynthesizedMouseMoveForHoverState(receiver);
    }
    const QWidget *popup = QApplication::activePopupWidget();
    // With a popup open and the cursor over none of this application's widgets, the event is
    // delivered without asking the gesture sink, so a tap outside can still reach the popup.
    const QWidget *underCursor = popup ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    if (popup && !underCursor)
        return false;
    // The widget that opened the popup gets the touch itself if it accepts touches, so the mouse
    // copy is dropped there even when the sink would let it through.
    return ZxGestureSink::ignoreSystemSynthesizedMouseEvent(receiver)
           || (popup && underCursor == popup->parentWidget() && underCursor->testAttribute(Qt::WA_AcceptTouchEvents));
}

void applyWindowClass(QWindow *window, const QPlatformSurfaceEvent *event, const QString &name)
{
    // The window is null when the receiver is a widget. The same event type also announces that a
    // surface is about to go, so the check for creation ensures that winId names a live native
    // window. Child, foreign and desktop windows keep their class.
    if (window && event->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated && !window->parent()
        && window->type() != Qt::ForeignWindow && window->type() != Qt::Desktop) {
        os::setWindowClass(window->winId(), {name, name});
    }
}

} // namespace

bool ZDrovApplicationPrivate::filterEvent(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::PlatformSurface:
        applyWindowClass(qobject_cast<QWindow *>(receiver), static_cast<QPlatformSurfaceEvent *>(event), windowClass);
        return false;
    case QEvent::Polish:
        // Polish reaches a widget before it is first shown, which suits styleMenu: changing window
        // flags hides a widget that is visible already.
        if (auto *menu = qobject_cast<QMenu *>(receiver))
            styleMenu(menu);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Must come before the test below and before delivery, as both read the held buttons that
        // it corrects.
        ignoreXButton(static_cast<QMouseEvent *>(event));
        Q_FALLTHROUGH();
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!isUnwantedSynthesizedEvent(receiver, static_cast<QMouseEvent *>(event)))
            return false;
        // Marked as accepted, so that the sender takes the swallowed event as dealt with.
        event->accept();
        return true;
    case QEvent::KeyPress:
        // The focus chain only gets a look at the key; the receiver has it afterwards as usual.
        ZTabFocusChain::handleKeyNavigateEvent(receiver, event);
        return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchFeedback->filter(static_cast<QTouchEvent *>(event));
    default:
        return false;
    }
}

void ZDrovApplicationPrivate::styleMenu(QMenu *menu)
{
    // This property opts a menu out of everything below, window flags and shadow included.
    if (menu->property(ZLiteUi::Prop_UseLegacyQtStyle).toBool())
        return;
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                         | Qt::NoDropShadowWindowHint);
    // Without a compositor the unpainted parts of such a window would be black.
    if (ZLiteStyle::supportsTranslucentWindows())
        menu->setAttribute(Qt::WA_TranslucentBackground);

    const QStyleOption option;
    if (!QApplication::style()->styleHint(ZLiteStyle::SH_LiteMenu, &option, menu)) {
        // A style of another kind paints the menu itself; it gets the theme's corners and glass behind it.
        const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme("QMenu", "menu-radius", 0));
        ZStylization::createGlassEffectView(menu, radius, ZStylization::FrostedGlass, ZStylization::PopupGlassView);
        return;
    }
    // A menu keeps its class if the theme sets a non-zero "override" for it, or if it is a
    // preview-pane menu in preview mode. Outside that mode, a "ZLiteMenu_PreviewPane" menu without
    // an override gets the general menu class like others.
    const QString themeClass = menu->property(ZDrawHelper::ObjectThemeClassName).toString();
    const bool keepsItsClass =
        ZDrawHelper::getHintFromTheme(themeClass, "override") != 0
        || (themeClass.startsWith(QLatin1String("ZLiteMenu_PreviewPane")) && q->isInPreviewMode());
    if (!keepsItsClass)
        menu->setProperty(ZDrawHelper::ObjectThemeClassName, appendStyledBgSuffix(ZDrovStyle::menuStyleClassName()));
    ZDrawHelper::attachMenuShadowBorder(menu, true);
}

bool ZDrovApplicationPrivate::nativeEventFilter(const QByteArray &, void *, long *)
{
    // The native message serves only as an occasion to look, and is always passed on. Clearing the
    // flag first keeps the messages that follow from telling the window again.
    if (splashPending && splashScreen && splashScreen->isShowFinished()) {
        splashPending = false;
        // Its dialogs must not run their event loops inside the delivery of a native event.
        if (ZDrovMainWindow *window = q->currentDrovMainWindow())
            QMetaObject::invokeMethod(window, &ZDrovMainWindow::onSplashFinished, Qt::QueuedConnection);
    }
    return false;
}

void ZDrovApplicationPrivate::initDisableXButtonMessage()
{
    // Read once per process, so a changed setting takes effect at the next start.
    static const bool disable = isDisableXButtonMessageFromeReg();
    disableXButtons = disable;
}

// An extra button whose release went elsewhere would count as held, and spoil every later click.
void ZDrovApplicationPrivate::ignoreXButton(QMouseEvent *event) const
{
    // Only events of the three main buttons are corrected. A left press reported with Left and
    // XButton1 held goes on with Left alone, while a press of XButton1 itself stays untouched.
    if (disableXButtons && (event->button() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))
        MouseEventButtons::of(event) &= ~(Qt::XButton1 | Qt::XButton2);
}
