#pragma once

#include <QVariant>

#include <memory>

class QIcon;
class QImage;
class QPixmap;
class QPoint;
class QWidget;
class ZDrovTaskbarTabWin;

/// The desktop's taskbar as the shell sees it.
class IZDrovTaskbar
{
public:
    virtual ~IZDrovTaskbar() = default;

    /// That of X11, unless another was put in its place before the first main window was made.
    static IZDrovTaskbar &instance();
    static void setInstance(std::unique_ptr<IZDrovTaskbar> taskbar);

    /// Whether all windows of an application share one button, so that a tab cannot have its own.
    virtual bool isTaskbarAlwaysCombined() const = 0;
    /// Whether a button can carry a badge beside the window's icon.
    virtual bool showsOverlayIcons() const = 0;

    /// The id under which the window is grouped.
    virtual void setWindowAppUserModelId(QWidget *window, const QString &id) = 0;
    virtual void preventPinning(QWidget *window) = 0;
    /// A null icon removes the badge.
    virtual void setOverlayIcon(QWidget *window, const QIcon &icon) = 0;

    // The buttons of single tabs
    virtual bool registerTab(ZDrovTaskbarTabWin *tab, QWidget *window) = 0;
    virtual void unregisterTab(ZDrovTaskbarTabWin *tab) = 0;
    /// A null \a before stands for the end.
    virtual void setTabOrder(ZDrovTaskbarTabWin *tab, ZDrovTaskbarTabWin *before) = 0;
    virtual void setTabActive(ZDrovTaskbarTabWin *tab, QWidget *window) = 0;
    virtual void setTabTitle(ZDrovTaskbarTabWin *tab, const QString &title) = 0;
    virtual void setTabIcon(ZDrovTaskbarTabWin *tab, const QPixmap &icon) = 0;

    // Their pictures, which are given when the taskbar asks the tab for them
    virtual void invalidateTabPictures(ZDrovTaskbarTabWin *tab) = 0;
    virtual bool setTabThumbnail(ZDrovTaskbarTabWin *tab, const QImage &thumbnail) = 0;
    /// \a offset is the picture's place in the main window.
    virtual void setTabLivePreview(ZDrovTaskbarTabWin *tab, const QImage &preview, const QPoint &offset) = 0;
};

/// A value of the shell's "Application Settings"; invalid for an empty key.
QVariant readTaskbarAppSetting(const QString &key, const QVariant &defaultValue);
/// Whether the user lets windows and tabs have buttons of their own. Keeps its first answer.
bool isMultiTaskbarEnabled();
