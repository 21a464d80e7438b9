/*
 * Puts one widget at a time between two push buttons, presses Tab from the first, and checks
 * whether the widget takes the focus and, where it should, whether its picture changes enough to
 * count as a ring. Each data row pairs a factory with the expected answer, so a widget is built
 * only inside its own row, after initTestCase has set the switches, style and font. Up to three
 * pictures decide the result: before the key, with the focus, and after a second Tab.
 */
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitecheckbox.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitecontentlabel.h"
#include "dozovov/widgets/zliteiconwidget.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "dozovov/widgets/zliteprogressring.h"
#include "dozovov/widgets/zlitescrollbar.h"
#include "dozovov/widgets/zlitewidget.h"
#include "dozovov/widgets/zscrollwidgetarrow.h"
#include "dozovov/widgets/zseparatorline.h"
#include "style/metrics/zdrovstyle.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

// Each widget class of the library, and of the shell's own small widgets, either stays out of the order of Tab or shows
// a ring when Tab brings the keys to it.

using Make = std::function<QWidget *()>;
// QTest columns and QFETCH carry values by their metatype, so the factory type needs this
// declaration to be a column.
Q_DECLARE_METATYPE(Make)

namespace {

template <typename Widget>
Make withText(const QString &text)
{
    // The text is captured by value, since the argument is a temporary that is gone by the time a
    // row calls the factory.
    return [text] {
        auto *widget = new Widget;
        widget->setText(text);
        return widget;
    };
}

// Pixels that differ between two pictures of the same size.
int differing(const QImage &one, const QImage &other)
{
    int count = 0;
    // Only the area common to both pictures is compared, so a difference in size adds nothing to
    // the count.
    for (int y = 0; y < qMin(one.height(), other.height()); ++y) {
        for (int x = 0; x < qMin(one.width(), other.width()); ++x)
            count += one.pixel(x, y) != other.pixel(x, y);
    }
    return count;
}

} // namespace

class FocusRingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With the keyboard aid, where the keys reach every control.
        test::setSwitches({{"AccessibilityKeyboard", true}});
        (new ZDrovStyle)->setStyleToApp();
        QApplication::setFont(ZDrawHelper::getFontFromTheme("ZDrovApplication", ZDrawHelper::Prop_Text));
    }

    void tabShowsWhereTheKeysAre_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("stop");
        QTest::newRow("button") << withText<ZLiteButton>("Update Now") << true;
        QTest::newRow("check box") << withText<ZLiteCheckBox>("Update automatically") << true;
        QTest::newRow("check box without a text") << Make([] { return new ZLiteCheckBox; }) << true;
        QTest::newRow("check box at a narrow spacing") << Make([] {
            auto *box = new ZLiteCheckBox("Update automatically");
            box->setSpacing(4);
            box->setMinimumSize(100, 20);
            return box;
        }) << true;
        QTest::newRow("clickable label") << withText<ZLiteClickableLabel>("Open the folder") << true;
        QTest::newRow("close button") << Make([] { return new ZLiteCloseButton; }) << false;
        QTest::newRow("scroll arrow") << Make([] { return new ZScrollWidgetArrow(Qt::Horizontal, nullptr); }) << true;
        QTest::newRow("tab list button") << Make([] { return new ZDrovTabFileListButton; }) << true;
        QTest::newRow("label") << withText<ZLiteLabel>("The new version is out.") << false;
        QTest::newRow("content label") << withText<ZLiteContentLabel>("New Version Installed") << false;
        QTest::newRow("icon") << Make([] { return new ZLiteIconWidget; }) << false;
        QTest::newRow("progress bar") << Make([] { return new ZLiteProgressBar; }) << false;
        QTest::newRow("progress ring") << Make([] { return new ZLiteProgressRing; }) << false;
        QTest::newRow("scroll bar") << Make([] { return new ZLiteScrollBar(Qt::Vertical); }) << false;
        QTest::newRow("separator") << Make([] { return new ZSeparatorLine; }) << false;
        QTest::newRow("plain widget") << Make([] { return new ZLiteWidget; }) << false;
    }

    // Between two buttons, Tab from the first stops on the widget, which then looks plainly different, by more than
    // its corners' shading; or it goes on to the second.
    void tabShowsWhereTheKeysAre()
    {
        QFETCH(Make, make);
        QFETCH(bool, stop);
        QWidget window;
        // The layout hands each added widget to the window on the stack, which deletes them even
        // when a failed check returns early.
        auto *column = new QVBoxLayout(&window);
        auto *before = new QPushButton("Before");
        auto *after = new QPushButton("After");
        QWidget *widget = make();
        // An invalid hint of -1 by -1, as a bare QWidget gives, becomes 24 by 24, and a hint of 80
        // by 16 becomes 80 by 24.
        widget->setMinimumSize(widget->minimumSizeHint().expandedTo(QSize(24, 24)));
        // Tab follows the order in which widgets join the window, so the three addWidget calls
        // must stay in this order.
        column->addWidget(before);
        // At its own size, which its ring goes round.
        column->addWidget(widget, 0, Qt::AlignLeft);
        column->addWidget(after);
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        const QImage plain = widget->grab().toImage();

        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(widget->hasFocus(), stop);
        QCOMPARE(after->hasFocus(), !stop);
        if (!stop)
            return;
        const QImage ringed = widget->grab().toImage();
        QCOMPARE(ringed.size(), plain.size());
        const int changed = differing(ringed, plain);
        // For a picture of 100 by 24 pixels the count must exceed 124. A closed ring one pixel
        // wide along its edge changes up to 244, while a few shaded corner pixels stay far below.
        QVERIFY2(changed > ringed.width() + ringed.height(), qPrintable(QString::number(changed)));
        // The ring goes with the keys.
        QTest::keyClick(widget, Qt::Key_Tab);
        QTRY_VERIFY(after->hasFocus());
        // Grabbing paints the widget afresh, so this checks that its look without focus is exactly
        // the first one, not that it asked for a repaint.
        QCOMPARE(differing(widget->grab().toImage(), plain), 0);
    }
};

DROV_APP_TEST_MAIN(FocusRingsTest, ZCoreApplication)

#include "tst_focusrings.moc"
