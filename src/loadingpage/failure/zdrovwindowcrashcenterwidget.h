#pragma once

#include "crashcategory.h"

#include <QWidget>

#include <memory>

class IZFakeGaussianBlurSupport;
class QAbstractButton;
class QCheckBox;
class QLabel;
class ZDrovArdoPage;
class ZDrovArdoSubPage;
class ZDrovSubPage;
class ZLiteClickableLabel;
class ZTabFocusChain;
class ZX64UpgradeManager;

/// The content of the crash page: what became of the file, the likely cause, and the ways to go on.
class ZDrovWindowCrashCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovWindowCrashCenterWidget(QWidget *parent);
    ~ZDrovWindowCrashCenterWidget() override;

    ZTabFocusChain *focusChain() const { return m_focusChain; }
    /// \a newCrash is false when a crashed tab is only shown again.
    void refresh(bool newCrash);

signals:
    void subPageActivated(ZDrovSubPage *subPage);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_btnOpenFile_Clicked();
    void on_btnHowResolve_Clicked();
    void on_backupSwitch_stateChanged(int state);
    void on_lbViewBackup_linkActivated();
    void on_lbSendReport_linkActivated();
    void on_lbHelper_linkActivated();
    void onUpgradeX64Ardo();
    void onSkinChanged();
    void slot_onSubPageActivated();

private:
    ZDrovArdoPage *page() const;
    ZDrovArdoSubPage *currentArdoSubPage() const;
    QString componentName() const;

    void initUi();
    QLayout *createButtonRow();
    QLayout *createLinkRow();
    void updateTexts();
    /// \a backup is the recorded backup that Reload File loads; empty without one.
    QString message(const ZDrovArdoSubPage *document, bool notLanded, const QString &backup);
    QString fileMessage(const ZDrovArdoSubPage *document, bool notLanded, const QString &backup) const;
    void updateBackupSwitch(bool enabled);

    void readCategory();
    bool wasOpeningDocument() const;
    void updateOpenFileCrashCount(bool countThisCrash);
    bool shouldOfferX64Upgrade();

    void postPageEvent(const QString &name, QHash<QString, QString> fields = {}) const;
    void postClick(const QString &name) const;
    void postGuidance(int step, QHash<QString, QString> fields = {}) const;
    void postCrashInfo(const ZDrovArdoSubPage *document) const;
    static void postUpgradeEvent(const QString &key, const QString &value);

    ZTabFocusChain *const m_focusChain;
    const std::unique_ptr<IZFakeGaussianBlurSupport> m_blurPainter;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QAbstractButton *btnOpenFile = nullptr;
    QAbstractButton *btnHowResolve = nullptr;
    QCheckBox *backupSwitch = nullptr;
    ZLiteClickableLabel *lbViewBackup = nullptr;
    ZLiteClickableLabel *lbSendReport = nullptr;
    ZLiteClickableLabel *lbHelper = nullptr;
    ZX64UpgradeManager *m_upgradeManager = nullptr;

    CrashCategory m_category;
    /// A presentation's category has been read, and the guidance for it is reported.
    bool m_guided = false;
    bool m_memoryPeakSeen = false;
    bool m_suggestReinstall = false;
};
