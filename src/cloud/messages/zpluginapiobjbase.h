#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

/// The base of the shell's proxies of a plug-in that publishes an API object under a fixed name with the plug-in
/// manager. It finds the object, follows later registrations under that name, and lets the derived proxy connect to
/// the object when it is attached and disconnect when it is let go.
class ZPluginApiObjBase : public QObject
{
    Q_OBJECT

public:
    ZPluginApiObjBase(QObject *parent, const QString &apiObjName);
    ~ZPluginApiObjBase() override;

    /// Looks the object up on the next turn of the event loop, once the derived constructor has finished.
    void updateApiInstanceObjLater();

    QObject *apiObj() const { return m_apiObj.data(); }
    bool isApiObjAttached() const { return !m_apiObj.isNull(); }
    QString apiObjName() const { return m_apiObjName; }

public slots:
    virtual void onAppAboutToQuit();

signals:
    void apiObjInit();
    void apiObjUnInit();

protected slots:
    void onUpdateApiInstanceObj();
    virtual void onPluginInstanceObjectRegisted(const QString &name);

protected:
    virtual void initApiInstanceObj();
    virtual void uninitApiInstanceObj();
    virtual void onApiObjAttached() = 0;
    virtual void onApiObjDetached();

private:
    QPointer<QObject> m_apiObj;
    const QString m_apiObjName;
};
