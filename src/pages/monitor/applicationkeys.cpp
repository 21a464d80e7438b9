#include "applicationkeys.h"

#include "pages/plugin/zdrovpluginwidget.h"

#include <QCoreApplication>

namespace {

struct Application
{
    const char *key;
    const char *name;
};

Application applicationOf(int type)
{
    switch (type) {
    case ZDrovPluginWidget::pageArdo:
        return {"Ardo", QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "Writer ")};
    case ZDrovPluginWidget::pageCalq:
        return {"Calq", QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "Spreadsheet ")};
    case ZDrovPluginWidget::pageSlyd:
        return {"Slyd", QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "Presentation ")};
    case ZDrovPluginWidget::pageMarrel:
        return {"Pdf", QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "PDF ")};
    default:
        return {"Drovane", ""};
    }
}

} // namespace

QString appKeyOfPageType(int type)
{
    return applicationOf(type).key;
}

QString appSourceOfPageType(int type)
{
    return appKeyOfPageType(type).toLower();
}

QString componentNameOfPageType(int type)
{
    return QCoreApplication::translate("ZExceptionCrashWidgetAdapter", applicationOf(type).name);
}
