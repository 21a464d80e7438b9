#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QPointer>

#include <map>

class QWidget;
class ZAppObj;

/// The shell's wrapper around one app of the app manager, for the modules that list apps as entries: it loads the app
/// when the entry is picked, tells a load widget the progress, runs the app once it is loaded, and opens the entry's
/// address instead when the app cannot be had.
class ZDROV_EXPORT ZProxyPugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appID READ appID WRITE setAppID)

public:
    /// The parent places the wrapper in a main window, where its address opens.
    explicit ZProxyPugin(QObject *parent = nullptr);
    ~ZProxyPugin() override;

    void setAppID(const QString &id);
    QString appID() const;
    void setAppProperty(std::map<QString, QString> properties);

    /// A hidden load widget wired to this wrapper, or null when the entry's address stands in for the app.
    QWidget *requestWidget(QWidget *parent, QString source, QString extra);

public slots:
    /// The user picked the entry.
    void onTrigger();

signals:
    void loadSuccess(const QString &appId);
    void loadFailed();
    void loadProgress(double progress);
    void feedBack();
    void sigAppAboutToRun();

protected:
    virtual void runApp();

protected slots:
    void onAppLoadSuccess();
    void onAppLoadFailed();
    void onAppLoadProgress(double progress);
    void onAppMgrLoadFinished();
    void onAppLoadCancel();
    void onAppLoadAgain();

protected:
    void setupAppObj();
    void setAppObjPorperty();
    static QString getEntrance();
    static QString getFullUrl(const QString &url);
    /// Whether a page opened.
    bool openUrl(const QString &url);

private:
    QString property(const QString &key) const;
    bool hasProperty(const QString &key) const;
    bool isReady() const;

    QString m_appId;
    QPointer<ZAppObj> m_appObj;
    std::map<QString, QString> m_properties;
    bool m_triggered = false;
    QString m_action;
};
