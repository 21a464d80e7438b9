#pragma once

#include "cloud/files/zdrovcloudfileinfo.h"

#include <QPointer>
#include <QVariantMap>

class ZDownloadTask;

/// One document on its way to being opened.
struct LoadingInfo
{
    enum State : int { Loading = 1, Downloading = 2, Opening = 3, Failed = 4, Relay = 5 };

    QString displayPath() const { return filePath.isEmpty() ? fileName : filePath; }
    bool usesCloudPanel() const { return downloadFile || isResource; }

    QString filePath;
    QString fileName;
    QString loadingTips;
    bool newCreate = false;
    /// A cloud file has to be downloaded first.
    bool downloadFile = false;
    /// A smart resource has to be downloaded first.
    bool isResource = false;
    int pageType = -1;
    QString from;
    /// What a smart resource is downloaded with.
    QVariantMap params;
    /// What the relay query sends.
    QVariantMap extra;
    State state = Loading;

    // Cooperation
    bool coopChecking = false;
    /// The cloud module shows the status itself.
    bool coopWait = false;
    bool enterCooperation = false;
    bool coopFlag3 = false;
    /// Retry runs the check again.
    bool coopFlag4 = false;
    bool coopClientFlag = false;
    QString coopText;
    bool enforceEdit = false;

    // The download
    ZDrovCloudFileInfo cloudInfo;
    QString permission;
    quint64 requestedVersion = 0;
    bool downloading = false;
    /// Counts the downloads that were cancelled: an open that waits for the ring of an ended one opens only while no
    /// cancel has come since.
    int cancels = 0;
    /// The smart resource's running task.
    QPointer<ZDownloadTask> downloadTask;
    bool hadResourceTask = false;
    /// In milliseconds since the epoch.
    qint64 startTime = 0;
    /// The local copy.
    QString docPath;

    // The last progress notice
    int progress = 0;
    /// In bytes per second.
    qint64 speed = 0;
    QString errorCode;
    QString errorMessage;
    int ringFrame = 0;
};
