#pragma once

#include <QObject>

/// Reports the use of plug-in features.
class ZDrovPluginCollectInfoMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void sendPluginInfoCollect(const QString &first, const QString &second, const QString &third,
                               const QString &fourth);
};
