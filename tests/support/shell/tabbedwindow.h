/*
 * Wraps a main window made by the running application for tests that need real tabs. The
 * constructor shows and activates the window, addTab() puts a page with no content of its own into
 * the central area and returns its sub page once that has a tab, and the destructor closes the
 * window and waits for its end. Pages are children of the central area.
 */
#pragma once

#include "app/zdrovapplication.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "support/peer.h"

#include <QtTest>

namespace test {

/// A real main window, shown and active, that takes empty pages of any type.
class TabbedWindow
{
public:
    TabbedWindow()
        : m_window(drovApp->newDrovMainWindow())
    {
        m_window->setGeometry(100, 100, 1000, 600);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window, Patience));
    }

    ~TabbedWindow()
    {
        if (m_window)
            m_window->close();
        // The pointer clears itself when the window object is destroyed, so this waits for the
        // deletion and not just for the window to hide. A test that has already got rid of the
        // window passes at once.
        QVERIFY(QTest::qWaitFor([this] { return !m_window; }, Patience));
    }

    ZDrovMainWindow *get() const { return m_window; }
    ZDrovMainWindow *operator->() const { return m_window; }

    /// Adds a page, with the properties that its maker gives it, and makes its tab current.
    ZDrovSubPage *addTab(const QString &title, ZDrovPage::WidgetType type = ZDrovPage::pageHelpDetail,
                         const QVariantMap &properties = {}) const
    {
        auto *page = new EmptyPage(m_window->centralArea(), title, type);
        // Set before the page is added and initialised, so that code run by those steps can
        // already read them.
        for (auto property = properties.cbegin(); property != properties.cend(); ++property)
            page->setProperty(property.key().toLatin1(), property.value());
        m_window->centralArea()->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovSubPage *subPage = page->initialSubPage();
        // The tab may come only from the event loop, which this wait runs. QVERIFY would return
        // without a value, so a failure here ends the program.
        if (!QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, Patience))
            qFatal("The page got no tab");
        return subPage;
    }

private:
    class EmptyPage : public ZDrovPage
    {
    public:
        EmptyPage(QWidget *parent, const QString &title, WidgetType type)
            : ZDrovPage(parent)
            , m_title(title)
            , m_type(type)
        {
        }

        WidgetType type() const override { return m_type; }
        QString getPageTitle() const override { return m_title; }

    private:
        const QString m_title;
        const WidgetType m_type;
    };

    const QPointer<ZDrovMainWindow> m_window;
};

} // namespace test
