#include "openurlasync.h"

#include "os/opener.h"

#include <QThreadPool>
#include <QUrl>

bool openUrlAsync(const QUrl &url)
{
    QThreadPool::globalInstance()->start([url] { os::openUrl(url); });
    return true;
}
