#pragma once

#include <QObject>
#include <QVariant>

class ZAppContext;

/// Finds and runs the apps that the start page's search lists.
class IZSearchAppHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether the app was started.
    virtual bool runApp(const QString &appId, const ZAppContext &context, QVariant &result) = 0;
    /// The app manager's answer to the search, as text.
    virtual QString searchApp(const QString &keyword, int scene, QVariant &result) = 0;
};
