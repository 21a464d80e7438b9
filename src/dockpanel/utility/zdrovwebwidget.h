#pragma once

#include "dozovov/web/zxutilwebwidget.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"

#include <QPointer>

class ZDrovBrowserCreator;
class ZxWebViewContainer;

/// The shell's utility web window: a frameless window with a drop shadow around the shell's browser widget, whose
/// page gets the common script object.
class ZDrovWebWidget : public ZxUtilWebWidget
{
    Q_OBJECT

public:
    explicit ZDrovWebWidget(QWidget *parent = nullptr);
    ~ZDrovWebWidget() override;

    /// Asks for the browser widget again; a browser asked for earlier is not waited for any more.
    void init() override;

    ZDrovBrowserWidgetBase *browser() const { return m_browser; }
    /// The factory that the library's utility handler makes these windows with; made on first use.
    static ZxUtilWebWidgetFactoryBase *factory();

private slots:
    void onCreateSucceeded(ZDrovBrowserWidgetBase *browser);
    void onCreatingApi(ZxWebViewContainer *container, QObject **api);
    void onBrowserCreated();

private:
    QPointer<ZDrovBrowserWidgetBase> m_browser;
    ZDrovBrowserCreator *m_creator = nullptr;
};
