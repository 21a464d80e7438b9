#pragma once

#include "tabs/tab/zdrovtabdelegate.h"
#include "zdrovexport.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSize>

class ZDrovBrowserWidgetBase;

/// The tab look of a web page: the online file's own icon, the online-documents icon for a page opened through a
/// relay link, the browser's loading icon while it loads, or else the page's favicon at the best size.
class ZDROV_EXPORT ZDrovBrowserTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    ZDrovBrowserTabDelegate(QWidget *widget, QObject *parent, ZDrovBrowserWidgetBase *browser);

    /// Follows this widget from now on; a null one changes nothing.
    void initDelegate(ZDrovBrowserWidgetBase *browser);

    QIcon getIcon(const QString &fileName) override;
    virtual QIcon getBrowserFavIcon(const QSize &size);

    /// Of the first icon's sizes, the one equal to \a size or else the largest that exceeds it in both directions.
    static bool gainBestFavIcon(const QList<QIcon> &icons, QIcon &out, const QSize &size);

protected:
    QIcon convertIconWithDashedBorder(const QIcon &icon) const { return icon; }

private slots:
    void onLoadingUrl(QMovie *movie);
    void onLoadUrlFinished();

private:
    QIcon getOriIcon();
    QIcon getFavicon(QSize size) const;
    bool needUseNimbraDefaultTabIcon() const;
    QIcon getNimbraDefaultTabIcon() const;

    QPointer<ZDrovBrowserWidgetBase> m_browser;
};
