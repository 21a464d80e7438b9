#include "ztraceservicename.h"

#include "os/paths.h"
#include "os/programs.h"

#include <QFileInfo>

namespace {

struct Naming
{
    const char *name;
    const char *service;
};

constexpr char ShellService[] = "drovane";

constexpr Naming Applications[] = {
    {"ardooffice", ShellService},  {"ardo_host", ShellService}, {"ardo_host_ostrel", ShellService},
    {"ardobackend", ShellService}, {"zdrovane", ShellService},  {"rururiv", "pdf"},
};

// The program "ardo" is named after the first of these libraries that it has loaded.
constexpr Naming Components[] = {
    {"ardomain", "ardo"},
    {"calqmain", "calq"},
    {"slydmain", "slyd"},
    {"pdfmain", "pdf"},
    {"ofdmain", "ofd"},
    {"zdrovane", ShellService},
    {"didividavadizur", "ardocloudsvr"},
};

} // namespace

QByteArray traceMapServiceName(const QByteArray &applicationName)
{
    const QByteArray name = QString::fromUtf8(applicationName).toLower().toUtf8();
    for (const Naming &application : Applications) {
        if (name == application.name)
            return application.service;
    }
    return name;
}

QByteArray traceServiceNameForProcess()
{
    const QString program = os::executablePath();
    if (program.isEmpty())
        return "unknown";
    const QString stem = QFileInfo(program).completeBaseName().toLower();
    if (stem != QLatin1String("ardo"))
        return traceMapServiceName(stem.toUtf8());
    for (const Naming &component : Components) {
        if (os::isLibraryLoaded(QLatin1String(component.name)))
            return component.service;
    }
    return ShellService;
}
