#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <functional>

class QWidget;
class ZDrovMainWindow;

/// The shell's side of the cloud widgets module: the share window of a document and the toggle-mode loading masks
/// that cover a main window while a document switches between its local editor and the collaborative view. A child
/// of the cloud-service proxy.
class ZDrovArdoCloudWidgets : public QObject
{
    Q_OBJECT

public:
    enum SwitchType { NoType = 0, WebToPc = 1, PcToWeb = 2 };
    Q_ENUM(SwitchType)
    enum CloseMaskReason { Default = 0, ShareWindow = 1, CloudDocBrowserPage = 2 };
    Q_ENUM(CloseMaskReason)

    ZDrovArdoCloudWidgets(QObject *parent, const QString &name);

    // The share window
    void showShareWindow(ZDrovMainWindow *window, const QVariantMap &parameters);
    /// Keeps a share window for later, which showStashedShareWindow() then shows.
    void stashShowShareWindowContext(ZDrovMainWindow *window, const QVariantMap &parameters);
    void showStashedShareWindow();
    void closeShareWindow();

    // The masks, at most one for each main window. \a ready runs once the mask may be shown.
    void setSwitchType(SwitchType type);
    QWidget *prepareToggleModeLoadingMask(QWidget *window, const QVariantMap &parameters, std::function<void()> ready);
    QWidget *findToggleModeLoadingMask(QWidget *window) const;
    void showToggleModeLoadingMask(QWidget *window);
    void showExistToggleModeLoadingMask(QWidget *window);
    void activateToggleModeLoadingMask(QWidget *window);
    void closeToggleModeLoadingMask(QWidget *window, CloseMaskReason reason, const QString &error, bool status);
    void setWebLoadStartTime(const QDateTime &time);
};
