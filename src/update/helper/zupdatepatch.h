#pragma once

#include "zdownload/zdownloadtaskid.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>

class ZDownloadErrorInfo;
class ZDownloadMgr;
class ZDownloadTask;

/// Downloads and runs the package that repairs a missing or untrusted updater: first the description that names the
/// package, from the support servers one after another, then the package, which runs only when it is the maker's.
class ZUpdatePatch : public QObject
{
    Q_OBJECT

public:
    static ZUpdatePatch *instance();
    ~ZUpdatePatch() override;

    void setNeedsElevation(bool needed) { m_needsElevation = needed; }
    void resetUrls();
    /// May be called from any thread.
    virtual void patch();
    /// Stops, and handles no download of this process any more.
    virtual void cancel();
    virtual void download(const QString &url, const QString &md5);

private slots:
    void patchImpl();
    void onDownloadFinished();
    void onDelayDownloadFinished();
    void onError();

private:
    ZUpdatePatch();

    void stop();
    void handlePatchDescription();
    void handlePatchPackage();
    void endPackage(int errorCode);
    void postFixPatchDownloadResult() const;
    void postRepairResult(const QString &path, const QString &arguments, int errorCode, int exitCode) const;
    QString localPatchPath(int stage) const;

    ZDownloadMgr *m_manager = nullptr;
    ZDownloadTask *m_reply = nullptr;
    QTimer m_delayTimer;
    QStringList m_urls;
    QString m_expectedMd5;
    int m_stage = 1;
    bool m_needsElevation = false;
    // While the last package is checked and started, off this thread.
    std::shared_ptr<std::atomic_bool> m_packageInHand = std::make_shared<std::atomic_bool>(false);

    // What the running or last download reported.
    QString m_replyUrl;
    QString m_replyPath;
    int m_replyError = 0;
    bool m_replyFinished = false;
};
