#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>

namespace {

// Counted from the moment the document's text shows, over the seconds in which a first start finishes its work.
constexpr int KeyMomentsMs[] = {500, 1000, 1500, 2000, 2500, 3000};
constexpr char Text[] = "text";

} // namespace

/// The first start of the suite on a new screen, with a window manager that has just come up and a new user's
/// folders: each test process has a screen of its own, so it holds one test only.
class TestFirstStartKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedOnceTheTextShowsReachTheDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QPlainTextEdit", Text)); }, test::Patience));

        QElapsedTimer shown;
        shown.start();
        QString typed;
        for (const int moment : KeyMomentsMs) {
            QTest::qWait(int(qMax<qint64>(0, moment - shown.elapsed())));
            // Each moment types a key of its own, so that the text tells which ones were lost.
            const QString key = QString::number(typed.size() + 1);
            test::SuiteRun::type(key);
            typed += key;
        }
        QVERIFY2(run.awaitEditing(typed + Text), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }
};

DROV_GUI_TEST_MAIN(TestFirstStartKeys)
#include "tst_firststartkeys.moc"
