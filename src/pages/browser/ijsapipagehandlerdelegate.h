#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

class QEvent;
class ZDrovJsapiBrowserPage;

/// Lets a module other than the shell give a script-API browser page its title and icons and decide on closing it.
/// The module owns it; the shell never makes or deletes one.
class IJsApiPageHandlerDelegate
{
public:
    using Page = QPointer<ZDrovJsapiBrowserPage>;

    virtual ~IJsApiPageHandlerDelegate() = default;

    /// True when it fills \a out with the tab's icons.
    virtual bool icons(Page page, QList<QIcon> &out) = 0;
    virtual void notify(Page page, const QString &message) = 0;
    /// True when it fills \a out with the page's title.
    virtual bool getPageTitle(QString &out) = 0;
    /// The module's own; the shell does not call it.
    virtual void reserved() {}
    virtual void onTitleChanged(Page page, const QString &title) = 0;
    virtual void onFaviconChange(Page page, const QList<QIcon> &icons) = 0;
    /// Decides on a request to close the page's tab.
    virtual void queryCloseEvent(Page page, QEvent *event) = 0;
};
