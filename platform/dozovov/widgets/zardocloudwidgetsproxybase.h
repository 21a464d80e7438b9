#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

// What the cloud widgets module offers: web-based windows over the shell's main windows, such as a document's share
// window. The module's entry "CreateArdoCloudWidgetsProxy" gives its proxy for a name; the proxy belongs to the module.

namespace ZArdoCloudWidgetsGlobalDef::WidgetTypeDef {
enum Type { NoWidget = 0, SendFileWindow = 1, ShareWindow = 2 };
}

// One widget to open.
struct ZArdoCloudWidgetRequest
{
    int widgetType = ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow;
    // How the widget is placed: 2 centred over its parent window.
    int placement = 2;
    // How many widgets of the type may be open at once: 1 one for each parent window.
    int instancePolicy = 1;
    bool modal = false;
    QJsonObject style;
    QStringList features;
    QVariantMap params;
};

// (widget type, request id, the widget's state, the call-back's data)
using ZArdoCloudWidgetCallback =
    std::function<void(int type, const QString &requestId, const QJsonObject &state, const QJsonObject &data)>;

class ZArdoCloudWidgetsProxyBase
{
public:
    virtual ~ZArdoCloudWidgetsProxyBase() = default;

    // Opens the widget over \a parent and returns the request's id; empty when none was opened. \a source 1 is the
    // shell.
    virtual QString showWidget(QWidget *parent, int source, const ZArdoCloudWidgetRequest &request) = 0;
    // Closes the open widgets of the type.
    virtual void closeWidget(int type, int source) = 0;
    // The call-back of every widget opened afterwards.
    virtual void registerCallback(const ZArdoCloudWidgetCallback &callback) = 0;
};

using CreateArdoCloudWidgetsProxyFunc = ZArdoCloudWidgetsProxyBase *(*)(const QString &name);
