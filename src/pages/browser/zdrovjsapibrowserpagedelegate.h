#pragma once

#include "dozovov/web/zcefviewwidget.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "zdrovexport.h"

#include <QVariantMap>

class ZDrovJsapiBrowserPage;
class ZDrovJsapiPageTabIconMorphHelp;
class ZDrovTab;

/// The tab look of a script-API browser page: its favicon, and a rotating loading icon while the page loads.
class ZDROV_EXPORT ZDrovJsapiBrowserPageDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    ZDrovJsapiBrowserPageDelegate(QWidget *tab, QObject *parent);
    ~ZDrovJsapiBrowserPageDelegate() override;

    /// A null page binds nothing.
    void initDelegate(ZDrovJsapiBrowserPage *page);

    QIcon getIcon(const QString &fileName) override;
    void paint(QPainter *painter, ZDrovStyleTab *option, QWidget *widget) override;
    bool needDefaultIcon() const override;
    bool isMovieRunning() const override;

    /// The exact target size, or else the largest of the first icon's sizes above it in both directions.
    static bool chooseFaviconIcon(const QList<QIcon> &icons, QIcon &out);

public slots:
    void onFaviconLoadFinished();
    void onBrowserCreated(int browserId);
    void onLoadFinished(bool ok);
    void onSetNativePageState(ZCefViewWidget::ZCefViewNativePageState state);
    void onTabAboutToBeAdded(ZDrovTab *tab);

private:
    void stopLoading();

    ZDrovJsapiBrowserPage *m_page = nullptr;
    ZDrovJsapiPageTabIconMorphHelp *m_morphHelp;
    QVariantMap m_runningParams;
};
