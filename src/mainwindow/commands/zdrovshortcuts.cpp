#include "zdrovshortcuts.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/opener.h"
#include "os/x11/windowlock.h"
#include "plugins/security/integrationantiscreenshot.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "systemmenu.h"
#include "util/account/cloudfolders.h"
#include "util/widgets/modaldialogover.h"
#include "zdrovshortcut_tab.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QUrl>

namespace {

constexpr char SystemMenuKey[] = "specialkey_sysmenu";
/// The system's key that closes a window. A document forwards it when the window manager has left it to the window,
/// which it does for a moment whenever the keyboard's map changes.
constexpr char CloseWindowKey[] = "Alt+F4";

constexpr std::pair<const char *, ZDrovShortcut_Tab::Kind> TabKeys[] = {
    {"Ctrl+N", ZDrovShortcut_Tab::NewTab},
    {"Ctrl+W", ZDrovShortcut_Tab::CloseTab},
    {"Ctrl+F4", ZDrovShortcut_Tab::CloseTab},
    {"Ctrl+Tab", ZDrovShortcut_Tab::NextTab},
    {"Ctrl+Shift+Tab", ZDrovShortcut_Tab::PreviousTab},
};

bool protectsSecuredDocuments()
{
    static const bool on = zrt::zcmc::support("SecDocMemoryOpenPolicy");
    return on;
}

} // namespace

ZDrovShortcuts::ZDrovShortcuts(QWidget *parent)
    : QObject(parent)
{
    if (const ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr) {
        connect(host, &ZDrovProcessHost::shortcutsActivated, this, &ZDrovShortcuts::on_processHost_shortcutsActivated);
        connect(host, &ZDrovProcessHost::sendCommand, this, &ZDrovShortcuts::on_processHost_sendCommand);
    }
    addBuiltInShortcuts(parent);
    addSpecialKeys(SystemMenuKey);
    initVornWatch();
}

ZDrovShortcuts::~ZDrovShortcuts()
{
    for (const QPointer<ZDrovShortcut> &shortcut : std::exchange(m_shortcuts, {}))
        delete shortcut;
}

void ZDrovShortcuts::addBuiltInShortcuts(QWidget *window)
{
    if (zrt::product::isMacAutoTest())
        addShortcut(new ZDrovShortcut_OpenFile("Meta+O", window));
    addShortcut(new ZDrovShortcut_OpenFile("Ctrl+O", window));
    for (const auto &[key, kind] : TabKeys)
        addShortcut(new ZDrovShortcut_Tab(key, window, kind));
    addShortcut(new ZDrovShortcut_ShowTabMgrPanel("Ctrl+Alt+A", window));
}

void ZDrovShortcuts::addShortcut(ZDrovShortcut *shortcut)
{
    const auto activate = [this, shortcut] { shortcutActivated(shortcut); };
    connect(shortcut, &QShortcut::activated, this, activate);
    connect(shortcut, &QShortcut::activatedAmbiguously, this, activate);
    // One deleted elsewhere leaves the list, so that count() and shortcutAt() never give a dead shortcut.
    connect(shortcut, &QObject::destroyed, this, [this] { m_shortcuts.removeAll(nullptr); });
    m_shortcuts.append(shortcut);
}

void ZDrovShortcuts::removeShortcut(ZDrovShortcut *shortcut)
{
    if (!shortcut)
        return;
    m_shortcuts.removeOne(shortcut);
    delete shortcut;
}

int ZDrovShortcuts::count() const
{
    return m_shortcuts.size();
}

ZDrovShortcut *ZDrovShortcuts::shortcutAt(int index) const
{
    return m_shortcuts.value(index);
}

ZDrovShortcut *ZDrovShortcuts::findShortcut(const QString &key) const
{
    for (ZDrovShortcut *shortcut : m_shortcuts) {
        if (shortcut && shortcut->keyText() == key)
            return shortcut;
    }
    return nullptr;
}

void ZDrovShortcuts::openMoreShortcut()
{
    const QString address = domainUrlForKey("365nimbra") + "/l/coAZXBY48Kg4";
    if (zrt::zsafe::ZProcess::checkUrl(address))
        os::openUrl(QUrl(address));
}

void ZDrovShortcuts::addSpecialKeys(const QString &key)
{
    m_specialKeys.insert(key);
}

void ZDrovShortcuts::removeSpecialKeys(const QString &key)
{
    m_specialKeys.remove(key);
}

QString ZDrovShortcuts::findSpecialKeys(const QString &key) const
{
    return m_specialKeys.contains(key) ? key : QString();
}

// A window manager may leave the window behind a modal dialog active, and a document may forward its keys: a key
// that closed a tab or opened a dialog there would act under the dialog, unseen. A dialog of another window leaves
// this one's keys alone.
bool ZDrovShortcuts::acts() const
{
    return m_enableShortcuts && !isBehindModalDialog(qobject_cast<QWidget *>(parent()));
}

void ZDrovShortcuts::shortcutActivated(ZDrovShortcut *shortcut)
{
    if (acts())
        shortcut->execute();
}

void ZDrovShortcuts::on_processHost_shortcutsActivated(const QString &key)
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window || window != parent())
        return;
    // The window manager's close, which is no shortcut of the window's: a hidden tab bar leaves it in force, and only
    // a modal dialog or a lock of the window holds it back, as they hold back the manager's own.
    if (key == CloseWindowKey) {
        if (!isBehindModalDialog(window) && os::isWindowEnabled(window->winId()))
            window->close();
        return;
    }
    if (!acts())
        return;
    if (findSpecialKeys(key) == SystemMenuKey)
        showSystemMenu(window);
    else if (ZDrovShortcut *shortcut = findShortcut(key))
        emit shortcut->activated();
}

void ZDrovShortcuts::on_processHost_sendCommand(qint64 windowId, const QString &command)
{
    const QStringList parts = command.split('/');
    if (parts.size() < 3)
        return;
    if (parts[0].contains("common") && parts[1].contains("hideTabBar")) {
        m_enableShortcuts = parts[2].contains("show");
    } else if (protectsSecuredDocuments() && parts[0].contains("docpermission") && parts[1].contains("screenshot")) {
        if (auto *protection = IntegrationAntiScreenshot::instance())
            protection->setProtected(windowId, !parts[2].contains("false"));
    }
}
