#include "support/files.h"
#include "support/inplace.h"
#include "support/testmain.h"
#include "symboltable.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// Far less than a wait at a pipe would take, which has no end.
constexpr int PromptMs = 2000;

} // namespace

class TestSymbolTable : public QObject
{
    Q_OBJECT

private slots:
    // The functions of a program are read from its file: this test's own holds its test functions.
    void aProgramsFunctionsAreRead()
    {
        const SymbolTable table(QCoreApplication::applicationFilePath());
        bool described = false;
        for (quint64 offset = 0; offset < quint64(1) << 24 && !described; offset += 16)
            described = !table.describe(offset).isEmpty();
        QVERIFY(described);
    }

    // Whatever has taken the place of the crashed program's file since holds the report up no moment and has no
    // functions.
    void whatIsNoFileHasNoFunctions_data() { test::inPlaceRows(); }
    void whatIsNoFileHasNoFunctions()
    {
        QFETCH(test::InPlace, inPlace);
        const QTemporaryDir folder;
        const QString path = folder.filePath("libgone.so");
        const test::UsersThings users(folder.filePath("home"));
        QVERIFY(test::putInPlace(path, inPlace, users));
        auto done = std::make_shared<std::atomic_bool>(false);
        auto described = std::make_shared<QString>();
        std::thread([path, done, described] {
            *described = SymbolTable(path).describe(0);
            *done = true;
        }).detach();
        const bool prompt = QTest::qWaitFor([&] { return done->load(); }, PromptMs);
        if (!prompt) {
            // Lets the reader that waits at the pipe go.
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
            QTRY_VERIFY(done->load());
        }
        QVERIFY(prompt);
        QCOMPARE(*described, QString());
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
    }
};

DROV_TEST_MAIN(TestSymbolTable)
#include "tst_symboltable.moc"
