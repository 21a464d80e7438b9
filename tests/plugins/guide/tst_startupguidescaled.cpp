/*
 * Lays out and paints the carousel's parts at a scale of 1.5 and compares the distances with
 * lengths worked out by hand. The scale comes from the environment and is set before the first
 * widget is built.
 */
#include "dozovov/theme/zlitestyle.h"
#include "plugins/guide/zpollingpiclabel.h"
#include "plugins/guide/zstartuppollingwindow.h"
#include "support/testmain.h"

#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

/// The carousel at 150 %, where a length that is not scaled shows.
class TestStartupGuideScaled : public QObject
{
    Q_OBJECT

private slots:
    // 144 dots per inch against the usual 96 gives 1.5. The check stops the run early if the scale
    // did not take effect.
    void initTestCase()
    {
        qputenv("QT_DPI_TARGET", "144");
        QCOMPARE(ZLiteStyle::dpi(), 1.5);
    }

    void theCardsSpacingsAreScaled()
    {
        ZStartupPollingWindow carousel("en_US", nullptr);
        // The carousel lives on the stack, so closing must not delete it.
        carousel.setAttribute(Qt::WA_DeleteOnClose, false);
        auto *pictures = carousel.findChild<ZPollingPicLabel *>();
        QVERIFY(pictures);
        QWidget *card = pictures->parentWidget();
        // The window is never shown, so the layout has to be made to place its widgets before they
        // are measured.
        card->layout()->activate();
        QList<QPushButton *> dots;
        QPushButton *start = nullptr;
        // The dots are told from the start button by having no text. The cast to void gives both
        // branches one type.
        for (QPushButton *button : card->findChildren<QPushButton *>())
            (button->text().isEmpty() ? dots.append(button) : void(start = button));
        QCOMPARE(dots.size(), 2);
        QVERIFY(start);
        // Search order says nothing about position, so the dots are put in order from left to
        // right.
        std::sort(dots.begin(), dots.end(), [](auto *a, auto *b) { return a->x() < b->x(); });

        QCOMPARE(dots[0]->size(), QSize(9, 9));
        // 16, 9 and 27 at 150 %.
        QCOMPARE(dots[1]->x() - dots[0]->geometry().right() - 1, 24);
        QCOMPARE(dots[0]->y() - pictures->geometry().bottom() - 1, 13);
        QCOMPARE(start->y() - dots[0]->geometry().bottom() - 1, 40);
        QCOMPARE(start->font().pixelSize(), 27);
    }

    // The title sits 20 below the top and 32 high at 100 %: at 150 % no ink is above 30.
    void theTitleIsPaintedAtItsScaledPlace()
    {
        ZPollingPicLabel label({{QString(), "Ardo Rizoze", QString()}}, nullptr);
        label.setFixedSize(ZLiteStyle::dpiScaledSize(654, 298));
        QImage picture(label.size(), QImage::Format_ARGB32);
        picture.fill(Qt::black);
        // With no flags, render() leaves out the window background, so the black stays wherever
        // the label paints nothing.
        label.render(&picture, {}, {}, QWidget::RenderFlags());
        int top = -1;
        for (int y = 0; y < picture.height() && top < 0; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Scans from the top for the first row with a bright pixel. If there is none, top
                // stays -1 and fails the first check.
                if (qRed(picture.pixel(x, y)) > 128) {
                    top = y;
                    break;
                }
            }
        }
        QVERIFY2(top >= 30, qPrintable(QString::number(top)));
        // The title's box covers rows 30 to 77: 20 * 1.5 = 30, and 32 * 1.5 = 48 high.
        QVERIFY2(top < 30 + 48, qPrintable(QString::number(top)));
    }
};

DROV_GUI_TEST_MAIN(TestStartupGuideScaled)
#include "tst_startupguidescaled.moc"
