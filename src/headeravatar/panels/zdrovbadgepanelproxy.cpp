/*
 * Passes calls on to a badge panel that lives in a separately loaded module and is reached by
 * method and signal names only. The first showBadgePanel() goes through init(), which loads the
 * module and makes the panel; hiding before that does nothing. Signals of the panel are relayed to
 * signals of the same name here, and term() deletes the panel when the application is about to
 * quit.
 */
#include "zdrovbadgepanelproxy.h"

#include "panelmodule.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

const char *const Tag = "ZDrovBadgePanelProxy";

const PanelEntries BadgePanelEntries = {"CreateBadgePanelImpl", "GetBadgePanelObjName", "DeleteBadgePanelImpl"};

} // namespace

ZDrovBadgePanelProxy *ZDrovBadgePanelProxy::getInstance()
{
    static ZDrovBadgePanelProxy *const proxy = new ZDrovBadgePanelProxy(QCoreApplication::instance());
    return proxy;
}

ZDrovBadgePanelProxy::ZDrovBadgePanelProxy(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZDrovBadgePanelProxy::term);
}

ZDrovBadgePanelProxy::~ZDrovBadgePanelProxy() = default;

void ZDrovBadgePanelProxy::init()
{
    // The flag is set before the load is tried, so a failed load is reported once and not tried
    // again at the next show.
    if (std::exchange(m_initialized, true))
        return;
    if (!loadPanelModule()) {
        writePanelLoadError(Tag);
        return;
    }
    createBadgePanelImpl();
}

void ZDrovBadgePanelProxy::createBadgePanelImpl()
{
    m_panel = createPanel(BadgePanelEntries);
    if (!m_panel)
        return;
    // The panel is known only as a QObject, so the signals are joined by name at run time; a
    // renamed signal still compiles.
    connect(m_panel, SIGNAL(sigBadgePanelShow(QString)), this, SIGNAL(sigBadgePanelShow(QString)));
    connect(m_panel, SIGNAL(sigBadgePanelHide(QString)), this, SIGNAL(sigBadgePanelHide(QString)));
}

void ZDrovBadgePanelProxy::deleteBadgePanelImpl()
{
    deletePanel(BadgePanelEntries);
}

void ZDrovBadgePanelProxy::term()
{
    deleteBadgePanelImpl();
}

bool ZDrovBadgePanelProxy::isInited() const
{
    return m_initialized;
}

void ZDrovBadgePanelProxy::showBadgePanel(QWidget *anchor, const QString &source)
{
    init();
    if (m_panel)
        QMetaObject::invokeMethod(m_panel, "showBadgePanel", Q_ARG(QWidget *, anchor), Q_ARG(QString, source));
}

void ZDrovBadgePanelProxy::hideBadgePanel()
{
    if (m_panel)
        QMetaObject::invokeMethod(m_panel, "hideBadgePanel");
}
