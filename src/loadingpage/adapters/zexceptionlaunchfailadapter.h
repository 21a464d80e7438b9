#pragma once

#include "zexceptionadapterbase.h"

class ZX64UpgradeManager;

/// The newer-style page for a document process that did not start.
class ZExceptionLaunchFailAdapter : public ZExceptionAdapterBase
{
    Q_OBJECT

public:
    explicit ZExceptionLaunchFailAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);
    ~ZExceptionLaunchFailAdapter() override;

    void fillProperties();
    bool isShowReinstall() const;

private:
    /// The clicks of the adapter's whole life, which are reported at its end, when the page is gone already.
    struct LaunchFailCounters
    {
        int moreSolutions = 0;
        int reportIssue = 0;
        int onlineDocs = 0;
        int pageType = -1;
    };

    /// Whether the process got far enough to report a stage of its start.
    bool hasStarted() const;
    bool hasSolutionLink() const;
    QString description() const;
    ZExceptionActions buildActions();

    void onMoreSolutions();
    void onReinstall();
    void onReload();
    void onOpenOnlineDocs();
    void onDiagnoseAndFix();
    void onReportIssue();
    void onInstallClicked();

    void reportButtonClick(const QString &click) const;
    void postPageEvent(const QString &name, QHash<QString, QString> fields = {}) const;

    LaunchFailCounters m_counters;
    ZX64UpgradeManager *m_upgradeManager = nullptr;
    QString m_statPage;
    QString m_feedbackAppName;
};
