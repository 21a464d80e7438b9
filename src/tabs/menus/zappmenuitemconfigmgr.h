#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

/// One app item of the tab menu, as the function configuration describes it.
struct AppMenuFuncConfig
{
    QString id;
    QString appId;
    QString action;
    QString text;
    QString appCmdObj;
    QStringList iconUrls;
    QStringList formats;
};

/// One entry of a template: the formats it serves and what it supplies; an undefined value where it has none.
struct AppMenuTemplateEntry
{
    QStringList formats;
    QJsonValue value = QJsonValue(QJsonValue::Undefined);
};

/// A named table of values by format, with the value of its "*" entry as the default.
struct AppMenuTemplate
{
    QList<AppMenuTemplateEntry> entries;
    QJsonValue defaultValue = QJsonValue(QJsonValue::Undefined);
};

/// The apps that the tab menu offers for one file format.
struct AppMenuFormatConfig
{
    QString format;
    QString menuText;
    QStringList funcs;
};

/// The tab menu's app items and which formats they serve, read from the remote feature configuration and kept up
/// to date while the manager lives.
class ZAppMenuItemConfigMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZAppMenuItemConfigMgr(QObject *parent);
    /// Takes back both watches, so that no change notice reaches a manager that is gone.
    ~ZAppMenuItemConfigMgr() override;

    /// An empty record for a format that has no items. Valid until the next change of the configuration.
    const AppMenuFormatConfig &formatConfig(const QString &format) const;
    /// \a id is one of a formatConfig()'s funcs.
    const AppMenuFuncConfig &funcConfig(const QString &id) const;

private slots:
    void onFuncConfigChanged();
    void onFormatConfigChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
