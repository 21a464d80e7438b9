#include "os/fontwarmup.h"
#include "support/testmain.h"

#include <QFontDatabase>
#include <QFontInfo>

class TestFontWarmUp : public QObject
{
    Q_OBJECT

private slots:
    // Nothing has read the font configuration yet when this runs: the text is measured while the thread reads it.
    void fontsResolveWhileItReads()
    {
        const os::FontWarmUp warmUp;
        QVERIFY(QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance("text") > 0);
        QCOMPARE(QFontInfo(QFont("DejaVu Sans")).family(), QString("DejaVu Sans"));
        QVERIFY(QFontDatabase().families().contains("DejaVu Sans"));
    }

    void isHarmlessOnceRead()
    {
        {
            const os::FontWarmUp warmUp;
        }
        const os::FontWarmUp again;
        QCOMPARE(QFontInfo(QFont("DejaVu Sans")).family(), QString("DejaVu Sans"));
    }
};

DROV_GUI_TEST_MAIN(TestFontWarmUp)
#include "tst_fontwarmup.moc"
