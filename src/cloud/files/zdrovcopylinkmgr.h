#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QJsonObject;
class QTimer;
class QWidget;
class ZLiteToastWidget;

namespace ardo::lumo {
class LumoIpcArg;
class LumoIpcResult;
} // namespace ardo::lumo

/// Copies the share link of a document, or opens its share entry when it has none.
class IDrovCopyLinkMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void copyCloudFileLink(QObject *owner, const QString &fileId, const QString &groupId,
                                   const QString &path) = 0;
    virtual void copyLocalFileLink(QObject *owner, const QString &path) = 0;
};

/// Asks the cloud service about a file, decides who the link reaches, puts the document's name and link on the
/// clipboard and tells the user in a toast. Only the reply to the latest call is acted on.
class ZDrovCopyLinkMgr : public IDrovCopyLinkMgr
{
    Q_OBJECT

public:
    static ZDrovCopyLinkMgr *instance();

    void copyCloudFileLink(QObject *owner, const QString &fileId, const QString &groupId, const QString &path) override;
    void copyLocalFileLink(QObject *owner, const QString &path) override;
    /// Opens the link of a cloud file with the signed-in account; false when it could not be asked for. Only the latest
    /// request is acted on, and only while the user still waits for it.
    bool requestCloudLinkThenOpen(const QString &fileId);

private slots:
    void slot_getMetaData(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result);
    void slot_getCompanyFilePermission(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result);
    void slot_getShareInfo(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result);
    void slot_toastBtnClicked();
    void slot_requestCloudLinkThenOpen(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result);

private:
    ZDrovCopyLinkMgr() = default;

    void reset(QObject *owner);
    void requestFileInfo();
    void requestCompanyFilePermission();
    void requestShareInfo();
    void callLumoIpc(const ardo::lumo::LumoIpcArg &record, const char *slot);
    void openShare();
    void showShareDialog();
    void copyLinkToClipboard(QString link, const QString &name, const QString &toastText, bool shared);
    void showToast(QWidget *parent, int messageType, int iconType, const QString &text, const QString &buttonText,
                   int operationType);
    void showCopyFailedToast();
    void onAnswerLimit();
    void onOpenAnswerLimit();
    /// A timer that ends a wait for the cloud service after its limit, with \a onLimit.
    QTimer *newAnswerLimit(void (ZDrovCopyLinkMgr::*onLimit)());
    /// Whether \a result answers the pending call and succeeded, with its response in \a root; a failed answer shows
    /// that the link was not copied, a stale one is passed over.
    bool takeAnswer(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result, QJsonObject *root);
    QWidget *toastParentWindow() const;
    void postCopyLinkEvent(const QString &fileState, const QString &fileType, const QString &fileId,
                           const QString &fileCreator, const QString &toastState);
    void postToastClickEvent(const QString &accessType);
    QString fileCreatorValue() const;

    QPointer<QObject> m_owner;
    QString m_fileId;
    QString m_groupId;
    QString m_localPath;
    QString m_fileName;
    QString m_linkUrl;
    QString m_groupType;
    bool m_isCompanyFile = false;
    bool m_canManage = false;
    bool m_isCreator = false;
    bool m_openShareByCopyLink = false;
    QString m_pendingCallId;
    /// Ends the wait for the pending call: a service that has not answered by then copies nothing when it does.
    QTimer *m_answerLimit = nullptr;
    /// The request for a link to open, apart from those of Copy Link, and the end of its wait.
    QString m_openCallId;
    QTimer *m_openAnswerLimit = nullptr;
    QPointer<ZLiteToastWidget> m_toast;
};

/// The process's copy-link manager.
struct ZDrovCopyLinkMgrIns
{
    static IDrovCopyLinkMgr *instance();
};

/// Whether a link is offered for documents that are not in the cloud yet.
bool isCopyLinkUnified();
namespace copylink {
/// Whether the account module's current account has a company id other than 0.
bool isCompanyAccount();
} // namespace copylink
