#include "ztestrunnerv2.h"

#include "diagnostics/trace/zperfscope.h"
#include "testactions.h"
#include "util/settings/zdrovutils.h"
#include "util/system/zdrovcmdline.h"

#include <QCoreApplication>
#include <QTimer>

#include <limits>

namespace {

constexpr int PauseMs = 2000;
constexpr qint64 MsPerSecond = 1000;

QVector<ZTestAction> parseTestActions(const QString &script)
{
    QVector<ZTestAction> actions;
    for (const QString &part : script.split('|', Qt::SkipEmptyParts)) {
        if (const QStringList pieces = part.split(',', Qt::SkipEmptyParts); !pieces.isEmpty())
            actions.append({pieces.first(), pieces.mid(1)});
    }
    return actions;
}

} // namespace

ZTestRunnerV2 *ZTestRunnerV2::instance()
{
    static auto *const runner = new ZTestRunnerV2(qApp);
    return runner;
}

void ZTestRunnerV2::init()
{
    const ZPerfScope perf("ZTestRunnerV2::init");
    ZDrovCmdLine line;
    if (!line.parseList(ZDrovUtils::appArguments(), true))
        return;
    m_actions = parseTestActions(line.value("runactions"));
    m_nextAction = 0;
    if (!m_actions.isEmpty())
        scheduleNextAction(PauseMs);
}

bool ZTestRunnerV2::runAction()
{
    if (m_nextAction >= m_actions.size())
        return false;
    const auto [name, arguments] = m_actions[m_nextAction++];

    if (name.compare("sleep", Qt::CaseInsensitive) == 0) {
        scheduleNextAction(arguments.size() == 1 ? arguments.first().toUInt() * MsPerSecond : PauseMs);
        return true;
    }

    const TestActionFunction action = findTestAction(name);
    if (!action)
        return false;
    const bool succeeded = action(arguments);
    if (!succeeded)
        qDebug("%s", qPrintable(QString("Action %1 with args %2 failed!").arg(name, arguments.join(':'))));
    scheduleNextAction(PauseMs);
    return succeeded;
}

void ZTestRunnerV2::scheduleNextAction(qint64 delayMs)
{
    QTimer::singleShot(int(qMin<qint64>(delayMs, std::numeric_limits<int>::max())), this, &ZTestRunnerV2::runAction);
}
