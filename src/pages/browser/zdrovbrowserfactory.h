#pragma once

#include "zdrovbrowserwidgetbase.h"
#include "zdrovexport.h"

#include <QList>
#include <QPointer>

/// The browser module's factory object, which the module registers as it loads, and the list of live browser widgets.
class ZDROV_EXPORT ZDrovBrowserFactory
{
public:
    static void registerFactory(QObject *factory);
    static void unregisterFactory();
    static QObject *factory();

    static void addInstance(ZDrovBrowserWidgetBase *widget);
    static void removeInstance(ZDrovBrowserWidgetBase *widget);
    /// The first live widget of the kind that may be handed out again; kinds 2 and 3 must match the app id too,
    /// ignoring case.
    static ZDrovBrowserWidgetBase *peekInstance(ZDrovBrowserType::BrowserType type, const QString &appId);
    static QList<ZDrovBrowserWidgetBase *> instances();
};
