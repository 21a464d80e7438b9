#pragma once

#include <QMap>
#include <QObject>
#include <QVariantMap>

class ZAppContext;

/// One app of the catalogue: its description, the check and load of its files, and the instance that its library
/// makes. It loads step by step on the event loop, so that a caller can show the progress and cancel.
class ZAppObj : public QObject
{
    Q_OBJECT

public:
    /// \a description is the parsed app.json of the app's folder \a folder.
    ZAppObj(const QString &appId, const QVariantMap &description, const QString &folder, QObject *parent = nullptr);
    ~ZAppObj() override;

    QString appId() const;
    /// The description's "name".
    QString name() const;
    /// A value of the description's "properties", such as "launcherType".
    QVariant appProperty(const QString &name, const QVariant &defaultValue = {}) const;
    /// The description's "entry" map.
    QVariantMap entry() const;

    /// Every file that the description lists exists.
    bool isAvailable() const;
    bool isLoaded() const;
    bool isLoading() const;
    /// Equals isLoaded().
    bool isRunnable() const;

    /// Checks the listed files' hashes, then loads the library and makes its instance; the signals tell the outcome.
    void load(int mode, int flags);
    /// Ends a load at its next step, with loadCanceled().
    void cancelLoad();
    /// What the instance's run answers; false when there is none.
    bool run(ZAppContext &context);
    /// The object that the app's library made; null until the app is loaded.
    QObject *instanceObject() const;

    /// The files that the description lists, by their paths, each with its SHA-256 in hexadecimal.
    QMap<QString, QByteArray> files() const;

signals:
    /// A fraction from 0 to 1.
    void loadProgress(double progress);
    void loadSuccess();
    void loadFailed();
    void loadCanceled();

private:
    void loadStep();
    void finishLoad(bool succeeded);

    struct Private;
    Private *d;
};
