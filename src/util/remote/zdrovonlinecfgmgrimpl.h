#pragma once

#include "zdrovonlinecfgmgr.h"

#include <QHash>

// Loads the items once from "online_cfg.json" and merges in what the recent-file service pushes. Items are never
// removed, and the file is never written here.
class ZDrovOnlineCfgMgrImpl : public ZDrovOnlineCfgMgr
{
    Q_OBJECT

public:
    explicit ZDrovOnlineCfgMgrImpl(QObject *parent);

    void init() override;
    ZDrovOnlineCfgData getOnlineCfg(const QString &name) const override;
    QObject *asObject() override;

signals:
    // After every merge.
    void signalOnlineCfgUpdate();
    // After a merge that changed something.
    void signalOnlineCfgUpdate(const QStringList &changedNames);

private slots:
    void slotNotifyOnlineCfgUpdate(const QString &json);

private:
    bool store(const QString &name, const ZDrovOnlineCfgData &item);

    QHash<QString, ZDrovOnlineCfgData> m_items;
};
