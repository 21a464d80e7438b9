#pragma once

#include "pages/model/zdrovpage.h"
#include "zdrovexport.h"

#include <QIcon>
#include <QList>
#include <QPointer>

class IJsApiPageHandlerDelegate;

/// A page whose browser widget, which the script-API client hands it, drives the shell through the script interface.
class ZDROV_EXPORT ZDrovJsapiBrowserPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit ZDrovJsapiBrowserPage(QWidget *parent);
    ~ZDrovJsapiBrowserPage() override;

    WidgetType type() const override { return pageJsapiBrowser; }
    QString getPageTitle() const override;
    void notify(const QString &message) override;
    void load() override { m_loaded = 1; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override;

    /// Null is ignored.
    void setBrowser(QObject *browser);
    QObject *getBrowser() const { return m_browser; }
    void setJsApiPageHandlerDelegate(IJsApiPageHandlerDelegate *delegate) { m_handlerDelegate = delegate; }
    IJsApiPageHandlerDelegate *getJsApiPageHandlerDelegate() const { return m_handlerDelegate; }
    /// The delegate's, or else the last that the browser reported.
    QList<QIcon> icons() const;
    bool isLoaded() const { return m_loaded != 0; }

signals:
    void sigFaviconLoadFinished();

public slots:
    virtual void onTitleChanged(const QString &title);
    virtual void onFaviconChange(const QList<QIcon> &icons);

private:
    int m_loaded = 0;
    QList<QIcon> m_favicons;
    ZDrovSubPage *m_subPage = nullptr;
    QPointer<QObject> m_browser;
    IJsApiPageHandlerDelegate *m_handlerDelegate = nullptr;
};
