/*
 * Maps an application name to its untitled name, save suffix and close heartbeat.
 */
#include "component.h"

#include "pages/monitor/heartbeatsteps.h"

#include <QCoreApplication>

Component Component::named(const QString &appName)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Component", text); };
    if (appName == "calq")
        return {appName, tr("Workbook%1"), "xlsx", HeartbeatStep::SpreadsheetQueryClose};
    if (appName == "slyd")
        return {appName, tr("Presentation%1"), "pptx", HeartbeatStep::PresentationQueryClose};
    // Every other name lands here and, save for "ardo", is its own suffix: "odt" would give "odt".
    return {appName, tr("Document%1"), appName == "ardo" ? "docx" : appName, HeartbeatStep::WriterQueryClose};
}
