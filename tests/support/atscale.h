#pragma once

#include "support/peer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace test {

/// Runs a test function of this test again, in a process of its own whose environment adds `additions` to this one's,
/// and says whether it passed there; `output` gets what it wrote. The toolkit reads its scale (QT_SCALE_FACTOR,
/// QT_DPI_TARGET) once, as a process starts, so a test can only see another scale in another process. `function` is
/// what the test's command line takes: a name, or a name and a data tag after a colon.
inline bool passesAtScale(const QString &function, const QMap<QString, QString> &additions, QByteArray *output)
{
    QProcess scaled;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto addition = additions.begin(); addition != additions.end(); ++addition)
        environment.insert(addition.key(), addition.value());
    scaled.setProcessEnvironment(environment);
    scaled.setProcessChannelMode(QProcess::MergedChannels);
    scaled.start(QCoreApplication::applicationFilePath(), {function});
    const bool ended = scaled.waitForFinished(Patience);
    *output = scaled.readAll();
    if (!ended)
        output->append("\n(it had not ended after the test's patience)");
    return ended && scaled.exitStatus() == QProcess::NormalExit && scaled.exitCode() == 0;
}

/// What the test's command line takes to run the current row of the current test function again.
inline QString thisRow()
{
    return QString(QTest::currentTestFunction()) + u':' + QTest::currentDataTag();
}

/// Adds the columns "variable" and "value" and a row for each of `scales`, named as people say it: "1 x" sets
/// nothing, "2 x" has the toolkit scale by 2 (QT_SCALE_FACTOR), "display 2 x" gives the display twice the base of
/// 96 dots an inch (QT_DPI_TARGET 192). A test function fetches the two columns and begins with RERUN_AT_SCALE.
inline void addScaleRows(const QStringList &scales = {"1 x", "1.5 x", "2 x", "display 1.5 x", "display 2 x"})
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    for (const QString &scale : scales) {
        const bool display = scale.startsWith("display ");
        const QString factor = scale.mid(display ? 8 : 0).chopped(2);
        if (!scale.endsWith(" x") || factor.toDouble() <= 0)
            QTest::qFail(qPrintable("no scale is named \"" + scale + '"'), __FILE__, __LINE__);
        else if (factor == "1" && !display)
            QTest::newRow(qPrintable(scale)) << QString() << QString();
        else if (display)
            QTest::newRow(qPrintable(scale)) << QString("QT_DPI_TARGET") << QString::number(96 * factor.toDouble());
        else
            QTest::newRow(qPrintable(scale)) << QString("QT_SCALE_FACTOR") << factor;
    }
}

} // namespace test

/// Verifies that the test function `function` (a name, or a name and a data tag after a colon) passes in a process of
/// its own whose environment adds the pairs that follow, as {"QT_SCALE_FACTOR", "2"}; see test::passesAtScale.
#define VERIFY_PASSES_AT_SCALE(function, ...)                                                                          \
    do {                                                                                                               \
        QByteArray atScaleOutput;                                                                                      \
        QVERIFY2(::test::passesAtScale((function), {__VA_ARGS__}, &atScaleOutput), atScaleOutput.constData());         \
    } while (false)

/// Where a row asks for a scale (`value` of the environment variable `variable`) that this process was not started
/// with, runs `function` at that scale in a process of its own, verifies that it passed there and returns from the
/// test function; a row that asks for none (an empty `value`), or the process that already runs at it, goes on.
#define RERUN_AT_SCALE(function, variable, value)                                                                      \
    do {                                                                                                               \
        const QString atScaleVariable = (variable);                                                                    \
        const QString atScaleValue = (value);                                                                          \
        if (!atScaleValue.isEmpty() && !qEnvironmentVariableIsSet(qPrintable(atScaleVariable))) {                      \
            VERIFY_PASSES_AT_SCALE((function), {atScaleVariable, atScaleValue});                                       \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
