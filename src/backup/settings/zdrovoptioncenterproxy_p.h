#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

class ZAutoSaveSettings;

/// The options that the proxy caches, and the answers of the configuration service for the double-click option.
class ZDrovOptionCenterProxyPrivate : public QObject
{
    Q_OBJECT

public:
    /// A cache that has not been read yet.
    static constexpr int Unknown = -1;

    explicit ZDrovOptionCenterProxyPrivate(QObject *parent);

    /// The double-click option of the account signed in, when the options follow the account.
    static bool isOptionSynchronised();
    static bool localTabCloseByDblClick();
    /// Reads the account's options from the local copy, asking the service for a fresh one.
    void readOptionsSyncData();
    /// Sets the double-click cache, telling whoever listens when a known value changed.
    void setTabCloseByDblClick(bool enable);

    int tabCloseByDblClick = Unknown;
    int hideRecentFileList = Unknown;
    int sandboxState = Unknown;
    ZAutoSaveSettings *const autoSave;

signals:
    void tabCloseByDblClickOptionChange(bool enable);
    void documentIndividualWinModeChanged(bool enable);

public slots:
    void onGetOptionsSyncDataFinished(int errorCode, const QJsonObject &data, const QVariantMap &extra);
    void updateOptionsSyncData();
    void onSyncSwitchOpenFinished(bool ok);
};
