#include "os/displayloss.h"
#include "support/testmain.h"

#include <QLoggingCategory>

// The work waits for the toolkit's report of a broken connection from a message handler and a logging filter of its
// own: both must leave the process's logging as they found it, for the handlers around them and the rules alike.

namespace {

QStringList heard;
QtMessageHandler passOn = nullptr;

void listen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    heard << message;
    passOn(type, context, message);
}

} // namespace

class TestDisplayLoss : public QObject
{
    Q_OBJECT

private slots:
    void init() { heard.clear(); }

    void theLoggingRulesStillHold()
    {
        passOn = qInstallMessageHandler(listen);
        QLoggingCategory::setFilterRules("default.warning=false");
        {
            const os::DisplayLossWork work([] {});
            qWarning("kept back");
            qInfo("let through");
            QCOMPARE(heard, QStringList({"let through"}));
        }
        QVERIFY(!QLoggingCategory::defaultCategory()->isEnabled(QtWarningMsg));
        QLoggingCategory::setFilterRules("default.warning=true");
        QVERIFY(QLoggingCategory::defaultCategory()->isEnabled(QtWarningMsg));
        QVERIFY(qInstallMessageHandler(passOn) == &listen);
    }

    // Last: the work's handler stays behind the one installed since.
    void aHandlerInstalledSinceStaysInPlace()
    {
        {
            const os::DisplayLossWork work([] {});
            passOn = qInstallMessageHandler(listen);
            qInfo("while it waits");
        }
        qInfo("once it has gone");
        QCOMPARE(heard, QStringList({"while it waits", "once it has gone"}));
        QVERIFY(qInstallMessageHandler(passOn) == &listen);
        qInfo("passed on");
    }
};

DROV_GUI_TEST_MAIN(TestDisplayLoss)

#include "tst_displayloss.moc"
