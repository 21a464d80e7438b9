/*
 * Keeps a login dialog on screen until the user signs in or skips, or another process reports the
 * forced login as over. The account module's form is looked up among the dialog's children and
 * wired to it by signals and slots, while a timer polls the shared login marker. The event filter
 * swallows a close as long as m_allowClose is false, so the paths that end the dialog set that
 * flag first. initWebViewControl has an effect only after the form has been placed inside the
 * dialog.
 */
#include "zforceloginmodalwidget.h"

#include "zlumoaccountsdkmgr_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QString WebViewName = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
constexpr int CheckSkipIntervalMs = 200;

// Tells every other shell of the user that the forced login is over.
void markForceLoginFinished()
{
    ZLumoAccountSdkMgr::createLoginMarker();
}

} // namespace

ZForceLoginModalWidget::ZForceLoginModalWidget(QWidget *parent, QWidget *mainWindow)
    : QDialog(parent)
    , m_mainWindow(mainWindow)
{
    setObjectName("ZForceLoginModalWidget");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The dialog filters its own events, which lets eventFilter refuse a close before QDialog sees
    // it.
    installEventFilter(this);

    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZForceLoginModalWidget::onLoginStatusChanged);
        connect(cloud, &ZCloudSvrProxy::initFinished, this, &ZForceLoginModalWidget::onCloudSvrInitFinished);
        // A service that finished its start before this dialog came up sends no second notice of it.
        bool started = false;
        if (const ZLumoEventObject *events = cloud->lumoEventObject())
            events->checkConnectServerState(started);
        if (started)
            onCloudSvrInitFinished();
    }
    connect(&m_checkSkipTimer, &QTimer::timeout, this, &ZForceLoginModalWidget::onCheckSkipLoginStateTimeout);
    m_checkSkipTimer.start(CheckSkipIntervalMs);
}

ZForceLoginModalWidget::~ZForceLoginModalWidget() = default;

void ZForceLoginModalWidget::initWebViewControl()
{
    // A second run would connect every signal twice. When no form is found the pointer stays null,
    // so a later call can still pick it up.
    if (m_webView)
        return;
    m_webView = findChild<QWidget *>(WebViewName, Qt::FindChildrenRecursively);
    if (!m_webView)
        return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    m_webView->installEventFilter(this);

    // The form is known here only as a QWidget, so its signals and slots are named by text, and a
    // mismatch shows up only at run time. Queued delivery lets the form's emitting code return
    // before the dialog reacts, for example by closing.
    const auto queued = [](const QObject *sender, const char *signal, const QObject *receiver, const char *slot) {
        QObject::connect(sender, signal, receiver, slot, Qt::QueuedConnection);
    };
    queued(m_webView, SIGNAL(willClosed(bool)), this, SLOT(onWebviewClosed(bool)));
    queued(m_webView, SIGNAL(willMinimized()), this, SLOT(onWebviewMinimized()));
    queued(this, SIGNAL(forceLoginCallbackFailed()), m_webView, SLOT(onForceLoginCallbackFailed()));
    queued(this, SIGNAL(forceLoginCallbackStart()), m_webView, SLOT(onForceLoginCallbackStart()));
    queued(this, SIGNAL(forceLoginWinAboutToHide()), m_webView, SLOT(onBeforeForceLoginWinHide()));
    queued(m_webView, SIGNAL(skipForceLogin()), this, SLOT(onSkipForceLogin()));
}

bool ZForceLoginModalWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_webView && watched == m_webView) {
        switch (event->type()) {
        case QEvent::Move:
            // With zero margins the size hint follows the form's own, so the dialog stays wrapped
            // around it.
            setFixedSize(sizeHint());
            if (layout())
                layout()->update();
            break;
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_lastCursorPos = static_cast<QMouseEvent *>(event)->globalPos();
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint cursor = static_cast<QMouseEvent *>(event)->globalPos();
                // Dragging on the form moves the frameless dialog by the cursor's step since the
                // last event. With the dialog at (100, 100), a cursor going from (300, 200) to
                // (310, 195) moves it to (110, 95).
                move(pos() + cursor - m_lastCursorPos);
                m_lastCursorPos = cursor;
            }
            break;
        default:
            break;
        }
        // The form still receives these events itself.
        return false;
    }
    if (watched == this && event->type() == QEvent::Close && !m_allowClose) {
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ZForceLoginModalWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape belongs to the form, which may skip the login; the dialog itself is never rejected by it.
    if (event->key() == Qt::Key_Escape && m_webView) {
        // The event queue takes ownership of a posted event, so it must be on the heap and is not
        // deleted here.
        QCoreApplication::postEvent(m_webView, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZForceLoginModalWidget::onLoginStatusChanged()
{
    // Only the first sign-in is handled. A logout notice returns further down without setting the
    // flag, so the dialog goes on waiting.
    if (m_loginHandled)
        return;
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !cloud->isLogined()) {
        writeLoginLine("ZForceLoginModalWidget::onLoginStatusChanged is logout");
        return;
    }
    writeLoginLine("ZForceLoginModalWidget::onLoginStatusChanged isLogined");
    markForceLoginFinished();
    ZLumoAccountSdkMgr::setLoginDone(true);
    m_allowClose = true;
    // The form gets this through a queued connection, so its slot runs after hide() below.
    emit forceLoginWinAboutToHide();
    hide();
    m_loginHandled = true;
}

void ZForceLoginModalWidget::onCloudSvrInitFinished()
{
    ZLumoAccountSdkMgr::setCloudInitFinished(true);
}

void ZForceLoginModalWidget::onSkipForceLogin()
{
    closeAsSkipped();
}

// Another shell of the user has signed in or skipped: the marker that this process holds itself does not count.
void ZForceLoginModalWidget::onCheckSkipLoginStateTimeout()
{
    // A hit also attaches this process to the marker, after which the check returns false; later
    // ticks of the repeating timer therefore do not close the dialog again.
    if (ZLumoAccountSdkMgr::hasLoginMarker())
        closeAsSkipped();
}

void ZForceLoginModalWidget::closeAsSkipped()
{
    m_allowClose = true;
    markForceLoginFinished();
    // Sent while the dialog is still open, whereas skipForceLogin follows once close() has
    // returned.
    emit releaseLoginWin();
    close();
    emit skipForceLogin();
}

void ZForceLoginModalWidget::onCloseForceLoginWindow()
{
    // Unlike a skip, this leaves no login marker and emits no skipForceLogin, so other shells are
    // not told that the login is over.
    m_allowClose = true;
    emit releaseLoginWin();
    close();
}

void ZForceLoginModalWidget::onWebviewClosed(bool)
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        m_allowClose = true;
        QCloseEvent close;
        QCoreApplication::sendEvent(modal, &close);
        // A widget that is still the active modal one after its close event has refused it;
        // stopping here keeps the loop from running forever.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // Qt 5.15's application takes a close event for nothing, so it is asked to close its windows itself, as late.
    if (m_mainWindow)
        QMetaObject::invokeMethod(qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);
}

void ZForceLoginModalWidget::onWebviewMinimized()
{
    // Minimising is honoured only between the end of the cloud service's start and the login.
    if (!ZLumoAccountSdkMgr::isCloudInitFinished() || ZLumoAccountSdkMgr::isLoginDone())
        return;
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->showMinimized();
    if (m_mainWindow)
        m_mainWindow->showMinimized();
}
