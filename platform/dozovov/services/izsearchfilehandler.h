#pragma once

#include <QObject>
#include <QVariantMap>

/// Opens what the start page's search lists as a file: a local file, or a result of the cloud.
class IZSearchFileHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void openLocalFile(QWidget *widget, const QString &filePath) = 0;
    virtual void openProcessOnFile(QWidget *widget, const QVariantMap &result) = 0;
    virtual void openOnlineFile(QWidget *widget, const QVariantMap &result) = 0;
    virtual void openCloudFile(const QVariantMap &result) = 0;
    virtual void openFolderInCloudDocFileList(QWidget *widget, const QVariantMap &result) = 0;
    virtual void filePermissionSettings(QWidget *widget, const QVariantMap &result) = 0;
    virtual void doFileAction(QWidget *widget, const QVariantMap &result) = 0;
};
