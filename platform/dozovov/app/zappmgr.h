#pragma once

#include "dozovov/plugin/zappcontext.h"

#include <QIcon>
#include <QObject>
#include <QVariantMap>

#include <memory>

class ZAppObj;

/// Runs an app of the catalogue, loading it first when it is not loaded.
class ZAppRunner
{
public:
    virtual ~ZAppRunner() = default;

    /// False for an unknown or unavailable app; for a loaded one, what its run answers; otherwise true once its load
    /// has started, and it runs when the load succeeds.
    virtual bool runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *requester = nullptr,
                        int flags = 0);
};

/// The catalogue of the suite's apps: every "modules/<id>/app.json" of the install folder. Making it costs no I/O;
/// init() reads the catalogue on the next turn of the event loop and then emits loadFinished().
class ZAppMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZAppMgr(QObject *parent = nullptr);
    ~ZAppMgr() override;

    /// The process's manager, made on the first call.
    static ZAppMgr *getInstance();

    /// init() was called.
    virtual bool isInited() const;
    virtual void init();
    /// The catalogue has been read.
    virtual bool isLoaded() const;
    /// Reads the catalogue now, for a caller that must answer at once, unless it has been read. The manager then
    /// counts as initialised, and loadFinished() has been emitted.
    void readCatalogue();

    /// May be null.
    virtual ZAppRunner *getAppRunner() const;
    /// Null for an id that the catalogue does not hold, and for every id until the catalogue has been read.
    virtual ZAppObj *getApp(const QString &appId) const;
    /// The catalogue's apps by id; empty until it is loaded.
    QList<ZAppObj *> apps() const;
    /// JSON text [{"appId", "name"}] of the apps whose id or name holds the keyword, ignoring case; "[]" for an empty
    /// keyword. \a scene is a scene name, such as "startpage".
    virtual QString appSearch(const QString &keyword, const QString &scene, int type) const;

    /// Draws the apps' icons anew after a change of skin.
    virtual void setupIconLoader();
    /// The icon in one colour: a colour's name ("#1f1f1f") or the theme class of an icon colour group. The icon as it
    /// is for an empty name or a class without an icon colour; null for a null icon.
    virtual QIcon bindIconColor(const QIcon &icon, const QString &themeName) const;
    /// The picture of the first address registered under the key that gives one; null when none does. A \a themed
    /// icon is kept for the current skin; any other is read anew.
    virtual QIcon getIcon(const QString &key, bool themed) const;
    /// Registers the address of an icon under a key, after those registered before: a path, a file: or qrc: address,
    /// a resource (":/...") or a base64 data: address. Pictures are read only when an icon is asked for.
    virtual void addIconUrl(const QString &key, const QString &url);

signals:
    void loadFinished();

private:
    struct Private;
    Private *d;
};
