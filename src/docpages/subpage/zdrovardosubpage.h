#pragma once

#include "pages/model/zdrovsubpage.h"
#include "zrt/zbackupcenterhelper.h"

#include <QMap>

/// One document of a document process, shown as one tab.
class ZDrovArdoSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    ZDrovArdoSubPage(ZDrovSubPages *list, qint64 id);

    // Identity
    /// The id of the document's window in its process; 0 until that exists.
    qint64 getID() const { return m_id; }
    /// The number under which the page asked for the document.
    int documentID() const;
    QString getDocPath() const;
    /// The path under which the document comes back after a crash.
    QString getRecoverFileId() const;
    QVariantMap getFileInfoMap() const;
    QMap<QString, QString> getClouldFileInfo() const;
    ZBackupCenterHelper::BKFileInfo_tag getBackupFileInfo() const;

    // State
    bool isDirty() const;
    bool isLoading() const;
    /// Whether loading still blocks a close.
    bool isLoadingStopClose() const;
    bool isCrash() const;
    bool isBackupFile() const;
    bool isOleDoc() const;
    bool isChartDataSource() const;
    bool isCooperated() const;
    bool isCloudFileOnReadingMode() const;
    bool isExportingPdf() const;
    bool isEncryted() const;
    bool isSecurityDoc() const;
    bool isSecrecyDoc() const;
    bool isSeccontrolDoc() const;
    bool isTurboDoc() const { return false; }
    bool isSupportSnapshot() const override { return true; }

    // Commands for the document process
    void docSave();
    void docSaveAs();
    void docShowProperty();
    void docShareLink(const QString &shareFrom);
    void docUploadToCloud();
    void docCloudRefresh();
    void docCloudReset();
    void docCloudUploadRightNow();
    void docShowCloudFileHistroy();
    /// The answer arrives with docInfoUpdated().
    void queryDocInfo();
    /// Breaks off the loading of an open preview.
    void notifyClientSubWindowBreakIO();
    /// Asks the process again whether the document may close; true when the question was sent.
    bool sendQueryArdoSubpageClose();

signals:
    void docInfoUpdated(const QMap<QString, QString> &info);
    void dirtyChanged();
    void stateIconChanged();
    void sigDocPathChanged();
    void sigCloudFileStateChanged(const QMap<QString, QString> &state);
    void sigCloudFileOnReadingModeChanged(bool reading);
    void newDocumentFinished();
    void openFilesFinished();
    void recoverDocumentFinished();
    void afterSave(bool saved, const QString &path);
    void docDestroyed();

private:
    qint64 m_id;
};
