#pragma once

#include <QObject>
#include <QVariant>

/// Reports where documents are opened from, and the opens that fail.
class ZDrovOpenFileSourceInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    enum HandleMode : int { Discard = 0, Stage = 1, Finish = 2 };

    explicit ZDrovOpenFileSourceInfoCollectMgr(QObject *parent = nullptr);

    static bool isAllowSendFileSrcInfo();
    /// Posts the records that an earlier run left behind.
    static void sendOpenFileStorageInfo();

    /// \a key is "<application name>_<id of the open>".
    void processOpenFileInfo(const QString &key, HandleMode mode, const QVariantMap &data);

    /// \a fileOrType is a path, a page name or an application name; \a fileState is "local" or "cloud".
    bool sendDocOpenSourceInfo(const QString &fileOrType, const QString &fileState, const QVariantMap &params);
    void sendOpenFileSourceInfoCollect(const QString &eventName, const QString &fileOrType, const QString &fileState,
                                       const QString &source, bool delay);
};
