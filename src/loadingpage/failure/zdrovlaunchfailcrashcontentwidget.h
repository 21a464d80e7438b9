#pragma once

#include <QWidget>

class QBoxLayout;
class ZLiteLabel;
class ZX64UpgradeManager;

/// The content of the launch-failure page. It tells how things stood when it was made, and reports its use when it
/// goes.
class ZDrovLaunchFailCrashContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovLaunchFailCrashContentWidget(QWidget *parent);
    ~ZDrovLaunchFailCrashContentWidget() override;

private slots:
    void onSolutionLinkClink();
    void onFeedbackLinkClink();
    void onReinstallBtnClink();
    void onSuggestionLinkClink();
    void onConfirmInstallClink();

private:
    static bool isShowReinstallEnabled(int pageType);
    static QString appDisplayName(int pageType);

    void initUi();
    void initTitle(QBoxLayout *column);
    void initMessage(QBoxLayout *column);
    void initReinstallOffer(QBoxLayout *column);
    void initLinks(QBoxLayout *column);
    ZLiteLabel *createText(const QString &text, const QString &property, const QFont &font);
    /// Whether the process never reported a stage of its start.
    bool neverStarted() const;
    QString launchFailMessage(bool reinstallOffered) const;
    void postPageEvent(const QString &name, QHash<QString, QString> fields = {}) const;
    void postUsage() const;

    int m_pageType = -1;
    int m_solutionClicks = 0;
    int m_feedbackClicks = 0;
    int m_onlineEditClicks = 0;
    ZX64UpgradeManager *m_upgradeManager = nullptr;
};
