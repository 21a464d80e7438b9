#include "zdrovclientsvrproxy.h"

#include "util/unimplemented.h"

namespace {
// The COM-style answer of a request that failed before the app ran.
constexpr long AbortResult = long(0x80004004);
} // namespace

ZDrovClientSvrProxy::ZDrovClientSvrProxy(QObject *parent)
    : ZClientSvrProxy(parent)
{
}

void ZDrovClientSvrProxy::mainWindowRestoreMaximized(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::mainWindowClosed(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::mainWindowMinimized(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::addBrowserPage(QWidget *, const QString &, bool, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::dragContainerWindow(QWidget *, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::forwardWebWidgetMouseEvent(QWidget *, QEvent::Type, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::addPlexaPage(QWidget *, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientSvrProxy::createDocumentFromType(QWidget *, const QString &, const QString &, bool, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovClientSvrProxy::launchDocument(QWidget *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

long ZDrovClientSvrProxy::runAppWithMode(QObject *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return AbortResult;
}

void ZDrovClientSvrProxy::openUserCenterPage(const QString &, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}
