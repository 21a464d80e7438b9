#pragma once

#include "pages/model/zdrovpage.h"

#include <QStringList>

namespace test {

// A browser page that keeps the addresses that it is sent to. A test that includes this includes "moc_browserpage.cpp"
// too.
class BrowserPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit BrowserPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageBrowser; }
    QString getPageTitle() const override { return "Browser"; }

    static inline QStringList addresses;

public slots:
    void navigateTo(const QString &url) { addresses << url; }
};

} // namespace test
