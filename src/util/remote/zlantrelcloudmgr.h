#pragma once

#include "zlantrelconfigcenterinfo.h"

#include <QHash>
#include <QObject>

class ZCloudLantrelProxy;

// Reads values from the configuration centre, on any thread, and has their remote group published there. The
// publishing starts from the event loop, so the first reads of a run see what an earlier run published.
class ZLantrelCloudMgr : public QObject
{
    Q_OBJECT

public:
    static ZLantrelCloudMgr *instance();

    bool requestProxy(const ZLantrelConfigCenterInfo &info);
    bool readBool(const ZLantrelConfigCenterInfo &info, bool defaultValue);
    QVariant readValue(const ZLantrelConfigCenterInfo &info, const QVariant &defaultValue);

private slots:
    void onInitLantrelCloudProxy(const ZLantrelConfigCenterInfo &info);

private:
    ZLantrelCloudMgr();

    // Used on the manager's thread only.
    QHash<QString, ZCloudLantrelProxy *> m_proxies;
};
