#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QObject>
#include <QVariantMap>

class ZDrovMainWindow;

/// Starts the AI features that links on a command line ask for: opens or creates the document, resolves a shared link
/// into the file it names, and triggers the AI function on the page once the cloud login is ready.
class ZDrovLaunchAiMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovLaunchAiMgr(QObject *parent = nullptr);

    void notifyLaunchAiByCmdLine(const QStringList &links);
    /// Opens what \a params ask for in the page type of their "appName"; a null window is the current one.
    void cmdLaunchAi(const QVariantMap &params, bool openLocalFile, ZDrovMainWindow *window);

    /// \a fileName in \a dir, or "name (2).suffix" and so on when that is taken; empty when \a dir does not exist.
    static QString _getUniqueFilePath(const QString &dir, const QString &fileName);

private:
    using WidgetType = ZDrovPluginWidget::WidgetType;

    void _openWithArdo(WidgetType pageType, const QVariantMap &params, bool openLocalFile, ZDrovMainWindow *window);
    void _doLinksCloudFile(const QString &sid, const QString &fileId, const QVariantMap &params);
    void _parseFileIdAndNewFiles(const QString &fileId, const QVariantMap &params);
    /// GETs the address and hands the body of a reply without an error to \a done; an error ends there.
    void fetch(const QString &url, const std::function<void(const QByteArray &body)> &done);
    static QString _getStrDomain(const QString &key);
    static ZDrovMainWindow *_getDrovMainWindow(ZDrovMainWindow *window);
    static bool ensureLoggedIn();
    void _scheduleTouchpointTriggerAi(ZDrovMainWindow *window, WidgetType pageType, const QVariantMap &params);
    void createPresentationBeside(const QString &savePath, const QVariantMap &params, ZDrovMainWindow *window);
    static void _sendVasShellNewCreatePageInfo();

    /// What the web requests go through, made at the first one.
    QObject *m_network = nullptr;
};
