#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/prompts/zdrovguestnoticedlg.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// The display doubles every length; it is read once, before the first window.
const bool doubled = qputenv("QT_DPI_TARGET", "192");

} // namespace

class TestGuestNoticeScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(doubled);
        test::setSwitches({{"Account", true}});
        QCOMPARE(ZLiteStyle::dpi(), 2.0);
    }

    // The body hangs below the anchor and overhangs its far edge by lengths that grow with the display.
    void hangsAtScaledOffsets()
    {
        const test::TabbedWindow window;
        QWidget *anchor = window->headerBar()->headerAvatar();
        QVERIFY(anchor);
        ZDrovGuestNoticeDlg notice(anchor);
        notice.scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, anchor, false);
        QTRY_VERIFY_WITH_TIMEOUT(notice.isVisible(), test::Patience);
        const QRect anchorRect(anchor->mapToGlobal(QPoint()), anchor->size());
        // The shadow's margin is 20, the gap below the anchor 5 and the overhang 1, each doubled.
        QCOMPARE(notice.pos(), QPoint(anchorRect.right() + 2 - notice.width() + 40, anchorRect.bottom() + 10 - 40));
    }

    // The border is a line of whole pixels of the screen, not two half-tinted ones across the body's edge.
    void drawsItsBorderOnWholePixels()
    {
        const test::TabbedWindow window;
        ZDrovGuestNoticeDlg notice(window->headerBar()->headerAvatar());
        const QColor border = ZDrawHelper::getColorFromTheme(notice.metaObject()->className(), ZDrawHelper::Prop_Border,
                                                             QColor(202, 69, 74));
        const QImage picture = notice.grab().toImage();
        const auto isBorder = [&](int x) {
            const QColor pixel = picture.pixelColor(x, picture.height() / 2);
            return qAbs(pixel.red() - border.red()) + qAbs(pixel.green() - border.green())
                       + qAbs(pixel.blue() - border.blue())
                   <= 24;
        };
        // The body begins one pixel inside the shadow's margin, 20 doubled.
        QVERIFY(!isBorder(40));
        QVERIFY(isBorder(41));
        QVERIFY(!isBorder(42));
    }
};

DROV_APP_TEST_MAIN(TestGuestNoticeScaled, test::ShellApplication)
#include "tst_guestnoticescaled.moc"
