/*
 * Sets up the program's identity and owns or hands out its shared services, most of which live in
 * one private object from the constructor until the destructor. Each event of the application
 * passes through notify(), which shows those for windows and widgets to the watchers before
 * delivery, may correct a window's position or place a dialog, and lets the frame input swallow an
 * event altogether. Presses of the close key are answered after delivery, when it is known what
 * the receiver did with them.
 */
#include "zcoreapplication.h"

#include "zdesktopwatcher_p.h"
#include "zonlinefileconfig.h"
#include "zthreadtiming.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/window/dialogplacement.h"
#include "dozovov/window/zclosekey_p.h"
#include "dozovov/window/zdialogkeyboard_p.h"
#include "dozovov/window/zframeinput_p.h"
#include "dozovov/window/zmapreminder_p.h"
#include "os/x11/keyboardoffers.h"
#include "os/x11/lookuperrors.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "zrt/i18n.h"
#include "zrt/product.h"

#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

constexpr char MakerName[] = "Tolvane";
constexpr char FallbackLanguage[] = "en_US";

// False for an empty path or a file that does not load, and the translator is then freed. On
// success it is released to its parent, the application, because installTranslator() takes no
// ownership.
bool installCatalogue(const QString &path)
{
    auto translator = std::make_unique<QTranslator>(qApp);
    return !path.isEmpty() && translator->load(path) && QCoreApplication::installTranslator(translator.release());
}

// Qt may ask where a new window is while the window manager still holds its frame at the origin. No further
// notice follows, so everything that is placed relative to that window would be off.
void correctStalePosition(QWindow *window)
{
    // Limited to exposed, frameless top-level windows that Qt believes to be at (0, 0); once Qt
    // has a corrected position, later expose events stop here.
    if (!window->isExposed() || window->parent() || !window->position().isNull()
        || !window->flags().testFlag(Qt::FramelessWindowHint))
        return;
    // Both rectangles are in the screen's own pixels, which differ from the window's own wherever the toolkit scales.
    const QRect actual = os::windowGeometry(window->winId());
    // A window that really is at the origin needs no change. Otherwise the position comes from the
    // window system and the size from Qt, converted to native pixels: at a scale of 2, a window of
    // 400 x 300 is reported as 800 x 600.
    if (actual.isValid() && !actual.topLeft().isNull())
        QWindowSystemInterface::handleGeometryChange(
            window, QRect(actual.topLeft(), QHighDpi::toNativePixels(window->size(), window)));
}

} // namespace

struct ZCoreApplication::Private
{
    QString productName;
    QString productVersion;
    ZDesktopWatcher desktopWatcher;
    ZFrameInput frameInput;
    ZDialogKeyboard dialogKeyboard;
    ZMapReminder mapReminder;
    ZThreadTiming threadTiming;
    ZDomainMgr domainManager;
    zacctoutsdk::ZAccountSdkProxy accountSdk;
    std::unique_ptr<dozovov::ZAsyncScheduler> scheduler = std::make_unique<dozovov::ZAsyncScheduler>();
};

ZCoreApplication::ZCoreApplication(int &argc, char **argv, const QString &applicationName, const QString &productName,
                                   const QString &productVersion)
    : QApplication(argc, argv)
{
    setOrganizationName(MakerName);
    if (!applicationName.isEmpty())
        setApplicationName(applicationName);
    // Made after the QApplication base, since the desktop watcher needs the screens and the event
    // dispatcher. Until this assignment m_core is null, so the services' constructors must not
    // call accessors that read it.
    m_core = std::make_unique<Private>();
    m_core->productName = productName.isEmpty() ? zrt::productName() : productName;
    m_core->productVersion = productVersion.isEmpty() ? zrt::productVersion() : productVersion;
    setApplicationVersion(m_core->productVersion);
    os::enableWindowMessages();
    os::ignoreVanishedWindowLookups();
    os::takeOfferedKeyboard();
}

ZCoreApplication::~ZCoreApplication()
{
    // Tasks that are still running may ask for the other services.
    m_core->scheduler.reset();
    m_core.reset();
}

ZCoreApplication *ZCoreApplication::instance()
{
    return qobject_cast<ZCoreApplication *>(QCoreApplication::instance());
}

QString ZCoreApplication::productName() const
{
    return m_core->productName;
}

QString ZCoreApplication::productVersion() const
{
    return m_core->productVersion;
}

QString ZCoreApplication::currentLanguageStr()
{
    return zrt::i18n::uiLanguage();
}

// Qt asks the translator installed last first, so the named catalogues override the suite's. If
// ":/translations/de_DE.qm" does not load, for example, the en_US one takes its place; a named
// catalogue that fails to load is skipped.
void ZCoreApplication::setupTranslators(const QStringList &names)
{
    const QString suiteCatalogue = QStringLiteral(":/translations/%1.qm");
    if (!installCatalogue(suiteCatalogue.arg(currentLanguageStr())))
        installCatalogue(suiteCatalogue.arg(FallbackLanguage));
    for (const QString &name : names)
        installCatalogue(zrt::i18n::getFilePath(name + ".qm"));
}

void ZCoreApplication::setupDnsHook()
{
    // Host names are left to the system's resolver, which administrators can already redirect.
}

// The pointer leads into the private object and is valid until the application is destroyed.
ZThreadTiming *ZCoreApplication::getThreadTiming() const
{
    return &m_core->threadTiming;
}

ZDcInfoC *ZCoreApplication::getDcInfo() const
{
    return ZDcInfoC::instance();
}

ZPluginManager *ZCoreApplication::getPluginMgr() const
{
    return ZPluginManager::getInstance();
}

ZLibraries *ZCoreApplication::libraries() const
{
    return ZLibraries::getInstance();
}

ZDomainMgr *ZCoreApplication::getDomainMgr() const
{
    return &m_core->domainManager;
}

dozovov::ZAsyncScheduler *ZCoreApplication::asyncScheduler() const
{
    return m_core->scheduler.get();
}

zacctoutsdk::ZAccountSdkProxy *ZCoreApplication::getAccountSDK() const
{
    return &m_core->accountSdk;
}

// Returns the rectangle unchanged and leaves the flag unwritten, so a caller must initialise the
// flag itself.
QRect ZCoreApplication::dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *, bool *) const
{
    return rect;
}

bool ZCoreApplication::notify(QObject *receiver, QEvent *event)
{
    // Windows and widgets live on the main thread; other threads' events pass through here too.
    if (receiver && (receiver->isWindowType() || receiver->isWidgetType()) && m_core) {
        m_core->desktopWatcher.inspect(receiver, event);
        m_core->dialogKeyboard.inspect(receiver, event);
        m_core->mapReminder.inspect(receiver, event);
        if (receiver->isWindowType() && event->type() == QEvent::Expose)
            correctStalePosition(static_cast<QWindow *>(receiver));
        if (receiver->isWidgetType() && dozovov::movesUnplacedDialog(event))
            dozovov::centreUnplacedDialog(static_cast<QWidget *>(receiver), event);
        // A filtered event counts as handled: neither the receiver nor the close key handling
        // below sees it.
        if (receiver->isWindowType() && m_core->frameInput.filter(static_cast<QWindow *>(receiver), event))
            return true;
    }
    const bool atWindow = receiver && ZCloseKey::isPress(receiver, event);
    if (!atWindow && !(receiver && ZCloseKey::isHandedOn(receiver, event)))
        return QApplication::notify(receiver, event);
    // Delivery may delete the receiver, for instance when a handler closes its dialog, so the
    // answer is given only if the receiver still exists.
    const QPointer<QObject> target = receiver;
    const bool delivered = QApplication::notify(receiver, event);
    if (target && atWindow)
        ZCloseKey::answer(static_cast<QWindow *>(receiver), event);
    else if (target)
        ZCloseKey::answer(static_cast<QWidget *>(receiver)->window()->windowHandle(), event);
    return delivered;
}

ZOnlineFileConfigMgr *ZCoreApplication::onlineFileConfigMgr() const
{
    return ZOnlineFileConfig::instance();
}
