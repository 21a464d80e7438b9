#include "zmarkdownpageswitchhelper.h"

#include "dozovov/remote/zlantrel.h"
#include "zmarkdownswitch_p.h"
#include "zrt/zcc.h"

namespace {

struct MirroredSwitch
{
    qint64 group;
    const char *key;
};

constexpr MirroredSwitch Switches[] = {{86176, LocalMarkdownKey}, {87340, CloudMarkdownKey}};

void storeMarkdownSwitch(qint64 group, const char *key)
{
    const QJsonValue enable = ZLantrel::groupConfig(group).value("enable");
    if (enable.isBool())
        zrt::zcc::setValue(zrt::zcc::commonPerfix() + key, enable.toBool());
}

} // namespace

ZMarkdownPageSwitchHelper::ZMarkdownPageSwitchHelper(QObject *parent)
    : QObject(parent)
{
}

void ZMarkdownPageSwitchHelper::startWatch()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    if (lantrel->hasInitFinished(ZLantrel::DefaultProject))
        _getLantrelData();
    for (const MirroredSwitch &entry : Switches)
        lantrel->addWatch(entry.group, this, &ZMarkdownPageSwitchHelper::_onLantrelDataChange);
}

void ZMarkdownPageSwitchHelper::_onLantrelDataChange(qint64 project, qint64 group)
{
    for (const MirroredSwitch &entry : Switches) {
        if (project == ZLantrel::DefaultProject && group == entry.group)
            storeMarkdownSwitch(entry.group, entry.key);
    }
}

void ZMarkdownPageSwitchHelper::_getLantrelData()
{
    for (const MirroredSwitch &entry : Switches)
        storeMarkdownSwitch(entry.group, entry.key);
}
