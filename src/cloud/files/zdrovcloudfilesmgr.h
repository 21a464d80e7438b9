#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovexport.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <string>

class ZDrovCloudFileDownload;
class ZDrovCollarationMgr;
class ZDrovMainWindow;

/// Opens cloud files that links, command lines, document processes and dialogs name: in a document page, the markdown
/// page, a plug-in app or another program of the suite, whichever the file's kind asks for.
class ZDrovCloudFilesMgr : public QObject
{
    Q_OBJECT

public:
    /// Which component a file belongs to.
    enum AssoType {
        Spreadsheet = 0,
        Writer = 1,
        Presentation = 2,
        Pdf = 3,
        Ofd = 4,
        PomFile = 5,
        PofFile = 6,
        PluginApp = 7,
        Other = 8,
    };

    explicit ZDrovCloudFilesMgr(QObject *parent = nullptr);

    /// Opens each cloud link of the command line, the last one in the active tab.
    void notifyOpenCloudFilesByCmdLine(const QStringList &links);
    /// Opens a cloud file as its link would, for a list that names it, such as the start page's recent files.
    ZDROV_EXPORT void openListedCloudFile(const QString &fileId, const QString &fileName, const QString &appName,
                                          const QString &source, ZDrovMainWindow *window);
    /// Routes one open request; a null window lets the route choose one.
    void downloadAndOpen(const QVariantMap &request, ZDrovMainWindow *window);
    /// False, opening nothing, while nobody is signed in.
    bool checkAndDownloadAndOpen(const QVariantMap &request);
    /// Routes a file of another provider's cloud, as a document process asks.
    void downloadAndOpen3rdCloud(const QVariantMap &request, ZDrovMainWindow *window);
    /// A collaboration notice of a cloud-documents page.
    void collaborationNotify(const QVariantMap &notice);
    void notifyAiCanvasSessionHostStarted();

    /// "calq", "writer", "ppt", the PDF component's name or "other", by the file name's suffix.
    static QString getComposeTypeFromFileName(const QString &fileName);
    /// The page types that open a file of that name; empty when none does.
    static QList<ZDrovPluginWidget::WidgetType> retrieveWidgetTypesFromFileName(const QString &fileName);
    /// The components of a file name's suffix, in the lists' order.
    static QList<AssoType> assoTypesFromFileName(const QString &fileName);
    /// The component of an application name ("ardo", "calq", ...); Other for any other name.
    static AssoType assoTypeFromAppName(const QString &appName);

private slots:
    void onCheckLocalEditFinished(bool ok, const QString &text, const std::string &bytes);
    void onMarkdownCloudDownStartFinished(const QString &startCallId, const QString &cachePath, qint64 startTime,
                                          const QString &fileId, const QString &oldVersionFile,
                                          const QString &permission, qint64 fileVersion);
    void onMarkdownCloudDownProgress(const QString &taskId, int progress, qint64 speed, const QString &errorCode,
                                     const QString &errorText, const QString &fileId, const QString &extra);
    void onMarkdownCloudDownPermissionDenied(const QString &fileId);

private:
    /// The collaboration manager, made when a document route first needs it.
    ZDrovCollarationMgr *collarationMgr();

    // Document pages.
    void _openWithArdo(ZDrovPluginWidget::WidgetType pageType, const QVariantMap &request, ZDrovMainWindow *window);
    bool _switchToPageByFileId(const QString &fileId, const QVariantMap &request);
    static QMap<QString, QString> _getNotifyMap(const QVariantMap &request);
    /// Asks the document centre whether the file is under security control before it opens.
    void checkLocalEdit(const QVariantMap &request);
    void openProcessOnCloudFile(const QVariantMap &request, ZDrovMainWindow *window);
    /// The document route of a page type: another program, the local-edit check or a document page.
    void openInDocumentPage(ZDrovPluginWidget::WidgetType pageType, QVariantMap request, ZDrovMainWindow *window);
    void openWithPluginApp(const QVariantMap &request, ZDrovMainWindow *window);

    // Other providers' clouds.
    void _open3rdCloudWithArdo(ZDrovPluginWidget::WidgetType pageType, const QVariantMap &request,
                               ZDrovMainWindow *window);
    void _download3rdCloudFile(const QVariantMap &request);

    // Markdown and other programs.
    void _openWithMarkdown(const QVariantMap &request, ZDrovMainWindow *window);
    void _ensureMarkdownDownloader();
    void _openMarkdownCloudLocalFile(ZDrovMainWindow *window, const QVariantMap &request, const QString &fileId,
                                     const QString &localPath);
    void _failMarkdownCloudOpen(const QString &fileId);
    void _notifyMarkdownCloudOpenFailed(ZDrovMainWindow *window, const QString &fileName);
    void _openWithOtherProgram(const QVariantMap &request);

    // Collaboration notices.
    void _notifyDockMessage(const QVariantMap &notice);

    ZDrovCollarationMgr *m_collarationMgr = nullptr;
    ZDrovCloudFileDownload *m_markdownDownloader = nullptr;
    /// Open requests by file id, waiting for the answer of their local-edit check.
    QMap<QString, QVariantMap> m_pendingLocalEditChecks;
    QMap<QString, QVariantMap> m_pendingMarkdownRequests;
    QMap<QString, QPointer<ZDrovMainWindow>> m_pendingMarkdownWindows;
    QMap<QString, QString> m_markdownLocalPaths;
};
