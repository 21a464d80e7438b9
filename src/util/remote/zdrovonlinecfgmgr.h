#pragma once

#include <QObject>

struct ZDrovOnlineCfgData
{
    int code = 0;
    QString detail;
    QString msg;
    // The text of a JSON object.
    QString data;

    bool operator==(const ZDrovOnlineCfgData &other) const
    {
        return code == other.code && detail == other.detail && msg == other.msg && data == other.data;
    }
    bool operator!=(const ZDrovOnlineCfgData &other) const { return !(*this == other); }
};

// The named configuration items that the cloud side hands out for this client.
class ZDrovOnlineCfgMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void init() = 0;
    // An empty item when there is none of this name.
    virtual ZDrovOnlineCfgData getOnlineCfg(const QString &name) const = 0;
    // The sender of the update signals.
    virtual QObject *asObject() = 0;
};
