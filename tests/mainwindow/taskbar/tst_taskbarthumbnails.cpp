/*
 * A recording taskbar is installed in place of the platform's one, and the tabs' proxies are
 * driven by calling their slots directly. What a proxy would show then lands in the taskbar's
 * picture, offset and titles, which the tests read back. Tabs are filled with plain colours, so
 * that a single pixel tells whose content was taken. The last two tests go past the taskbar and
 * ask a thumbnail manager of their own for pictures.
 */
#include "backup/thumbnail/zdrovthumbnailmgr.h"
#include "mainwindow/taskbar/zdrovtaskbartabwin.h"
#include "mainwindow/taskbar/zdrovx11taskbar.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"

#include <QDialog>

namespace {

constexpr QSize Box(200, 200);

/// A taskbar that has a button for each tab.
struct TabTaskbar : ZDrovX11Taskbar
{
    bool isTaskbarAlwaysCombined() const override { return false; }
    bool registerTab(ZDrovTaskbarTabWin *, QWidget *) override { return true; }
    void setTabTitle(ZDrovTaskbarTabWin *tab, const QString &title) override { titles[tab] = title; }
    bool setTabThumbnail(ZDrovTaskbarTabWin *, const QImage &image) override
    {
        // Only the latest picture is kept, whichever tab it came from, so it has to be read before
        // the next request.
        picture = image;
        return true;
    }
    void setTabLivePreview(ZDrovTaskbarTabWin *, const QImage &image, const QPoint &at) override
    {
        picture = image;
        offset = at;
    }

    QHash<ZDrovTaskbarTabWin *, QString> titles;
    QImage picture;
    QPoint offset;
};

// The content widget is larger than the page it lies in and is clipped by it, so the page shows
// one colour throughout.
ZDrovSubPage *addColouredTab(const test::TabbedWindow &window, const QString &title, const QColor &colour)
{
    ZDrovSubPage *subPage = window.addTab(title);
    auto *content = new QWidget(subPage->page());
    // The second colour is the window colour, which the automatic background fill paints with.
    content->setPalette(QPalette(colour, colour));
    content->setAutoFillBackground(true);
    content->resize(window->size());
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    content->show();
    return subPage;
}

ZDrovTaskbarTabWin *proxyOf(const ZDrovSubPage *subPage)
{
    return subPage->getTab()->getTaskBarProxyTabWin();
}

} // namespace

class TestTaskbarThumbnails : public QObject
{
    Q_OBJECT

    QColor thumbnailAt(const ZDrovSubPage *subPage, const QPoint &point) const
    {
        // The picture is read straight after the request, which counts on the proxy delivering it
        // within the call.
        proxyOf(subPage)->onSendThumbnail(Box.width(), Box.height());
        return m_taskbar->picture.pixelColor(point);
    }

    // Ownership passes to the taskbar instance in initTestCase; this pointer stays behind for
    // reading and must not be deleted here.
    TabTaskbar *const m_taskbar = new TabTaskbar;

private slots:
    void initTestCase() { IZDrovTaskbar::setInstance(std::unique_ptr<IZDrovTaskbar>(m_taskbar)); }

    void picturesShowTheTab()
    {
        const test::TabbedWindow window;
        const ZDrovSubPage *behind = addColouredTab(window, "Behind", Qt::blue);
        const ZDrovSubPage *current = addColouredTab(window, "Current", Qt::red);
        EVENTUALLY(proxyOf(behind) && proxyOf(current));
        QCOMPARE(m_taskbar->titles.value(proxyOf(behind)), "Behind");

        BECOMES(thumbnailAt(current, {100, 100}), QColor(Qt::red));
        QCOMPARE(m_taskbar->picture.size(), Box);
        // Scaled to the width of the box, a page wider than tall leaves transparent strips above
        // and below, and y = 5 lies in the upper one.
        QCOMPARE(thumbnailAt(current, {100, 5}).alpha(), 0);
        // This is the lower edge of the centred page. A page of 800 x 600 becomes 150 high in the
        // box, so its edge is at (200 + 150) / 2 = 175.
        const int bottom = (Box.height() + Box.width() * current->page()->height() / current->page()->width()) / 2;
        const QPoint badge(Box.width() - 19, bottom - 25);
        QVERIFY(thumbnailAt(current, badge) != QColor(Qt::red));
        // Comparing two points of one picture shows that nothing is drawn over this tab's corner,
        // without relying on its exact colour.
        QCOMPARE(thumbnailAt(behind, badge), thumbnailAt(behind, {10, 100}));

        proxyOf(current)->onSendLivePreviewBitmap();
        // The live preview leaves out a strip at the top of the window, and the offset says how
        // high that strip is.
        QCOMPARE(m_taskbar->picture.size(), window->size() - QSize(0, m_taskbar->offset.y()));
        QVERIFY(m_taskbar->offset.y() > 0);
        QCOMPARE(m_taskbar->picture.pixelColor(300, 300), QColor(Qt::red));

        window->showMinimized();
        EVENTUALLY(!window->isActiveWindow());
        QCOMPARE(thumbnailAt(current, {100, 100}), QColor(Qt::red));
    }

    void buttonsActivateAndCloseTheirTab()
    {
        const test::TabbedWindow window;
        const QPointer<ZDrovSubPage> first = window.addTab("First");
        const QPointer<ZDrovSubPage> second = window.addTab("Second");
        EVENTUALLY(proxyOf(first) && proxyOf(second));
        proxyOf(first)->onActivate();
        EVENTUALLY(proxyOf(first)->isCurrentTab() && !proxyOf(second)->isCurrentTab());

        // Kept apart, because proxyOf() could not be called any more once the sub page is gone.
        const QPointer<ZDrovTaskbarTabWin> proxy = proxyOf(first);
        QDialog prompt(window.get());
        prompt.open();
        QVERIFY(QTest::qWaitForWindowActive(&prompt, test::Patience));
        // While the prompt holds the window, the request to close has to be ignored; both pointers
        // are checked below.
        proxy->onClose();
        prompt.close();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), test::Patience));
        QVERIFY(first && proxy);
        proxy->onClose();
        EVENTUALLY(!first && !proxy);

        // A dialog that holds another window leaves this one's tabs to their buttons.
        const test::TabbedWindow other;
        QDialog otherPrompt(other.get());
        otherPrompt.open();
        QVERIFY(QTest::qWaitForWindowActive(&otherPrompt, test::Patience));
        proxyOf(second)->onClose();
        EVENTUALLY(!second);
    }

    // A page without a window of its own is read from the window that draws it, and gets none; a hidden one gives no
    // picture.
    void pagesAreReadWhereTheyAreDrawn()
    {
        const test::TabbedWindow window;
        ZDrovSubPage *behind = addColouredTab(window, "Behind", Qt::blue);
        ZDrovSubPage *current = addColouredTab(window, "Current", Qt::red);
        ZDrovThumbnailMgr manager;
        // With true as the last argument the answer has to come before requestThumbnail returns,
        // as the callback writes to a local variable.
        const auto capture = [&manager](ZDrovSubPage *subPage) {
            QImage image;
            manager.requestThumbnail(
                subPage, [&image](const QImage &taken) { image = taken; }, true);
            return image;
        };
        // Captures come in this 16-bit format, so the reference is converted before the two are
        // compared.
        const QImage drawn = current->page()->grab().toImage().convertToFormat(QImage::Format_RGB16);
        QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::red));
        BECOMES(capture(current), drawn);
        QVERIFY(capture(behind).isNull());
        // Unlike winId(), internalWinId() does not create the native window whose absence is
        // checked here.
        QVERIFY(!current->page()->internalWinId() && !behind->page()->internalWinId());
    }

    void requestsShareACaptureAndAreAllAnswered()
    {
        const test::TabbedWindow window;
        ZDrovSubPage *subPage = addColouredTab(window, "Page", Qt::green);
        ZDrovThumbnailMgr manager;
        QList<QImage> images;
        const auto keep = [&images](const QImage &image) { images << image; };
        // No sub page is answered at once with a null image. Taking it out leaves the list empty
        // for the counts below.
        manager.requestThumbnail(nullptr, keep, false);
        QVERIFY(images.size() == 1 && images.takeFirst().isNull());

        manager.requestThumbnail(subPage, keep, false);
        manager.requestThumbnail(subPage, keep, false);
        // This callback keeps nothing itself but asks again while the answers are being handed
        // out, which has to lead to a later capture.
        manager.requestThumbnail(
            subPage, [&](const QImage &) { manager.requestThumbnail(subPage, keep, false); }, false);
        manager.requestThumbnail(subPage, keep, true);
        // Only the immediate request has been answered so far. The two plain ones and the nested
        // one follow, which makes 1 + 2 + 1 = 4.
        QCOMPARE(images.size(), 1);
        BECOMES(images.size(), 4);
        QCOMPARE(images[1].format(), QImage::Format_RGB16);
        // Copies of one QImage share a cache key, so equal keys mean one capture for both
        // requests, and the different key below means a new one.
        QCOMPARE(images[1].cacheKey(), images[2].cacheKey());
        QVERIFY(images[3].cacheKey() != images[2].cacheKey());
    }
};

DROV_APP_TEST_MAIN(TestTaskbarThumbnails, test::ShellApplication)
#include "tst_taskbarthumbnails.moc"
