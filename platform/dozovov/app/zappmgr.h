#pragma once

#include "dozovov/plugin/zappcontext.h"

#include <QIcon>
#include <QObject>
#include <QVariantMap>

#include <memory>

class ZAppRunner
{
public:
    virtual ~ZAppRunner() = default;

    virtual void runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *requester = nullptr) = 0;
};

/// The app platform of the editions that have one; see ZCoreApplication::getAppMgr.
class ZAppMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A platform that starts on demand overrides these two, and emits loadFinished() when its apps are there.
    virtual bool isInited() const { return true; }
    virtual void init() {}

    /// May be null.
    virtual ZAppRunner *getAppRunner() const = 0;
    /// What the platform knows of an app, such as its "webappTitle"; empty for an id that it does not know.
    virtual QVariantMap getApp(const QString &appId) const
    {
        Q_UNUSED(appId)
        return {};
    }
    virtual bool isLoaded() const = 0;
    /// Draws the apps' icons anew after a change of skin.
    virtual void setupIconLoader() = 0;
    /// An app's icon in the colours of an icon theme; null when it has none.
    virtual QIcon bindIconColor(const QIcon &icon, const QString &themeName) const = 0;

signals:
    void loadFinished();
};
