#pragma once

#include <QObject>

// The addresses of the suite's servers, as the deployment configures them.
class ZDomainMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The base address for a key such as "root" or "home"; empty when none is configured.
    QString getDomainUrl(const QString &key) const;
    QString getAccountUrl() const;
    // Whether the servers are the customer's own.
    bool isIntranet() const;
};
