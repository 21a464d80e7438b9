#pragma once

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabs/tab/zdrovtab.h"

#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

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

/// Shows the window where the pointer is not.
inline void showAwayFromPointer(QWidget &window)
{
    QCursor::setPos(0, 0);
    window.setGeometry(200, 200, 400, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

/// A tab-like button at its preferred size in a window on the screen, away from the pointer. The window may be closed
/// early through owner.
template <class Button>
struct ShownButton
{
    explicit ShownButton(const std::function<Button *(QWidget *window)> &make)
        : button(make(owner.get()))
    {
        button->resize(button->sizeHint());
        showAwayFromPointer(window);
    }

    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QWidget &window = *owner;
    QPointer<Button> button;
};

/// Right-clicks \a widget and calls \a inspect with the menu that opens, inside the menu's loop, then closes the menu.
/// False when no menu opened.
inline bool withMenu(QWidget *widget, const std::function<void(QMenu *)> &inspect)
{
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || std::exchange(opened, true))
            return;
        inspect(menu);
        if (menu)
            menu->close();
    });
    poll.start(10);
    const QPointer<QWidget> target = widget;
    QTest::mouseClick(widget, Qt::RightButton);
    // The menu runs from a queued call.
    if (target)
        QCoreApplication::sendPostedEvents(target, QEvent::MetaCall);
    return opened;
}

/// Whether a store menu's close-forever row shows its tick: the one label without a test name holds it.
inline bool ticked(const QWidget *row)
{
    for (const QLabel *label : row->findChildren<QLabel *>()) {
        if (label->property("qtspyName").isNull())
            return !label->pixmap(Qt::ReturnByValue).isNull();
    }
    return false;
}

/// Whether a menu gave the close-forever row the height that its wrapped text needs at its width.
inline bool showsAllItsText(const QWidget *row)
{
    return row->hasHeightForWidth() && row->height() >= row->heightForWidth(row->width());
}

/// A tab on the screen, away from the pointer. It shows one of the three sub pages of a page.
struct ShownTab
{
    explicit ShownTab(ZDrovPage::WidgetType type = ZDrovPage::pageHelp)
        : page(type)
    {
        page.add();
        page.add();
        tab->reAttachSubPage(subPage);
        tab->resize(tab->sizeHint());
        showAwayFromPointer(window);
    }

    Page page;
    QWidget window;
    QPointer<ZDrovSubPage> subPage = page.add("/home/a/Report.docx");
    QPointer<ZDrovTab> tab = new ZDrovTab(&window);
};

} // namespace test
