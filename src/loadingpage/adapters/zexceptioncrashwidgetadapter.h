#pragma once

#include "zexceptionadapterbase.h"

class ZX64UpgradeManager;

/// The newer-style page for a crashed document process.
class ZExceptionCrashWidgetAdapter : public ZExceptionAdapterBase
{
    Q_OBJECT

public:
    explicit ZExceptionCrashWidgetAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);

    /// \a newCrash is false when the page of an earlier crash is shown again.
    void fillProperties(bool newCrash);

private:
    // Classification
    /// Takes what the process has left about its crash out of the settings.
    void updateResolveInfo(bool newCrash);
    bool isWriterCrash(int resolveType) const;
    QString crashHelpUrl() const;
    QString crashErrorCode() const;
    QString defaultResolveName() const;
    /// Takes the mark of exhausted memory out of the settings.
    bool isSupportX64Upgrade();
    QString openDocScene() const;

    QVariantMap buildProperties(bool newCrash);
    ZExceptionActions buildActions(bool withFeedback);
    void updateStatisticsTags(bool upgradeOffered);

    void onReload();
    void onResolve();
    void onUpgrade();
    void onEnableAutoBackup(bool enable);
    void onViewBackups();
    void onDiagnoseAndFix();
    void onReportIssue();

    void reportButtonClick(const QString &click) const;
    void postPageEvent(const QString &name, const QString &errorCode, QHash<QString, QString> fields) const;

    ZX64UpgradeManager *m_upgradeManager = nullptr;
    int m_resolveType = 0;
    QString m_resolveName;
    QString m_statPage;
    QString m_statSource;
    QString m_feedbackAppName;
};
