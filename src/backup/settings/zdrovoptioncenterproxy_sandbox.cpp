#include "zdrovoptioncenterproxy.h"

#include "zdrovoptioncenterproxy_p.h"

#include "backup/settings/zdrovsandboxstate.h"
#include "dozovov/remote/zlantrel.h"
#include "zrt/zcmc.h"

namespace {

constexpr qint64 SandboxModule = 53978;

// Whether the remote configuration offers the sandbox; false without it.
bool lantrelSandboxEnable()
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(SandboxModule) : nullptr;
    return data && data->items().value(QLatin1String("enable")).toBool(false);
}

} // namespace

bool ZDrovOptionCenterProxy::optionSandBoxState() const
{
    if (d->sandboxState == ZDrovOptionCenterProxyPrivate::Unknown)
        d->sandboxState = int(readSandboxState().flags.value(ZDrovSandboxState::SandboxOn));
    return d->sandboxState == 1;
}

// The cache follows the file, so that a state that could not be stored is tried again.
void ZDrovOptionCenterProxy::setOptionSandBoxState(bool on)
{
    ZDrovSandboxState state = readSandboxState();
    const bool current = d->sandboxState != ZDrovOptionCenterProxyPrivate::Unknown
                             ? d->sandboxState == 1
                             : state.flags.value(ZDrovSandboxState::SandboxOn);
    if (current == on)
        return;
    state.flags[ZDrovSandboxState::SandboxOn] = on;
    state.numbers[ZDrovSandboxState::TurnedOffByUser] = on ? 0 : 1;
    if (writeSandboxState(state))
        d->sandboxState = int(on);
}

bool ZDrovOptionCenterProxy::isShowSandBoxEntry() const
{
    if (!zrt::zcmc::support(QStringLiteral("Sandbox")))
        return false;
    if (zrt::zcmc::support(QStringLiteral("SandboxCfgLoadFromOem")))
        return true;
    const ZDrovSandboxState state = readSandboxState();
    if (state.flags.value(ZDrovSandboxState::SandboxOn) || state.numbers.value(ZDrovSandboxState::TurnedOffByUser))
        return true;
    const ZLantrel *lantrel = ZLantrel::getInstance();
    return lantrel && lantrel->hasInitFinished() && lantrelSandboxEnable();
}

void ZDrovOptionCenterProxy::initSandBoxEntryFromZLantrel()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!zrt::zcmc::support(QStringLiteral("Sandbox")) || !zrt::zcmc::support(QStringLiteral("Vesquo")) || !lantrel)
        return;
    if (lantrel->hasInitFinished()) {
        emit sandBoxEntryVisibleChange(lantrelSandboxEnable());
        return;
    }
    connect(lantrel, &ZLantrel::projectInited, this, [this](int project, bool ok) {
        if (project == ZLantrel::DefaultProject && ok)
            emit sandBoxEntryVisibleChange(lantrelSandboxEnable());
    });
}
