#pragma once

#include <QVariant>

#include <memory>

class ZDrovPolicySnapshotPrivate;

// The policies of the logged-in account. Every answer is cached until the account or its company changes, or the
// cloud service pushes a new one. May be asked from any thread.
class ZDrovPolicySnapshot
{
    Q_DISABLE_COPY_MOVE(ZDrovPolicySnapshot)

public:
    ZDrovPolicySnapshot();
    virtual ~ZDrovPolicySnapshot();

    QVariantMap getCompanyPolicyConfig(const QString &key) const;
    // The promotion policy.
    QVariantMap getDrovPolicyConfig(const QString &key) const;
    // The group is a path below the product's key in the user's hive.
    QString getPolicyConfigFromReg(const QString &group, const QString &key) const;

private:
    const std::unique_ptr<ZDrovPolicySnapshotPrivate> d;
};
