#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovexport.h"

#include <QVariant>

#include <memory>

class ZAppContext;
class ZDrovCentralAreaPrivate;
class ZDrovCentralSubPages;
class ZDrovPage;
class ZDrovStartPageProxySubPage;
class ZDrovSubPage;

/// The page stack of a main window: holds its pages, shows one at a time, and keeps some kinds unique.
class ZDROV_EXPORT ZDrovCentralArea : public QWidget
{
    Q_OBJECT

public:
    using WidgetType = ZDrovPluginWidget::WidgetType;

    explicit ZDrovCentralArea(QWidget *parent = nullptr);
    ~ZDrovCentralArea() override;

    // Adding. Each gives the page that it made or reused, or null.
    ZDrovPage *addPage(WidgetType type, const QString &notifyText = {}, const QVariantMap &params = {});
    ZDrovPage *addAppPage(WidgetType type, const ZAppContext &context, const QString &notifyText = {},
                          const QVariantMap &params = {});
    ZDrovPage *addContainerPage(WidgetType type, const QVariantMap &params = {});
    ZDrovPage *addBrowserPage(const QString &url, bool toolBarVisible, WidgetType type, ZDrovSubPage *subPage = nullptr,
                              const QVariantMap &params = {}, const QString &fileName = {});
    ZDrovPage *addNimbraPage(const QString &url, const QString &fileName, bool toolBarVisible, ZDrovSubPage *subPage);
    /// Takes in a page that exists already.
    void addPage(ZDrovPage *page);
    /// Gives an empty window the tab that stands for the start page until that is built.
    void addStartProxySubPage();
    /// Does not delete the page.
    void removePage(ZDrovPage *page);

    // The current page
    ZDrovPage *currentPage() const;
    void setCurrentPage(ZDrovPage *page);
    /// Also gives the page the keyboard focus.
    void setCurrentPage(int index);
    void activeCurrentPage();
    void activateJSApiBrowserPage(qint64 windowId);

    // Finding pages
    QList<ZDrovPage *> pages() const;
    int pageCount() const;
    ZDrovPage *pageAt(int index) const;
    int pageIndex(ZDrovPage *page) const;
    /// Null unless \a type is a singleton type.
    ZDrovPage *pageByType(WidgetType type) const;
    ZDrovCentralSubPages *subPages() const;
    ZDrovStartPageProxySubPage *startPageProxySubPage() const;

    /// Makes the start page current, building it from its stand-in tab first, and hands it \a command; false when the
    /// command is empty or there is no start page to take it. Holds back the workspace-status requests meanwhile.
    bool handToStartPage(const QString &command);

public slots:
    void onSetClosing();
    void onSkinChanged();

signals:
    void addingPage();
    /// \a from may be null.
    void currentPageAboutToChange(ZDrovPage *from, ZDrovPage *to);
    void currentPageChanged(ZDrovPage *page);
    void pageRemoved(ZDrovPage *page);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ZDrovCentralAreaPrivate;
    const std::unique_ptr<ZDrovCentralAreaPrivate> d;
};
