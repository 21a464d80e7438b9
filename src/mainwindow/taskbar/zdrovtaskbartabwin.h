#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

class ZDrovMainWindow;
class ZDrovTab;
class ZDrovTaskbarRegister;

/// Stands for one tab on the taskbar, and gives its thumbnail and its full-size preview. It is a child of the tab.
class ZDrovTaskbarTabWin : public QObject
{
    Q_OBJECT

public:
    ZDrovTaskbarTabWin(ZDrovTab *tab, const QString &appId, ZDrovTaskbarRegister *owner);
    ~ZDrovTaskbarTabWin() override;

    /// The window's size on the screen; invalid when previews are not to go by it.
    static QSize windowFrameSize(ZDrovMainWindow *window);

    QString appId() const { return m_appId; }
    QString windowTitle() const;
    bool isCurrentTab() const;

    /// Renews the snapshot; with \a acceptCached it may arrive later.
    void grabWindow(bool invalidate, bool acceptCached);
    void invalidateIconicBitmaps();
    void updateIcon();
    void updateTitle();

    // What the taskbar asks for
    void onActivate();
    /// Refused while a dialog or a pop-up is open.
    void onClose();
    void onGetIcon();
    void onSendThumbnail(int maxWidth, int maxHeight);
    void onSendLivePreviewBitmap();

private:
    /// Null once the tab is gone.
    ZDrovMainWindow *mainWindow() const;
    bool isBehind(const ZDrovMainWindow *window) const;
    /// The same, and only while the tab links to a proxy.
    ZDrovMainWindow *previewedWindow() const;
    void requestSnapshot(ZDrovMainWindow *window, bool force);
    QSize previewFrameSize(ZDrovMainWindow *window) const;
    void onCheckMinimizedModalState();

    const QPointer<ZDrovTab> m_tab;
    const QString m_appId;
    const QPointer<ZDrovTaskbarRegister> m_register;
    QImage m_snapshot;
};
