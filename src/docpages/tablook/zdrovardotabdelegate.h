/*
 * Declares the delegate that decides how a document's tab looks and keeps the icon, opacity and
 * angle that the tab reads through the getters. Signals from the page and the cloud services reach
 * the private slots, which choose an icon name, load it into m_stateIcon and emit
 * stateIconChanged. Two property animations drive the opacity and the angle. The states drawn last
 * are remembered so that a repeated record is not treated as news.
 */
#pragma once

#include "tabs/tab/zdrovtabdelegate.h"

#include <QMap>

class QPropertyAnimation;
class ZDrovArdoSubPage;

/// The look of a document's tab: its file icon, its close button and the icon beside the title that tells whether the
/// document is local, in the cloud, backed up or protected. The sub page may go before the tab does.
class ZDrovArdoTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT
    Q_PROPERTY(double stateIconOpacity READ getStateIconOpacity WRITE setStateIconOpacity)
    Q_PROPERTY(int stateIconRotateAngle READ getStateIconRotateAngle WRITE setStateIconRotateAngle)

public:
    using Record = QMap<QString, QString>;

    ZDrovArdoTabDelegate(QWidget *host, ZDrovArdoSubPage *subPage, QObject *parent);

    QAbstractButton *createCloseButton(QWidget *parent) const override;
    QIcon getIcon(const QString &fileName) override;
    QIcon getOfficialIcon() override;
    // Returns the icon loaded last; the choice is made earlier, in updateState() and the slots.
    QIcon getStateIcon() override { return m_stateIcon; }
    double getStateIconOpacity() override { return m_stateIconOpacity; }
    int getStateIconRotateAngle() override { return m_stateIconRotateAngle; }
    int getCloudFileState() const override { return m_cloudFileState; }
    void refreshState() override { updateState(); }
    StateIconTypes stateIconType() const override;

    // Written by the fade through the Q_PROPERTY. It stores the value without repainting; the
    // repaint comes from the animation's valueChanged signal.
    void setStateIconOpacity(double opacity) { m_stateIconOpacity = opacity; }
    void setStateIconRotateAngle(int angle) { m_stateIconRotateAngle = angle; }

signals:
    void sigCloudFileReadingModeChanged(bool reading);

protected:
    void updateTabStateIcon() override { updateState(); }

private slots:
    void updateState();
    void onCloudFileDataChanged(const QString &path, const QMap<QString, QString> &record);
    void onBackupFileDataChaned(const QString &path, const QMap<QString, QString> &record);
    void onCloudFileDataDeleted(const QString &path);
    void onQueryDocInfoUpdated();
    void onAfterSave() { updateState(); }
    void onDelayHideSucessStateIcon();
    void onDelayHideBackupSucessStateIcon();
    void onAnimFinished();
    void onBackupAnimFinished();
    void onAnimValueChange();
    void onStateIconRotateAnimValueChange() { onAnimValueChange(); }
    void onStateIconChanged();
    // Saving and editing change no state icon, so the dirty flag just asks for an update of the
    // tab.
    void onSubPageDirtyChanged() { emit updated(); }
    void onProcessHostPopupTabTip(qint64 id);
    void onNotifySecdocBackupState(const QString &path);
    void onCloudFileOnReadingModeChanged(bool on);
    void onNotifyLumoProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &info);

private:
    using Slot = void (ZDrovArdoTabDelegate::*)();

    // Values of "fileState" in a cloud record, plus DrawnAsLocal, which is used just in
    // m_cloudIconState to remember that the local icon has been drawn for a file that left the
    // cloud.
    enum CloudState : int {
        DrawnAsLocal = -2,
        CloudUnknown = NoCloudFileState,
        CloudIdle = 0,
        CloudUploading = 1,
        CloudSynchronised = 2,
        CloudFailed = CloudFileError,
        CloudWaiting = 4,
        CloudServiceLost = 5,
        CloudRepairing = 6,
    };
    // Numbered differently from CloudState: 2 is a failure here but synchronised there, and 3 is
    // backed up here but a failure there. The two must not be compared with each other.
    enum BackupState : int { BackupIdle = 0, BackupWaiting = 1, BackupFailed = 2, BackedUp = 3, BackupUploading = 4 };
    /// Whether the deployment's policy may hide the marks of security documents.
    enum class Policy { Ignore, Apply };

    void connectSources();
    QString pathKey() const;
    // False when the page is gone, so a late notice cannot touch the tab.
    bool isOwnPath(const QString &path) const;
    bool isFading() const;
    bool isOffline() const;
    bool hasSecureBackupProblem() const;

    // Icon names; an empty one stands for no icon.
    QString onForm(const char *name) const;
    QString windowIconName() const;
    QString protectionIconName(Policy policy) const;
    QString documentFlagIconName(Policy policy) const;
    QString localIconName() const;
    QString backupLocalIconName() const;
    QString cloudIconName(const QString &path) const;
    QString failureIconName() const;
    QString restingIconName() const;

    // The set functions only store the icon, while the announce functions also emit
    // stateIconChanged. The opaque forms first reset the opacity that a fade may have lowered.
    void setStateIcon(const QString &name);
    void setOpaqueStateIcon(const QString &name);
    void announce(const QString &name);
    void announceOpaque(const QString &name);

    // With animate false the state is shown at rest; with true a finished upload may show the
    // success icon and fade it out.
    void applyCloudFileState(const Record &record, bool animate);
    void applyBackupState(const Record &record, bool animate);
    void repeatState(bool needsService);
    void finishStateChange(bool withProtection);
    void showSuccess(Slot startFade);
    // The same slot must be given to startFade() and endFade(), because one animation serves both
    // cloud and backup and endFade() removes the connection by that slot.
    void startFade(Slot finished);
    void endFade(Slot finished, bool refresh);
    void startSpin();

    QPointer<ZDrovArdoSubPage> m_subPage;
    /// The states that were drawn last.
    int m_cloudIconState = CloudUnknown;
    // Starts at BackupIdle, and holds BackedUp after an idle record has been drawn as a success.
    int m_backupIconState = BackupIdle;
    // The state as the record gave it, for getCloudFileState(). It can differ from
    // m_cloudIconState, which turns idle into synchronised.
    int m_cloudFileState = NoCloudFileState;
    QIcon m_stateIcon;
    double m_stateIconOpacity = 1.0;
    int m_stateIconRotateAngle = 0;
    // Both animations are created at first use, belong to the delegate as child objects and are
    // then reused.
    QPropertyAnimation *m_fade = nullptr;
    QPropertyAnimation *m_spin = nullptr;
    bool m_readingMode = false;
    // While true, updateState() leaves the repair icon alone.
    bool m_repairing = false;
};
