/*
 * Drives a module that is loaded at run time and reached only by name: entry points are resolved
 * from the library, and its factory object is found through a property of the application.
 * isShowPluginTips loads the module and creates the factory, whose ready signal then sets the flag
 * that later calls report. Apart from that, recordStartOpenFile starts a clock that
 * recordFinishLoading reads for a statistics event.
 */
#include "zdrovloadingtipsproxy.h"

#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/stats/zdcinfoc.h"
#include "loadingpage/failure/failurepage.h"
#include "pages/model/zdrovsubpage.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QFileInfo>

namespace {

void writeLog(const QString &message)
{
    ZxLoggerLite::writeInfo("ZDrovLoadingTipsProxy", message);
}

QString modulePath()
{
    return zrt::dirs::getLibRelativePath("zdrovloadingtips");
}

// The result tells whether the entry point was found and run, not whether it succeeded, since it
// returns nothing.
bool callModule(const char *entryPoint)
{
    auto *function = ZLibraries::getInstance()->resolve<void()>(modulePath(), entryPoint);
    if (function)
        function();
    return function != nullptr;
}

} // namespace

ZDrovLoadingTipsProxy::ZDrovLoadingTipsProxy(QObject *parent)
    : QObject(parent)
{
    // aboutToQuit comes while the application object still exists, before this proxy is destroyed
    // as its child.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ZDrovLoadingTipsProxy::term);
}

ZDrovLoadingTipsProxy *ZDrovLoadingTipsProxy::instance()
{
    // The application owns the proxy. Once it has been deleted the pointer is null and no new one
    // is made, so callers late in shutdown must expect null.
    static const QPointer<ZDrovLoadingTipsProxy> proxy = new ZDrovLoadingTipsProxy(QCoreApplication::instance());
    return proxy;
}

bool ZDrovLoadingTipsProxy::isAllEnabled() const
{
    return zrt::ZPluginsSettings().value("zdrovloadingtips/all_enable", true).toBool();
}

bool ZDrovLoadingTipsProxy::isShowPluginTips()
{
    if (std::exchange(m_firstCall, false)) {
        writeLog("isShowPluginTips bFirst");
        return false;
    }
    // The flag is set before the outcome is known, so a failed load is not tried again. The second
    // call can answer true only if the ready signal arrives during createFactoryImpl; otherwise a
    // later call does.
    if (!std::exchange(m_loaded, true) && loadDll())
        createFactoryImpl();
    writeLog(m_dataReady ? "isShowPluginTips DataReady" : "isShowPluginTips DataNotReady");
    return m_dataReady;
}

bool ZDrovLoadingTipsProxy::loadDll()
{
    ZPerfScope perf("ZDrovLoadingTipsProxy::loadDll");
    return ZLibraries::getInstance()->load(modulePath());
}

void ZDrovLoadingTipsProxy::createFactoryImpl()
{
    ZPerfScope perf("ZDrovLoadingTipsProxy::createFactoryImpl");
    if (!callModule("CreateFactoryImpl"))
        return;
    m_factory = QCoreApplication::instance()->property("__ZloadingTipsWidgetFactory__").value<QObject *>();
    if (!m_factory)
        return;
    // Connected before initConfigure, so that a ready signal sent during that call is not lost.
    dozovov::connectByName(m_factory, SIGNAL(sigPluginDataReady()), this, SLOT(onPluginDataReady()));
    dozovov::callByName(m_factory, "initConfigure");
}

void ZDrovLoadingTipsProxy::onPluginDataReady()
{
    m_dataReady = true;
    writeLog("onPluginDataReady");
}

void ZDrovLoadingTipsProxy::term()
{
    callModule("DeleteFactoryImpl");
}

void ZDrovLoadingTipsProxy::ensurePluginWidget(QWidget *host, int pageType, bool flag)
{
    if (m_factory)
        dozovov::callByName(m_factory, "ensurePluginWidget", Q_ARG(QWidget *, host),
                            Q_ARG(QString, failurepage::applicationName(pageType)), Q_ARG(bool, flag));
}

void ZDrovLoadingTipsProxy::ensureStopCarousel(QWidget *host)
{
    if (m_factory)
        dozovov::callByName(m_factory, "ensureStopCarousel", Q_ARG(QWidget *, host));
}

void ZDrovLoadingTipsProxy::recordStartOpenFile(const LoadingInfo &info)
{
    // There is one record and one clock, so a finish is measured from the latest start, whichever
    // document that was.
    m_lastOpened = info;
    m_clock.start();
}

void ZDrovLoadingTipsProxy::recordFinishLoading(const QString &path, const ZDrovPluginWidget::WidgetType &pageType)
{
    // Without a recorded start the clock is invalid and the time is reported as 0.
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    const QFileInfo file(path);
    if (m_lastOpened.newCreate || !file.exists())
        return;

    // sender() is null when this is called directly and not through a signal; then no page's tips
    // are stopped.
    const auto *subPage = qobject_cast<ZDrovSubPage *>(sender());
    if (auto *page = subPage ? qobject_cast<ZDrovArdoPage *>(subPage->page()) : nullptr)
        page->stopLoadingtips();
    // An empty file has had its tips stopped above and is only left out of the statistics.
    if (file.size() == 0)
        return;
    // The size is in units of 1024 bytes, so 1536 bytes give "1.5"; the time is in milliseconds.
    dozovov::postEvent("doc_open_tiploadingtime", {{"type", failurepage::applicationName(pageType)},
                                                   {"version", "v1.1"},
                                                   {"size", QString::number(double(file.size()) / 1024)},
                                                   {"isclouddoc", m_lastOpened.downloadFile ? "1" : "0"},
                                                   {"time", QString::number(elapsed)}});
}
