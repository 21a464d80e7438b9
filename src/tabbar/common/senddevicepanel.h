#pragma once

#include <QMap>
#include <QString>

class QRect;
class QWidget;
class ZCloudSvrProxy;

/// The request that has the cloud service show its panel for sending a document to one of the user's devices. Both tab
/// bars make it; they differ in where they attach the panel.
struct SendDevicePanelRequest
{
    QString source;
    QString fileId;
    QString fileName;
    QString filePath;
    QString fileSize;

    /// The panel attaches to \a anchor, in global pixels.
    QMap<QString, QString> anchoredArguments(const QRect &anchor) const;
    /// The panel stands centred on a window of geometry \a window: the position is its top-right corner.
    QMap<QString, QString> centredArguments(const QRect &window) const;

    /// What a bar without a cross-device button attaches to: a strip as high as \a bar, right of its right edge.
    static QRect besideBar(const QWidget *bar);
    /// Sends the call, whose outcome the cloud service keeps to itself.
    static void send(ZCloudSvrProxy *service, const QMap<QString, QString> &arguments);
};
