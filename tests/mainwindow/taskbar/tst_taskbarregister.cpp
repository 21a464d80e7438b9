/*
 * Checks what a window tells the X11 desktop about itself: its application id, class, title and
 * icon. The tests add, activate, rename and close tabs in real windows, then read the result back
 * from the window's properties, its Qt icon or the X server. As such changes can arrive late, most
 * comparisons wait for the expected value. initTestCase() stores the taskbar setting before the
 * first window exists.
 */
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/taskbar/taskbaricons.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "mainwindow/taskbar/zdrovx11taskbar.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

#include <QDialog>
#include <QX11Info>

#include <xcb/xcb.h>

#include <memory>

namespace {

QImage picture(const QIcon &icon)
{
    return icon.pixmap(48).toImage();
}

// A dialog whose platform window can be made again.
class RemadeDialog : public QDialog
{
public:
    using QWidget::destroy;
};

struct SentPicture
{
    QSize size;
    QImage image;
};

// The window icon that the window manager was sent: each size's width and height, then its pixels.
QList<SentPicture> sentIcon(WId window)
{
    xcb_connection_t *connection = QX11Info::connection();
    const QByteArray name = "_NET_WM_ICON";
    // The argument true looks the atom up without creating it. Replies are allocated by xcb and
    // belong to the caller, hence free as the deleter.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, name.size(), name.constData()), nullptr),
        &free);
    if (!atom)
        return {};
    // The length limit counts 32-bit units, so 1 << 20 allows for 4 MiB of icon data.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, false, xcb_window_t(window), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20),
            nullptr),
        &free);
    if (!reply || reply->format != 32)
        return {};
    const auto *words = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // xcb gives the length in bytes; the loop below counts in words of four bytes.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    QList<SentPicture> pictures;
    // Each picture takes two words for its size and one per pixel, so one of 16 by 16 moves at on
    // by 258.
    for (int at = 0; at + 2 <= count;) {
        const QSize size{int(words[at]), int(words[at + 1])};
        at += 2;
        // An empty size or pixels beyond the end make the whole property unusable. The result is
        // then empty, not a part of the list.
        if (size.isEmpty() || at + size.width() * size.height() > count)
            return {};
        QImage image(size, QImage::Format_ARGB32);
        // A row of ARGB32 pixels has no padding, so all rows can be copied in one go.
        memcpy(image.bits(), words + at, size_t(size.width() * size.height()) * 4);
        at += size.width() * size.height();
        pictures.append({size, image});
    }
    return pictures;
}

// Empty as long as the window has not been given the property.
QString appId(const test::TabbedWindow &window)
{
    return window->property(ZDrovX11Taskbar::AppIdProperty).toString();
}

} // namespace

class TestTaskbarRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZDrovSettings().setValue("Application Settings/taskbar_thumb_tabchange_integration_mode", true);
        drovApp->getThreadTiming()->notifyThreadTiming();
    }

    void laterWindowsGetIdsOfTheirOwnButShareTheClass()
    {
        const test::TabbedWindow first;
        first.addTab("a");
        // A first window with a single tab has no id yet; the second tab brings it.
        QCOMPARE(appId(first), QString());
        first.addTab("b");
        BECOMES(appId(first), "Tolvane.Rizoze." + drovApp->getAppUserModelID());

        const test::TabbedWindow second;
        second.addTab("c");
        // A later window gets an id with its first tab. The class name compared next stays the
        // same for both windows.
        QVERIFY(appId(second).startsWith("Tolvane.Rizoze.ArdoOffice."));
        QCOMPARE(os::windowClass(second->winId()).name, os::windowClass(first->winId()).name);
        QVERIFY(!ZDrovTaskbarRegister::isMultiTaskbarMode());
    }

    void titleFollowsTheCurrentTab()
    {
        const test::TabbedWindow window;
        // Asks for the title anew at each call, so that the waiting checks see it change.
        const auto title = [&] { return os::windowTitle(window->winId()); };
        const QString suite = zrt::product::brandLogoString("BrandArdoOffice");
        BECOMES(title(), suite);
        ZDrovSubPage *plan = window.addTab("Plan");
        BECOMES(title(), "Plan - " + suite);
        // The start tab bears the suite's name, which the title gives once.
        ZDrovSubPage *start = window->centralArea()->startPageProxySubPage();
        QCOMPARE(start->getTab()->titleText(), suite);
        start->activate({}, true);
        BECOMES(title(), suite);
        ZDrovSubPage *notes = window.addTab("Notes");
        // Renames a tab that is not the current one. The title has to stay with Notes and shows
        // Budget only after Notes is closed.
        plan->setWindowTitle("Budget");
        BECOMES(title(), "Notes - " + suite);
        notes->close();
        BECOMES(title(), "Budget - " + suite);
        plan->close();
        BECOMES(title(), suite);
    }

    void iconCarriesTheBadgeOfTheCurrentPage()
    {
        const test::TabbedWindow window;
        const QImage plain = picture(QApplication::windowIcon());
        QVERIFY(!plain.isNull());
        ZDrovSubPage *help = window.addTab("Help");
        // A page without a badge leaves the application's icon as it is; that picture is the
        // reference for the checks below.
        QCOMPARE(picture(window->windowIcon()), plain);

        window.addTab("Sheet", ZDrovPage::pageCalq);
        EVENTUALLY(picture(window->windowIcon()) != plain);
        const QImage sheet = picture(window->windowIcon());
        window.addTab("Talk", ZDrovPage::pageSlyd);
        // Waits for a picture other than the spreadsheet's, since each kind of page has its own
        // badge.
        EVENTUALLY(picture(window->windowIcon()) != sheet);
        help->activate();
        BECOMES(picture(window->windowIcon()), plain);
    }

    // Every window sends the window manager the application's icon at each of its sizes, also those made after the
    // first has sent it and the event loop has run on, and one made again.
    void everyWindowIsSentTheWholeIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QCOMPARE(sizes.size(), 6);
        const test::TabbedWindow first;
        BECOMES(sentIcon(first->winId()).size(), sizes.size());
        const QList<SentPicture> sent = sentIcon(first->winId());
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(sent[i].size, sizes[i]);
            // Converted to the format that sentIcon() builds, so that the images are compared
            // pixel by pixel in the same layout.
            QCOMPARE(sent[i].image, icon.pixmap(sizes[i]).toImage().convertToFormat(QImage::Format_ARGB32));
            // Two blank pictures would also be equal, so the middle pixel has to be visible.
            QVERIFY(sent[i].image.pixelColor(sizes[i].width() / 2, sizes[i].height() / 2).alpha() > 0);
        }
        // The sizes of the lists are compared first, because std::equal would otherwise read past
        // the end of sent if later were longer.
        const auto sameAsFirst = [&](WId window) {
            const QList<SentPicture> later = sentIcon(window);
            return later.size() == sent.size()
                   && std::equal(later.begin(), later.end(), sent.begin(),
                                 [](const auto &a, const auto &b) { return a.size == b.size && a.image == b.image; });
        };
        // Lets the event loop run, so that the next windows are made well after the first has sent
        // its icon.
        QTest::qWait(20);

        const test::TabbedWindow second;
        EVENTUALLY(sameAsFirst(second->winId()));
        RemadeDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::Patience));
        QVERIFY(sameAsFirst(dialog.winId()));
        dialog.hide();
        // Drops the platform window but keeps the dialog. Showing it again makes a new one, so
        // winId() has to be asked again below.
        dialog.destroy();
        QTest::qWait(20);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::Patience));
        QVERIFY(sameAsFirst(dialog.winId()));
    }

    void everyApplicationHasAnIcon()
    {
        using AppType = ZDrovStartup::IndependentAppType;
        // The choice is matched regardless of case and of the digit at its end: "BlackGold2" gives
        // the blackgold icon.
        QCOMPARE(independentWindowIconPath(AppType::Spreadsheet, "BlackGold2"), ":/icons/calq_format_blackgold.ico");
        // Goes through the values from 0 to MindMap, so a type numbered after MindMap would not be
        // covered.
        for (int type = 0; type <= int(AppType::MindMap); ++type) {
            for (const char *choice : {"", "blackgold"}) {
                QVERIFY(!ZDrawHelper::loadIcoIcon(applicationIconPath(AppType(type), choice)).isNull());
                QVERIFY(!ZDrawHelper::loadIcoIcon(independentWindowIconPath(AppType(type), choice)).isNull());
            }
        }
    }
};

DROV_APP_TEST_MAIN(TestTaskbarRegister, test::ShellApplication)
#include "tst_taskbarregister.moc"
