#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class ZDrovCloudSvrProxy;
class ZDrovArdoSubPage;
class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovToggleModeLoadingMask;

/// Opens cloud documents for printing and follows them through their print preview, under a loading mask over their
/// window. The cloud-service proxy makes and owns it once the cloud module is ready.
class ZDrovCloudDocsPrintMgr : public QObject
{
    Q_OBJECT

public:
    /// Where a print copy is: opening, opened, entering print preview, print preview shown.
    enum PrintState { Opening = 1, Opened = 2, EnteringPreview = 3, PreviewShown = 4 };
    static constexpr int LoadingMaskTimeoutMs = 60000;

    explicit ZDrovCloudDocsPrintMgr(ZDrovCloudSvrProxy *proxy);

    /// Whether the print copy of \a filePath, or the latest one for an empty path, has not reached its preview yet.
    bool isPrintFileBusy(const QString &filePath) const;
    /// Opens the tab's document whose file id is one of the two for printing; \a done gets {"result", "reason"}.
    void notifyOpenPrintFiles(QWidget *parent, const QString &filePath, const QString &fileId,
                              const QString &otherFileId, std::function<void(const QJsonObject &)> done);
    void notifyOpenFileFinished(const QString &filePath);
    void closePrintPreviewLoadingMask(const QString &filePath);
    void shortcutClosePrintPreview(const QString &filePath);

    /// The component that opens a suffix: "ardo", "calq", "slyd", the PDF component's name, or empty.
    static QString appNameBySuffix(const QString &suffix);
    /// The signed-in user's folder of print copies; empty without one.
    static QString printTempFolder();

private slots:
    void onDrovMainWindowAdded(ZDrovMainWindow *window);
    void onSubPageRemoved(ZDrovSubPage *subPage);
    void onMaskDestory(QObject *mask);
    void onLoadingMaskBeforeHide(const QString &reason);
    void onAppQuit();
    void onLoginStatusChanged();

private:
    void prepareLoadingMask(ZDrovMainWindow *window);
    ZDrovToggleModeLoadingMask *createLoadingMask(ZDrovMainWindow *window);
    ZDrovToggleModeLoadingMask *loadingMaskOf(ZDrovMainWindow *window) const;
    QString fileIdByPath(const QString &path) const;
    void clearCurrentFileState();
    /// Closes the print copy and shows again what its tab showed before.
    void closeCurSubPageAndActiveNextPage();
    void activateCloudFileTab(const QString &fileId);
    void removePrintTempFolder();
    void watchSubPages(ZDrovMainWindow *window);

    QMap<QString, QString> m_fileIdOfPath;
    QMap<QString, int> m_fileState;
    QMap<ZDrovMainWindow *, QPointer<ZDrovToggleModeLoadingMask>> m_masks;
    QMap<QString, std::function<void(const QJsonObject &)>> m_callbacks;
    QMap<QString, QPointer<ZDrovSubPage>> m_returnSubPages;
    QString m_currentPath;
};
