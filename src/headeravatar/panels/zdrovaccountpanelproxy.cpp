/*
 * Forwards calls to a panel object that lives in a separately loaded module, and passes on its
 * show and hide signals. The panel is known only as a QObject, so calls and connections go by name
 * and are matched at run time. init makes one attempt to load the module and create the panel;
 * showing and reparenting trigger it on demand, while the other calls are dropped as long as there
 * is no panel. When the application is about to quit, the module is asked to destroy the panel.
 */
#include "zdrovaccountpanelproxy.h"

#include "panelmodule.h"

#include "diagnostics/trace/zdrovperfutil.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QWidget>

namespace {

const char *const Tag = "ZDrovAccountPanelProxy";

const PanelEntries AccountPanelEntries = {"CreateAccountPanelImpl", "GetAccountPanelObjName", "DeleteAccountPanelImpl"};

QString unreadMessageJson()
{
    const QJsonObject report = ZDrovUnReadMessageHandler::instance()->reportInfo();
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

} // namespace

// The application object should exist before the first call: the parent and the aboutToQuit
// connection are taken from it then and not tried again.
ZDrovAccountPanelProxy *ZDrovAccountPanelProxy::getInstance()
{
    static ZDrovAccountPanelProxy *const proxy = new ZDrovAccountPanelProxy(QCoreApplication::instance());
    return proxy;
}

ZDrovAccountPanelProxy::ZDrovAccountPanelProxy(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZDrovAccountPanelProxy::term);
}

ZDrovAccountPanelProxy::~ZDrovAccountPanelProxy() = default;

void ZDrovAccountPanelProxy::init()
{
    // The flag is set before the load, so a failed load is not repeated. isInited then answers
    // true although there is no panel, which is why the forwarding methods test m_panel too.
    if (std::exchange(m_initialized, true))
        return;
    const ZDrovScopeStubPerfUtil perf("DrovaneAccountPanelInit", "ZDrovAccountPanelProxy::init", true);
    if (!loadPanelModule()) {
        writePanelLoadError(Tag);
        return;
    }
    createAccountPanelImpl();
}

void ZDrovAccountPanelProxy::createAccountPanelImpl()
{
    m_panel = createPanel(AccountPanelEntries);
    if (!m_panel)
        return;
    // A signal renamed on either side still compiles; the connection then fails with no more than
    // a run-time warning.
    connect(m_panel, SIGNAL(sigAccountPanelShow(QString)), this, SIGNAL(sigAccountPanelShow(QString)));
    connect(m_panel, SIGNAL(sigAccountPanelHide(QString)), this, SIGNAL(sigAccountPanelHide(QString)));
}

void ZDrovAccountPanelProxy::deleteAccountPanelImpl()
{
    deletePanel(AccountPanelEntries);
}

// When the module was never loaded, deletePanel finds no library and this does nothing.
void ZDrovAccountPanelProxy::term()
{
    deleteAccountPanelImpl();
}

bool ZDrovAccountPanelProxy::isInited() const
{
    return m_initialized;
}

void ZDrovAccountPanelProxy::showAccountPanel(QWidget *anchor, const QString &source)
{
    init();
    // The method name and argument types must match what the panel declares, or the call fails at
    // run time. The unread report is built anew for each showing.
    if (m_panel)
        QMetaObject::invokeMethod(m_panel, "showAccountPanel", Q_ARG(QWidget *, anchor), Q_ARG(QString, source),
                                  Q_ARG(QString, unreadMessageJson()));
}

void ZDrovAccountPanelProxy::hideAccountPanel()
{
    // This does not call init: without a panel there is nothing to hide, and loading the module
    // for that would be wasted.
    if (m_panel)
        QMetaObject::invokeMethod(m_panel, "hideAccountPanel");
}

void ZDrovAccountPanelProxy::resetPanelParent(QWidget *parent)
{
    init();
    if (m_initialized && m_panel)
        QMetaObject::invokeMethod(m_panel, "resetPanelParent", Q_ARG(QWidget *, parent));
}

void ZDrovAccountPanelProxy::notifyCloudStorageSpaceUpdate(quint64 used, quint64 total)
{
    // An update that arrives before the panel exists is dropped, not kept for later; the two
    // policy notices below behave the same way.
    if (m_initialized && m_panel)
        QMetaObject::invokeMethod(m_panel, "notifyCloudStorageSpaceUpdate", Q_ARG(quint64, used),
                                  Q_ARG(quint64, total));
}

void ZDrovAccountPanelProxy::notifyCompanyIntroEntrancePolicy(const QString &first, const QString &second)
{
    if (m_initialized && m_panel)
        QMetaObject::invokeMethod(m_panel, "notifyCompanyIntroEntrancePolicy", Q_ARG(QString, first),
                                  Q_ARG(QString, second));
}

void ZDrovAccountPanelProxy::notifyCompanyManageEntrancePolicy(bool enabled)
{
    if (m_initialized && m_panel)
        QMetaObject::invokeMethod(m_panel, "notifyCompanyManageEntrancePolicy", Q_ARG(bool, enabled));
}
