// An app of the catalogue for tests: each run appends a line to testapp-runs.txt in the home folder, and the run
// fails when its switches hold "fail". With TESTAPP_NO_INSTANCE set the library makes no instance.

#include "dozovov/plugin/zappcontext.h"

#include <QDir>
#include <QFile>
#include <QObject>

class TestApp : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool run(const ZAppContext &context)
    {
        QFile record(QDir::home().filePath("testapp-runs.txt"));
        if (record.open(QIODevice::Append)) {
            record.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(context.appId, context.source, context.switches.value("file").toString(),
                                  property("note").toString())
                             .toUtf8());
        }
        return !context.switches.contains("fail");
    }
};

extern "C" Q_DECL_EXPORT QObject *createAppInstance()
{
    return qEnvironmentVariableIsSet("TESTAPP_NO_INSTANCE") ? nullptr : new TestApp;
}

#include "module_testapp.moc"
