#pragma once

#include <QObject>
#include <QVariant>

/// The backup states that the document processes report for security-controlled documents, by path key.
class ZDrovSecurityDocStateMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovSecurityDocStateMgr(QObject *parent = nullptr);

    QVariantMap get() const;
    void set(const QVariantMap &states);

signals:
    void notifySecdocBackupState(const QString &key);

private slots:
    void onNotifySecdocBackupState(const QString &path, const QVariantMap &state);
};
