#pragma once

#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "support/peer.h"

#include <QSize>
#include <QWidget>
#include <QtTest>

namespace test {

/// A browser widget that the web module makes, set up and sized as a page's; null when the module does not answer.
inline ZDrovBrowserWidgetBase *makeBrowser(QWidget *parent, ZxWebViewCefJsApiFlag flag, const QSize &size)
{
    ZDrovBrowserCreator creator;
    ZDrovBrowserWidgetBase *browser = nullptr;
    QObject::connect(&creator, &ZDrovBrowserCreator::createSucceeded, &creator,
                     [&](ZDrovBrowserWidgetBase *widget) { browser = widget; });
    CreateDrovBrowserWidget(parent, &creator, "zdrov_browser", flag);
    if (browser)
        qWarning("the module answered inside the call");
    if (!QTest::qWaitFor([&] { return browser != nullptr; }, Patience))
        return nullptr;
    browser->beginSetup(false);
    browser->finishSetup(true);
    browser->resize(size);
    return browser;
}

} // namespace test
