#include "os/fontdatabasewarmup.h"
#include "os/fontwarmup.h"
#include "support/testmain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QThread>

#include <optional>

class TestFontDatabaseWarmUp : public QObject
{
    Q_OBJECT

private slots:
    // Nothing has filled the database yet when this runs: the main thread asks while the thread fills it, in the order
    // of a start, and gets what a database filled on the main thread gives.
    void questionsWhileItFillsGetTheWholeDatabase()
    {
        std::optional<os::FontWarmUp> configuration(std::in_place);
        std::optional<os::FontDatabaseWarmUp> database(std::in_place);
        const QStringList families = QFontDatabase().families();
        QVERIFY(QFontDatabase().hasFamily("DejaVu Sans"));
        QVERIFY(QFontMetrics(QFont("DejaVu Sans", 10)).horizontalAdvance("text") > 0);
        database.reset();
        configuration.reset();

        QVERIFY(families.contains("DejaVu Sans"));
        QCOMPARE(QFontDatabase().families(), families);
        QCOMPARE(QFontInfo(QFont("DejaVu Sans")).family(), QString("DejaVu Sans"));
    }

    void isHarmlessOnceFilled()
    {
        const QStringList families = QFontDatabase().families();
        bool askedAfterwards = false;
        QThread *askedOn = nullptr;
        {
            const os::FontDatabaseWarmUp again([&] {
                askedAfterwards = QFontDatabase().families() == families;
                askedOn = QThread::currentThread();
            });
        }
        QCOMPARE(QFontDatabase().families(), families);
        QVERIFY(askedAfterwards);
        QVERIFY(askedOn && askedOn != QThread::currentThread());
    }
};

DROV_GUI_TEST_MAIN(TestFontDatabaseWarmUp)
#include "tst_fontdatabasewarmup.moc"
