#pragma once

#include <QObject>
#include <QVariant>

class ZDrovMainWindow;

/// Opens cloud files that links, command lines and dialogs name.
class ZDrovCloudFilesMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudFilesMgr(QObject *parent = nullptr);

    void notifyOpenCloudFilesByCmdLine(const QStringList &links);
    void downloadAndOpen(const QVariantMap &request, ZDrovMainWindow *window);
    void downloadAndOpen3rdCloud(const QVariantMap &request, ZDrovMainWindow *window);
    void collaborationNotify(const QVariantMap &notice);
    void notifyAiCanvasSessionHostStarted();
};
