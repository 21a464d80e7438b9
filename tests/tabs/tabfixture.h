#pragma once

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabs/tab/zdrovtab.h"

#include <QtTest>

namespace test {

class Page : public ZDrovPage
{
public:
    explicit Page(WidgetType type)
        : m_type(type)
    {
        m_subPages = new ZDrovSubPages(this, this);
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return "Page"; }

    ZDrovSubPage *add(const QString &title = "Title")
    {
        auto *subPage = new ZDrovSubPage(m_subPages);
        subPage->setWindowTitle(title);
        m_subPages->addSubPage(subPage);
        return subPage;
    }

private:
    WidgetType m_type;
};

/// A tab on the screen, away from the pointer. It shows one of the three sub pages of a page.
struct ShownTab
{
    explicit ShownTab(ZDrovPage::WidgetType type = ZDrovPage::pageHelp)
        : page(type)
    {
        page.add();
        page.add();
        QCursor::setPos(0, 0);
        window.setGeometry(200, 200, 400, 100);
        tab->reAttachSubPage(subPage);
        tab->resize(tab->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    Page page;
    QWidget window;
    QPointer<ZDrovSubPage> subPage = page.add("/home/a/Report.docx");
    QPointer<ZDrovTab> tab = new ZDrovTab(&window);
};

} // namespace test
