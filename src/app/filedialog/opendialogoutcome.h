#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class FileDialogRun;
class ZDrovMainWindow;
class ZDrovSubPage;

/// The number of the file dialog among the ways in which a file gets opened.
constexpr uint FileDialogEntrance = 8;

/// The open parameters that mark each path as chosen in a file dialog.
QVariantMap fileDialogMarks(const QStringList &paths);

/// Opens what the user chose in the Open command's dialog, which may be more than local files.
class OpenDialogOutcome
{
public:
    /// \a window may have closed meanwhile. \a source is the argument "BusinessFrom".
    OpenDialogOutcome(const FileDialogRun &dialog, const QStringList &paths, ZDrovMainWindow *window,
                      const QVariantMap &options, const QString &source);

    bool openHelpLink() const;
    void launchOnlineDriveFiles() const;
    /// Takes the first cloud or online route that applies; false when the paths are plain local files.
    bool openRemote() const;
    /// \a ofdOpener is the tab that asked, when it is an OFD document's.
    void openLocal(ZDrovSubPage *ofdOpener) const;

private:
    bool openOnlineAddress() const;
    bool openOnlineForm() const;
    bool openThirdPartyFile() const;
    bool openOnlineDocument() const;
    bool openBatchSelection() const;
    bool openByDownloading() const;

    void openFiles(ZDrovMainWindow *window, const QStringList &paths, ZDrovSubPage *opener = nullptr) const;
    void openWebPage(const QString &url) const;
    QVariantMap cloudRequest(const QString &fileId, const QString &fileName) const;
    void download(const QString &fileId, const QString &fileName) const;
    QString firstFileName() const;

    const FileDialogRun &m_dialog;
    const QStringList m_paths;
    const QPointer<ZDrovMainWindow> m_window;
    const QString m_cloudFileId;
    const bool m_withMedia;
    bool m_fromStartPage = false;
    QVariantMap m_parameters;
};
