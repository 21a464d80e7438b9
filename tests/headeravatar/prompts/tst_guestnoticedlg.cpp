#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/prompts/zdrovguestnoticecontent.h"
#include "headeravatar/prompts/zdrovguestnoticedlg.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>

#include <limits>

class TestGuestNoticeDlg : public QObject
{
    Q_OBJECT

    static QWidget *avatar(const test::TabbedWindow &window) { return window->headerBar()->headerAvatar(); }

    // What the notice shows of itself: where no compositor blends the shadow, the window is cut to it; elsewhere it is
    // what the notice paints opaque, the faint shadow aside.
    static QRegion drawnRegion(QWidget &notice)
    {
        if (!notice.mask().isEmpty())
            return notice.mask();
        const QImage picture = notice.grab().toImage();
        QRegion drawn;
        for (int y = 0; y < notice.height(); ++y) {
            for (int x = 0; x < notice.width(); ++x) {
                if (picture.pixelColor(QPoint(x, y) * picture.devicePixelRatio()).alpha() >= 128)
                    drawn += QRect(x, y, 1, 1);
            }
        }
        return drawn;
    }

private slots:
    void initTestCase() { test::setSwitches({{"Account", true}}); }

    // The notice shows after its delay below the avatar, and reports where it was asked for.
    void showsAtTheAnchorAfterTheDelay()
    {
        const test::TabbedWindow window;
        QWidget *anchor = avatar(window);
        QVERIFY(anchor);
        ZDrovGuestNoticeDlg notice(anchor);
        QElapsedTimer clock;
        clock.start();
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        // A coarse timer may fire 5 % early.
        QVERIFY(clock.elapsed() >= ZDrovGuestNoticeDlg::showDelay() * 95 / 100);
        // The body hangs below the anchor, its far edge one pixel past it.
        const QRect anchorRect(anchor->mapToGlobal(QPoint()), anchor->size());
        QVERIFY2(notice.geometry().top() < anchorRect.bottom() + 10, qPrintable(QString::number(notice.y())));
        const QList<QVariantMap> shows = test::postedEvents("guest_loginprompt_show");
        QVERIFY(!shows.isEmpty());
        QCOMPARE(shows.last().value("show_from").toString(), QString("rightHead"));
    }

    // It tells of itself beside the window that the user types in, and leaves the keys there: the window hears
    // nothing of losing them.
    void leavesTheKeysWithItsWindow()
    {
        const test::TabbedWindow window;
        QVERIFY(QTest::qWaitForWindowActive(window.get(), test::Patience));
        QSignalSpy deactivations(window.get(), &ZDrovMainWindow::sigWindowDeactivate);
        QWidget *anchor = avatar(window);
        ZDrovGuestNoticeDlg notice(anchor);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        // Long enough for a window manager to have acted on the new window.
        QTest::qWait(500);
        QCOMPARE(os::activeWindow(), window->winId());
        QVERIFY(os::isSameOrInside(os::focusWindow(), window->winId()));
        QVERIFY(window->isActiveWindow());
        QCOMPARE(deactivations.count(), 0);
    }

    // Every text shows whole: long ones wrap and the body grows. Where no compositor blends the shadow, the window is
    // cut to the body and its corner instead of showing the margin black.
    void showsItsTextsWholeAndNoBlackMargin()
    {
        const test::TabbedWindow window;
        QWidget *anchor = avatar(window);
        QVERIFY(anchor);
        ZDrovGuestNoticeDlg notice(anchor);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        for (const QLabel *label : notice.findChildren<QLabel *>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->fontMetrics().horizontalAdvance(label->text());
            const int has = label->wordWrap() ? label->height() : label->contentsRect().width();
            QVERIFY2(needed <= has, qPrintable(label->text()));
        }
        if (!ZLiteStyle::supportsTranslucentWindows()) {
            QVERIFY(!notice.testAttribute(Qt::WA_TranslucentBackground));
            QVERIFY(!notice.mask().isEmpty());
            QVERIFY(!notice.mask().contains(QPoint(0, notice.height() - 1)));
            QVERIFY(notice.mask().contains(notice.rect().center()));
        }
    }

    // A risk that wraps keeps its bullet beside its first line, where a risk of one line has it, at every scale.
    void aWrappedRiskKeepsItsBulletBesideItsFirstLine_data()
    {
        // The toolkit's scale, or the display's that the suite's setting gives.
        test::addScaleRows();
    }
    void aWrappedRiskKeepsItsBulletBesideItsFirstLine()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("aWrappedRiskKeepsItsBulletBesideItsFirstLine:1 x", variable, value);
        const QString firstLine = "Guest account data";
        constexpr int NoBullet = std::numeric_limits<int>::min();
        // The rows of the picture that hold ink between the columns \a from and \a to: the first run of them from the
        // top, as the first and the last row.
        const auto firstInk = [](const QImage &picture, int from, int to) {
            const QColor paper = picture.pixelColor(picture.width() - 1, 0);
            int top = -1;
            for (int y = 0; y < picture.height(); ++y) {
                bool ink = false;
                for (int x = from; x < to && !ink; ++x)
                    ink = picture.pixelColor(x, y) != paper;
                if (ink && top < 0)
                    top = y;
                if (!ink && top >= 0)
                    return std::make_pair(top, y - 1);
            }
            return std::make_pair(top, picture.height() - 1);
        };
        // How far the bullet's middle lies below the middle of the text's first line, in pixels of the picture.
        const auto bulletOffset = [&](const QString &text, int *height) {
            ZDrovGuestNoticeContent row(nullptr);
            row.setText(text);
            const QLabel *bullet = nullptr;
            for (const QLabel *label : row.findChildren<QLabel *>()) {
                if (!label->pixmap(Qt::ReturnByValue).isNull())
                    bullet = label;
            }
            if (!bullet)
                return NoBullet;
            const int width = bullet->width() + row.fontMetrics().horizontalAdvance(firstLine + " more") * 12 / 10;
            row.setFixedWidth(width);
            row.resize(width, row.heightForWidth(width) > 0 ? row.heightForWidth(width) : row.sizeHint().height());
            row.ensurePolished();
            *height = row.height();
            const QImage picture = row.grab().toImage();
            const int split = qRound(bullet->geometry().right() * picture.devicePixelRatio());
            const auto dot = firstInk(picture, 0, split);
            const auto line = firstInk(picture, split + 1, picture.width());
            return (dot.first + dot.second) - (line.first + line.second);
        };
        int oneLineHeight = 0;
        int wrappedHeight = 0;
        const int oneLine = bulletOffset(firstLine, &oneLineHeight);
        const int wrapped = bulletOffset(firstLine + " more words that follow on the next line", &wrappedHeight);
        QVERIFY(oneLine != NoBullet && wrapped != NoBullet);
        QVERIFY2(wrappedHeight > oneLineHeight, qPrintable(QString("%1, %2").arg(wrappedHeight).arg(oneLineHeight)));
        // The middles are measured doubled; a pixel of the picture's either way is the rounding of its lines.
        QVERIFY2(qAbs(wrapped - oneLine) <= 2, qPrintable(QString("%1 against %2").arg(wrapped).arg(oneLine)));
    }

    // The border is a line of whole pixels of the screen, the body's first unit, not half-tinted pixels across its
    // edge, where a unit is one pixel or two.
    void drawsItsBorderOnWholePixels_data() { test::addScaleRows({"1 x", "2 x"}); }
    void drawsItsBorderOnWholePixels()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("drawsItsBorderOnWholePixels:1 x", variable, value);
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        const QColor border = ZDrawHelper::getColorFromTheme(notice.metaObject()->className(), ZDrawHelper::Prop_Border,
                                                             QColor(202, 69, 74));
        const QImage picture = notice.grab().toImage();
        const auto isBorder = [&](int x) {
            const QColor pixel = picture.pixelColor(x, picture.height() / 2);
            return qAbs(pixel.red() - border.red()) + qAbs(pixel.green() - border.green())
                       + qAbs(pixel.blue() - border.blue())
                   <= 24;
        };
        // The body begins one unit inside the shadow's margin of 20.
        const int ratio = qRound(picture.devicePixelRatio());
        const int edge = 21 * ratio;
        QVERIFY(!isBorder(edge - 1));
        for (int x = edge; x < edge + ratio; ++x)
            QVERIFY2(isBorder(x), qPrintable(QString::number(x)));
        QVERIFY(!isBorder(edge + ratio));
    }

    // The pointer above the body is of a piece with it: its sides are drawn in the body's border colour, and its base,
    // which lies on the body's top edge, is filled with the body's background, so that no line crosses under it.
    void theCornerJoinsTheBody()
    {
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        const QString themeClass = notice.metaObject()->className();
        const QColor border = ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Border, QColor(202, 69, 74));
        const QColor background = ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Background, Qt::white);
        const QImage corner = ZDrawHelper::loadIcon("GuestCorner", &notice)
                                  .pixmap(QSize(16, 16))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(corner.size(), QSize(16, 16));
        // The base's row, between the sides, is the background and wholly opaque.
        for (int x = 4; x <= 11; ++x)
            QCOMPARE(corner.pixelColor(x, 15), background);
        // The most opaque pixel of each row of a side is the border's colour.
        for (int y = 10; y <= 14; ++y) {
            QColor side(0, 0, 0, 0);
            for (int x = 0; x < 8; ++x) {
                if (corner.pixelColor(x, y).alpha() > side.alpha())
                    side = corner.pixelColor(x, y);
            }
            QVERIFY2(qAbs(side.red() - border.red()) < 40 && qAbs(side.green() - border.green()) < 40
                         && qAbs(side.blue() - border.blue()) < 40,
                     qPrintable(QString("row %1: %2").arg(y).arg(side.name())));
        }
    }

    // A double click on the notice's close button closes it at the first click and takes the second, which would
    // otherwise press what lies under the notice; a later click there reaches it.
    void aDoubleClickOnCloseReachesNothingUnderTheNotice()
    {
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowExposed(&notice, test::Patience));
        const ZLiteButton *close = nullptr;
        for (const ZLiteButton *button : notice.findChildren<ZLiteButton *>()) {
            if (button->accessibleName() == "Close" && button->isVisible())
                close = button;
        }
        QVERIFY(close);
        const QPoint at = close->mapToGlobal(close->rect().center());
        auto *beneath = new QPushButton("beneath", window.get());
        beneath->setGeometry(QRect(window->mapFromGlobal(at) - QPoint(20, 10), QSize(40, 20)));
        beneath->show();
        beneath->raise();
        QSignalSpy pressed(beneath, &QPushButton::clicked);

        test::movePointer(at);
        test::xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        QTRY_VERIFY(!notice.isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 500);
        QCOMPARE(pressed.count(), 0);
        test::xdotool({"click", "1"});
        QTRY_COMPARE(pressed.count(), 1);
    }

    // Near an edge of the screen the notice moves along it, so that its body and corner show whole, and its corner
    // still points at the part of the anchor that shows; with no room below the anchor it opens above it, pointing
    // down. It stands beside its anchor again once the anchor is away from the edge.
    void keepsItsBodyOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("anchorOffset");
        QTest::addColumn<QString>("scale");
        // Xfwm4 keeps the whole window on the screen, the shadow's margin too, so that the body ends 21 pixels short of
        // the edge, and so may the corner. An anchor that reaches past the edge shows only a part to point at, here
        // wide enough for the corner under xfwm4 too.
        for (const QString &scale : {QString(), QString("2")}) {
            const QString suffix = scale.isEmpty() ? QString() : QString(" at %1 x").arg(scale);
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(name + suffix)); };
            row("right edge") << QPoint(-40, 40) << scale;
            row("left edge") << QPoint(0, 40) << scale;
            row("bottom edge") << QPoint(-400, -12) << scale;
            row("bottom right corner") << QPoint(-40, -30) << scale;
            row("mostly past the right edge") << QPoint(-30, 40) << scale;
            row("partly past the bottom edge") << QPoint(-400, -10) << scale;
        }
    }
    void keepsItsBodyOnTheScreen()
    {
        QFETCH(QPoint, anchorOffset);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        // As wide as a guest's avatar with its text.
        anchor.resize(90, 24);
        const QPoint from(anchorOffset.x() < 0 ? area.right() + 1 + anchorOffset.x() : area.left() + anchorOffset.x(),
                          anchorOffset.y() < 0 ? area.bottom() + 1 + anchorOffset.y() : area.top() + anchorOffset.y());
        anchor.move(from);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        ZDrovGuestNoticeDlg notice(&anchor);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, &anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        const QRect shown = QRect(anchor.mapToGlobal(QPoint()), anchor.size()) & area;
        // The body lies one pixel inside the shadow's margin of 20 and 13 below its top, and the corner is what the
        // notice draws outside the body.
        const QRect body = notice.geometry().adjusted(21, 33, -21, -21);
        const auto text = [](const QRect &rect) {
            return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        };
        QVERIFY2(area.contains(body), qPrintable(text(body)));
        QVERIFY2(!body.intersects(shown), qPrintable(text(body) + " covers " + text(shown)));
        const QRect corner = (drawnRegion(notice).translated(notice.pos()) - QRegion(body)).boundingRect();
        const bool above = body.bottom() < shown.top();
        QVERIFY2(above ? corner.top() > body.bottom() && corner.bottom() < shown.top()
                       : corner.bottom() < body.top() && corner.top() > shown.bottom(),
                 qPrintable(text(corner) + " between " + text(body) + " and " + text(shown)));
        QVERIFY2(corner.left() <= shown.right() && corner.right() >= shown.left(),
                 qPrintable(text(corner) + " points past " + text(shown)));
        QCOMPARE(above, anchorOffset.y() < 0);

        // Asked for again while it shows, with the anchor away from the edges, it hangs where it hangs from any anchor.
        anchor.move(area.center().x(), area.top() + 40);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, &anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());
        // The window manager tells of the window's place in more than one step as it takes the window on again.
        QTRY_COMPARE(notice.pos(), QPoint(anchorRect.right() + 1 - notice.width() + 20, anchorRect.bottom() + 5 - 20));
        QTRY_VERIFY(drawnRegion(notice).boundingRect().top() < 33);
    }

    // The corner points at the anchor whatever its width: an avatar with its text, and its picture alone, as a signed
    // out account's avatar shows in a narrow window; beside the edge of the screen too.
    void pointsAtItsAnchorWhateverItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fromRight");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString(), QString("2")}) {
            const QString suffix = scale.isEmpty() ? QString() : QString(" at %1 x").arg(scale);
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(name + suffix)); };
            row("with its text") << 90 << 400 << scale;
            row("its picture alone") << 28 << 400 << scale;
            row("its picture alone at the right edge") << 28 << 40 << scale;
        }
    }
    void pointsAtItsAnchorWhateverItsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, fromRight);
        QFETCH(QString, scale);
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        anchor.resize(width, 24);
        anchor.move(area.right() + 1 - fromRight, area.top() + 40);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        ZDrovGuestNoticeDlg notice(&anchor);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, &anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());
        const QRect body = notice.geometry().adjusted(21, 33, -21, -21);
        // Where the window manager has put the notice in the end.
        QTRY_VERIFY(area.contains(body));
        const QRect corner = (drawnRegion(notice).translated(notice.pos()) - QRegion(body)).boundingRect();
        const QString seen = QString("the corner's %1 to %2 under the anchor's %3 to %4")
                                 .arg(corner.left())
                                 .arg(corner.right())
                                 .arg(anchorRect.left())
                                 .arg(anchorRect.right());
        QVERIFY2(corner.bottom() < body.top() && corner.top() > anchorRect.bottom(), qPrintable(seen));
        QVERIFY2(corner.center().x() >= anchorRect.left() && corner.center().x() <= anchorRect.right(),
                 qPrintable(seen));
    }

    // Requests from opening a file or a closed login stay up unless the hide is immediate; a page change hides them.
    void hidesByItsSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("keptByLazyHide");
        QTest::newRow("header avatar") << int(ZDrovGuestNoticeDlg::HeaderAvatar) << false;
        QTest::newRow("open file") << int(ZDrovGuestNoticeDlg::OpenFile) << true;
        QTest::newRow("closed login") << int(ZDrovGuestNoticeDlg::LoginClosed) << true;
    }

    void hidesByItsSource()
    {
        QFETCH(int, source);
        QFETCH(bool, keptByLazyHide);
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        QSignalSpy hidden(&notice, &ZDrovGuestNoticeDlg::guestNoticeHide);
        notice.scheduleShow(source, avatar(window), false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // Away from the notice, a delayed hide goes through.
        QCursor::setPos(window->mapToGlobal(QPoint(500, 500)));
        notice.scheduleHide(false);
        QTest::qWait(600);
        QCOMPARE(notice.isVisible(), keptByLazyHide);
        if (keptByLazyHide) {
            window.addTab("other");
            QVERIFY(!notice.isVisible());
        }
        QVERIFY(hidden.count() >= 1);
    }

    // A notice that a hide reaches while it still waits to show never shows, whatever its source.
    void aHideCancelsAWaitingShow_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("byPageChange");
        QTest::newRow("open file, immediate hide") << int(ZDrovGuestNoticeDlg::OpenFile) << false;
        QTest::newRow("closed login, page change") << int(ZDrovGuestNoticeDlg::LoginClosed) << true;
    }

    void aHideCancelsAWaitingShow()
    {
        QFETCH(int, source);
        QFETCH(bool, byPageChange);
        const test::TabbedWindow window;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        ZDrovGuestNoticeDlg notice(avatar(window));
        notice.scheduleShow(source, avatar(window), false);
        if (byPageChange)
            window.addTab("other");
        else
            notice.scheduleHide(true);
        QTest::qWait(ZDrovGuestNoticeDlg::showDelay() * 3 / 2);
        QVERIFY(!notice.isVisible());
    }

    // The anchor may go while the notice waits; the notice then shows where it is, and never touches the dead widget.
    void outlivesItsAnchor()
    {
        const test::TabbedWindow window;
        auto *anchor = new QWidget(window.get());
        anchor->setGeometry(10, 10, 20, 20);
        anchor->show();
        ZDrovGuestNoticeDlg notice(window.get());
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, anchor, false);
        delete anchor;
        QVERIFY(!notice.anchor());
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        window->move(window->pos() + QPoint(5, 5));
        QTRY_VERIFY(notice.isVisible());
    }

    // A new request restarts the delay and cancels a pending hide.
    void aRequestRestartsTheDelay()
    {
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTest::qWait(ZDrovGuestNoticeDlg::showDelay() / 2);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTest::qWait(ZDrovGuestNoticeDlg::showDelay() * 3 / 4);
        QVERIFY(!notice.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
    }

    // Asked for again while it shows, as when the pointer comes back onto the avatar, the notice stays as it is: it
    // neither blinks nor shows a second time, and it still stands at its anchor.
    void aRequestWhileItShowsKeepsItShown()
    {
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        const QRect place = notice.geometry();
        const int shows = test::postedEvents("guest_loginprompt_show").size();
        struct : QObject
        {
            QList<QEvent::Type> seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                    seen << event->type();
                return false;
            }
        } changes;
        notice.installEventFilter(&changes);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTRY_VERIFY_WITH_TIMEOUT(test::postedEvents("guest_loginprompt_show").size() > shows, test::Patience);
        QVERIFY(notice.isVisible());
        QCOMPARE(changes.seen, QList<QEvent::Type>());
        QCOMPARE(notice.geometry(), place);
    }

    // A click on a signed-in account's avatar asks for the notice as a guest's does: it does not come, and tells of no
    // show. One that a sign-in finds up goes though the pointer rests on it; signed out, the account gets it again.
    void aSignedInAccountIsNotToldItIsAGuest()
    {
        static test::FakeAccount account;
        account.user = "7";
        zcoreApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(avatar(window));
        const int shows = test::postedEvents("guest_loginprompt_show").size();
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), true);
        QTest::qWait(ZDrovGuestNoticeDlg::showDelay() + 500);
        QVERIFY(!notice.isVisible());
        QCOMPARE(test::postedEvents("guest_loginprompt_show").size(), shows);

        account.logined = false;
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar(window), false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        test::movePointer(notice.geometry().center());
        account.logined = true;
        notice.scheduleHide(false);
        QTRY_VERIFY(!notice.isVisible());
        account.logined = false;
    }
};

DROV_APP_TEST_MAIN(TestGuestNoticeDlg, test::ShellApplication)
#include "tst_guestnoticedlg.moc"
