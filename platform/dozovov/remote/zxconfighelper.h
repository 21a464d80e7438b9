#pragma once

#include <QJsonObject>
#include <QSharedPointer>
#include <QString>

// One named record of the interface kit's configuration: a JSON object. A record that is missing, or that does not
// name the address it leads to in "link", is not valid.
class ZxGroundInfo
{
public:
    explicit ZxGroundInfo(const QJsonObject &fields = {});

    bool isValid() const;
    // The web address that the record leads to.
    QString linkText() const;
    QString text(const QString &field) const;

private:
    QJsonObject m_fields;
};

// The interface kit's configuration records. Whatever delivers them stores each as a JSON text in the configuration
// centre under "uiconfig/<name>"; the kit only reads them. May be used from any thread.
class ZxConfigHelper
{
public:
    static ZxConfigHelper *instance();

    // Never null; a record that is not there is not valid.
    QSharedPointer<ZxGroundInfo> queryConfigInfo(const QString &name) const;
    static QString configKey(const QString &name);

private:
    ZxConfigHelper() = default;
};
