#include "relaunch.h"

#include "app/zdrovapplication.h"
#include "pages/close/zdrovclosehandler.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/dirs.h"
#include "zrt/zprocess.h"

#include <QStringList>

namespace relaunch {

QStringList arguments(bool componentMode, const QString &reason)
{
    QString first = QStringLiteral("/drovane");
    if (componentMode) {
        const QString name = drovApp ? drovApp->applicationName() : QString();
        first = name.isEmpty() ? QStringLiteral("/ardo") : u'/' + name;
    }
    return {first, QStringLiteral("/from=") + reason};
}

bool start(const QStringList &arguments)
{
    if (ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr)
        startup->stopMonitorMemory();
    return zrt::zsafe::ZProcess::StartDetach(zrt::dirs::compactLaunchExePath(), arguments, QString());
}

void closeApplication(std::function<void(bool aborted)> finished)
{
    if (!drovApp)
        return;
    auto *handler = new ZDrovCloseHandler(drovApp);
    QObject::connect(handler, &ZDrovCloseHandler::finished, drovApp, std::move(finished), Qt::DirectConnection);
    handler->run();
}

} // namespace relaunch
