#pragma once

#include "pages/model/zdrovpage.h"

class ZDrovArdoSubPage;
class ZDrovClientProcessProxy;
class ZDrovOpenPreviewLoadHelper;
class ZDrovWindowContainerWidget;

/// The page that hosts the window of one document process. Each of the process's documents is a ZDrovArdoSubPage.
class ZDrovArdoPage : public ZDrovPage
{
    Q_OBJECT

public:
    /// What the page shows.
    enum ContainerPageWidgetType : int {
        NothingShown = -2,
        ClientWindow = -1,
        LoadingWidget = 0,
        BlankWidget = 1,
        CrashWidget = 2,
        NotFoundWidget = 3,
        CustomWidget = 4
    };

    ZDrovArdoPage(QWidget *parent, WidgetType type);

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override;
    QString getDefaultPageTitle() const;
    /// The caption that the document process last reported.
    QString caption() const;
    ContainerPageWidgetType currentPageWidgetType() const;

    // The hosted process and its window
    ZDrovClientProcessProxy *getClientProcessProxy() const;
    /// 0 while the page hosts no window.
    WId containedWindow() const;
    /// The container, while it hosts a window.
    QWidget *containedWidget() const;
    ZDrovWindowContainerWidget *clientWidget() const;
    bool isClientCrashed() const;
    ZDrovOpenPreviewLoadHelper *getOpenPreviewLoadHelper();

    // Documents. \a sameName tells that a file of that name is open from another folder.
    ZDrovArdoSubPage *findSubPage(const QString &path, bool &sameName) const;
    ZDrovArdoSubPage *findSubPageInMainWindow(ZDrovMainWindow *window, const QString &path, bool &sameName) const;

signals:
    void containedWindowAdded();
    void containedWindowSetParentCompleted();

private:
    const WidgetType m_type;
};
