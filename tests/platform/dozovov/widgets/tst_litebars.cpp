/*
 * Checks small widgets by what a user sees and hits: where a scroll bar's handle lies, how size
 * hints follow thickness, spacing and text, what a click changes, and when and how sharply a
 * label's icon appears. Each test builds its own widgets and shares no state with the others, so
 * their order does not matter. Those that click or look at visibility show the widget and wait for
 * its exposure first. The last test also runs itself again in a process at double scale.
 */
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitecheckbox.h"
#include "dozovov/widgets/zlitecontentlabel.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "dozovov/widgets/zlitescrollbar.h"
#include "support/atscale.h"
#include "support/testmain.h"

#include <QStyleOptionSlider>

class LiteBarsTest : public QObject
{
    Q_OBJECT

private slots:
    // Without step buttons the pointer hits the handle where it is drawn, the whole length being its track.
    void thinScrollBarIsLaidOutAsItIsDrawn()
    {
        ZLiteScrollBar bar(Qt::Vertical);
        bar.setStepButtonsVisible(false);
        bar.setThickness(6);
        bar.setRange(0, 100);
        bar.setPageStep(100);
        bar.resize(6, 200);
        QCOMPARE(bar.sizeHint().width(), 6);
        // The option is filled by hand so that the style can be asked about a handle at the
        // maximum while the bar's own value is still 0.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = bar.maximum();
        option.rect = bar.rect();
        const QRect handle =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        // The handle's share of the track is page / (range + page): 200 * 100 / (100 + 100) = 100
        // pixels. At the maximum it covers 100 to 199, ending on the bar's last row.
        QCOMPARE(handle.height(), 100);
        QCOMPARE(handle.bottom(), bar.rect().bottom());

        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // At value 0 the handle covers the upper half, so y = 190 is track below it and one page
        // of 100 leads to the end; y = 10 then leads back. A step button at either place would
        // move the value by a single step instead.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, 190));
        QCOMPARE(bar.value(), 100);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, 10));
        QCOMPARE(bar.value(), 0);

        // With its buttons it is the application style's bar again.
        bar.setStepButtonsVisible(true);
        // Compares pointers: a widget without a style of its own returns the application's style
        // object, so a merely similar style would fail.
        QCOMPARE(bar.style(), QApplication::style());
    }

    void progressBarShowsItsPercentBesideTheTrack()
    {
        ZLiteProgressBar bar;
        bar.setTextVisible(true);
        bar.setValue(50);
        QCOMPARE(bar.text(), QString("50%"));
        // Widths are compared with each other rather than with a number, since the text's width
        // depends on the font.
        const int withText = bar.minimumSizeHint().width();
        bar.setTextVisible(false);
        QVERIFY(bar.minimumSizeHint().width() < withText);
        bar.setThickness(6);
        QCOMPARE(bar.sizeHint().height(), 6);
        // A value outside the range of 0 to 100 is ignored, not clamped: the bar stays at 50
        // rather than going to 100.
        bar.setValue(150);
        QCOMPARE(bar.value(), 50);
    }

    void checkBoxTogglesFromItsText()
    {
        ZLiteCheckBox box("future autoupdate");
        box.setSpacing(4);
        box.resize(box.sizeHint());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // At its size hint the box ends where its text does, so 3 pixels from the right edge is
        // far from the indicator.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
        QVERIFY(box.isChecked());
        const int narrow = box.sizeHint().width();
        box.setSpacing(20);
        // The spacing counts once in the width: going from 4 to 20 adds 16.
        QCOMPARE(box.sizeHint().width(), narrow + 16);
    }

    void contentLabelShowsItsIconOnlyWhenItHasOne()
    {
        ZLiteContentLabel label("Upgrade Failed");
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QLabel *icon = nullptr;
        // The icon's label is recognised as the direct child that is a QLabel but not a
        // ZLiteLabel. A second such child would make the search ambiguous, as the last match wins.
        for (QLabel *child : label.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<ZLiteLabel *>(child))
                icon = child;
        }
        QVERIFY(icon);
        QVERIFY(icon->isHidden());
        label.setIcon(ZDrawHelper::loadIcon("status_error", &label), QSize(16, 16));
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->size(), QSize(16, 16));
        label.setIcon({}, QSize(16, 16));
        QVERIFY(icon->isHidden());
        QCOMPARE(label.text(), QString("Upgrade Failed"));
    }

    // The icon is drawn for the device's pixels, so that it is as sharp as the text beside it where the toolkit
    // scales; the scale is read once, as the process starts, so a second process runs at double scale.
    void contentLabelDrawsItsIconForTheDevicePixels()
    {
        ZLiteContentLabel label("Update Failed");
        label.setIcon(ZDrawHelper::loadIcon("status_error", &label), QSize(16, 16));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QLabel *icon = nullptr;
        for (QLabel *child : label.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<ZLiteLabel *>(child))
                icon = child;
        }
        QVERIFY(icon);
        const QPixmap picture = icon->pixmap(Qt::ReturnByValue);
        const qreal ratio = label.devicePixelRatioF();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        // The picture's size is in device pixels and the label's in logical ones: at a ratio of 2
        // the picture is 32 by 32 while the label stays 16 by 16.
        QCOMPARE(picture.size(), QSize(16, 16) * ratio);
        QCOMPARE(icon->size(), QSize(16, 16));
        // Ends the run in the second process, which would otherwise start a further one in turn. A
        // first process that already has the variable set checks just its own scale.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            return;
        VERIFY_PASSES_AT_SCALE("contentLabelDrawsItsIconForTheDevicePixels", {"QT_SCALE_FACTOR", "2"});
    }
};

DROV_APP_TEST_MAIN(LiteBarsTest, ZCoreApplication)
#include "tst_litebars.moc"
