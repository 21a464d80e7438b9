#pragma once

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPainter;
class QMovie;
class QStackedWidget;
class ZAutoWrapLabel;
class ZBigErrorTipWidget;
class ZDrovArdoSubPage;
class ZDrovTipGroup;
class ZLiteClickableLabel;
class ZxGroundInfo;
namespace ardo::lumo {
class GetCloudFileInfoResult;
}

/// The body of a document's status pane: the file's name, where it is, its cloud and upload state, its secure backup,
/// and the actions on it (share, upload, check for updates, refresh, view).
class ZDrovTabFilePane : public QWidget
{
    Q_OBJECT

public:
    /// The action link's kinds.
    enum ActionKind {
        ActionDisabled = 0,
        ActionUpload = 1,
        ActionCheckUpdate = 2,
        ActionRefresh = 3,
        ActionView = 4,
        ActionCheckUpdateDisabled = 5
    };
    /// The pages of the bottom band.
    enum BandPage { ActionsPage = 0, UploadSizePage = 1, CheckingPage = 2, EmptyPage = 3 };

    /// The recommendation link's configuration.
    struct RecommendConfig
    {
        int version = 1;
        QString linkText;
        QString linkUrl;
        bool linkInner = true;
        QString normalColor;
        QString hoverColor;
        QString activeColor;
        bool linkUnderline = false;
        bool justLogin = false;
        QDateTime expireTime;
        QString linkTag;
    };

    explicit ZDrovTabFilePane(QWidget *parent);
    ~ZDrovTabFilePane() override;

    void setSubPage(ZDrovArdoSubPage *subPage);
    void setPageType(int pageType);
    void setStatPosition(const QString &position);

    /// Shows a document that the cloud-file status manager tracks.
    void setFileInfo(const QMap<QString, QString> &fileInfo);
    /// What the pane tells of its document, as one text for a screen reader: where it is kept and its status lines.
    QString spokenText() const;
    /// Shows a saved document that the manager does not track.
    void setLocalFile(const QString &title, const QString &path, bool offerCloud);
    /// Shows a document that was never saved.
    void setNewFile(const QString &title);
    /// A document that has not come: its name and what its tab says of it, how far the open has got or, when
    /// \a failed, why it cannot be opened; without a place or a time.
    void setUnopenedFile(const QString &title, const QString &status, bool failed);
    void setFileName(const QString &name);
    void setActionState(int kind);
    void setLocalIcon(bool local);

    /// For a host that shows the name and the folder elsewhere too.
    ZAutoWrapLabel *fileNameLabel() const { return m_fileNameLabel; }
    ZLiteClickableLabel *pathLabel() const { return m_pathLabel; }
    /// Whether the folder line names a real folder.
    bool showsDirectory() const { return m_bPathClickable; }
    /// A host hides the action for a kind of document that has none.
    ZLiteClickableLabel *actionLabel() const { return m_actionLabel; }
    QLabel *actionIcon() const { return m_actionIcon; }

    /// Whether the recommendation row shows; \a tag receives the tag of the link shown.
    bool updateRecommendLink(QString *tag);
    /// Fills the secure backup row for a document's path key.
    void updateSecureBackupState(const QString &path);

    static QString uploadSizeText(qint64 bytes, int percent);
    static QString modifyTimeText(const QDateTime &time, bool modified);
    static void splitDisplayPath(const QString &displayPath, const QString &docPath, QString &folder, QString &name);
    static QString appTypeName(int pageType);
    static void spaceFullTexts(QString &title, QString &message, int &tipType, bool &spaceFull);
    static void fileSizeLimitTexts(QString &title, QString &message, int &tipType, bool &spaceFull);

signals:
    void contentChanged();

public slots:
    void onShareFileClicked();
    void onOptionClicked();
    void onItemDataChanged(const QString &path, const QMap<QString, QString> &fileInfo);
    void onQueryDocInfoUpdated(const QMap<QString, QString> &info);
    void onFileDirPathClicked();
    void onTipMsgGroupClick(QObject *item);
    void onTipMsgGroupOtherClick(QObject *item);
    void onNotifySecdocBackupState(const QString &state);
    void onRecommendLabelClick();
    void onBigErrorTipButtonClicked();
    void onSkinChanged();

protected slots:
    void onGetCloudFileInfo(bool ok, const QString &message, const ardo::lumo::GetCloudFileInfoResult &result);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readThemeColors();
    /// Gives the labels and the bottom band the colours read last.
    void applyThemeColors();
    /// The band of the page stack at the foot of the card.
    void paintFoot(QPainter &painter) const;
    /// The location, folder, status and action widgets, which the enterprise-upgrade error tip stands in for.
    void setFileWidgetsVisible(bool visible);
    void showUploadFailure(const QMap<QString, QString> &fileInfo, const QDateTime &modifyTime, bool modified);
    void addTimeLine(const QDateTime &time, bool modified, int underline, int bold, int tipType = 0);
    void finishLayout();
    /// Shows the pane as a local file's: its icon and upload action, and the file widgets again in place of the error
    /// tip that a cloud file may have shown.
    void becomeLocal();
    /// Brings back the band that a document that had not come left out.
    void restoreBand();

    ZDrovArdoSubPage *targetSubPage() const;
    /// Makes the target document current before an action on it, as the hosting pane knows how.
    void activateTarget();
    void hideHostingPane();
    void uploadNow();
    bool locateInStartPage(const QString &command);
    void openInCloudDisk();
    static RecommendConfig readRecommendConfig();
    static bool isRecommendValid(const RecommendConfig &config);

    QPointer<ZDrovArdoSubPage> m_subPage;
    bool m_bLocal = true;
    QLabel *m_fileIconLabel = nullptr;
    ZAutoWrapLabel *m_fileNameLabel = nullptr;
    QLabel *m_locationIcon = nullptr;
    ZLiteClickableLabel *m_pathLabel = nullptr;
    QLabel *m_statusIcon = nullptr;
    ZDrovTipGroup *m_statusMsgGroup = nullptr;
    QLabel *m_backupStateIcon = nullptr;
    ZDrovTipGroup *m_backupStateMsgGroup = nullptr;
    QLabel *m_checkingFileLabel = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    QLabel *m_shareFileIcon = nullptr;
    ZLiteClickableLabel *m_shareFileLabel = nullptr;
    QLabel *m_actionIcon = nullptr;
    ZLiteClickableLabel *m_actionLabel = nullptr;
    QLabel *m_uploadFileSizeLabel = nullptr;
    QSize m_iconSize;
    QString m_themeGroup;
    QString m_fileVersion;
    QMovie *m_syncMovie = nullptr;
    int m_msgFrameLevel = 0;
    QMap<QString, QString> m_fileInfo;
    QWidget *m_recommendWidget = nullptr;
    ZBigErrorTipWidget *m_bigErrorTip = nullptr;
    QColor m_dirFileMsgColor;
    QColor m_actionColor;
    QColor m_actionHoverColor;
    QColor m_warningColor;
    QColor m_disableColor;
    QColor m_errorColor;
    QColor m_stackWidgetColor;
    QColor m_stackWidgetBgColor;
    QColor m_stackWidgetBorderColor;
    QColor m_warningBorderColor;
    QColor m_warningBgColor;
    QColor m_errorBorderColor;
    QColor m_errorBgColor;
    QColor m_fixedOrange{0xF2, 0x73, 0x3D};
    bool m_bPathClickable = false;
    /// The band is hidden because the document shown has not come.
    bool m_bBandHiddenForUnopened = false;
    QSharedPointer<ZxGroundInfo> m_tipsConfig;
    QColor m_unsyncHoverColor;
    int m_pageType = 0;
    QHBoxLayout *m_statusRowLayout = nullptr;
    QString m_statPosition;
};
