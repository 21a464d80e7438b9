#pragma once

#include "dozovov/services/izsearchfilehandler.h"
#include "zdrovexport.h"

class ZDrovMainWindow;

/// Opens the file and folder results of the suite's search panels: local files, cloud files of each kind, online
/// documents and folders of the cloud-documents list, and hands the start page the file actions that it carries out.
class ZDROV_EXPORT ZDrovSearchFileHandler : public IZSearchFileHandler
{
    Q_OBJECT

public:
    explicit ZDrovSearchFileHandler(QObject *parent = nullptr);

    void openLocalFile(QWidget *widget, const QString &filePath) override;
    void openProcessOnFile(QWidget *widget, const QVariantMap &result) override;
    void openOnlineFile(QWidget *widget, const QVariantMap &result) override;
    void openCloudFile(const QVariantMap &result) override;
    void openFolderInCloudDocFileList(QWidget *widget, const QVariantMap &result) override;
    void filePermissionSettings(QWidget *widget, const QVariantMap &result) override;
    void doFileAction(QWidget *widget, const QVariantMap &result) override;

    /// The start page's text command that shows a folder result in the cloud-documents list; empty when the result
    /// names none.
    static QString cloudFolderMessage(const QVariantMap &result, bool v7Cloud);
    /// The ChuangKit page's command for a file, with each value percent-encoded.
    static QString chuangKitCommand(const QString &fileId, const QString &groupId, const QString &fileName);
    /// The app that edits a ProcessOn file: the mind-map editor for ".pom", else the flowchart editor.
    static QString processOnAppId(const QString &fileName);

private:
    bool _openByCloudDocsPage(const QString &fileId, const QString &suffix, const QString &fileName);
    bool _openChuangKitFile(const QString &fileId, const QString &groupId, const QString &fileName);
    bool _openOnlineFile(const QString &fileId, const QString &fileName);
    bool _switchToPageByFileId(const QString &fileId);
    void runApp(const QString &appId, const QString &source, const QVariantMap &arguments);
    void sendOpenOnlineFileSourceInfoCollect(const QString &fileName, const QString &sourceTag);
};
