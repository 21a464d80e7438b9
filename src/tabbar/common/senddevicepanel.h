#pragma once

#include <QMap>
#include <QSize>
#include <QString>

class QRect;
class QWidget;
class ZCloudSvrProxy;

/// The request that has the cloud service show its panel for sending a document to one of the user's devices. Both tab
/// bars make it; they differ in where they attach the panel.
struct SendDevicePanelRequest
{
    /// The panel's size and the width of the strip beside a bar, in unscaled pixels; the bars scale them for the
    /// display.
    static constexpr QSize PanelSize{426, 400};
    static constexpr int StripWidth = 24;

    QString source;
    QString fileId;
    QString fileName;
    QString filePath;
    QString fileSize;

    /// The panel attaches to \a anchor, in global pixels.
    QMap<QString, QString> anchoredArguments(const QRect &anchor) const;
    /// A panel of \a panelSize stands centred on a window of geometry \a window: the position is its top-right corner.
    QMap<QString, QString> centredArguments(const QRect &window, const QSize &panelSize) const;

    /// What a bar without a cross-device button attaches to: a strip \a width wide and as high as \a bar, right of its
    /// right edge.
    static QRect besideBar(const QWidget *bar, int width);
    /// Sends the call, whose outcome the cloud service keeps to itself.
    static void send(ZCloudSvrProxy *service, const QMap<QString, QString> &arguments);
};
