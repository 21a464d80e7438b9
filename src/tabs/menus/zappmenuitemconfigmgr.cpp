#include "zappmenuitemconfigmgr.h"

#include "dozovov/remote/zlantrel.h"
#include "util/unimplemented.h"

#include <QHash>

namespace {
// Groups of the remote feature configuration.
constexpr qint64 FunctionGroup = 83182;
constexpr qint64 FormatGroup = 25195;
} // namespace

struct ZAppMenuItemConfigMgr::Private
{
    QHash<QString, AppMenuFuncConfig> funcTable;
    QHash<QString, AppMenuTemplate> templateTable;
    QHash<QString, AppMenuFormatConfig> formatTable;
};

ZAppMenuItemConfigMgr::ZAppMenuItemConfigMgr(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    DROV_UNIMPLEMENTED();
}

ZAppMenuItemConfigMgr::~ZAppMenuItemConfigMgr()
{
    if (ZLantrel *lantrel = ZLantrel::getInstance()) {
        lantrel->removeWatch(FunctionGroup, this);
        lantrel->removeWatch(FormatGroup, this);
    }
}

const AppMenuFormatConfig &ZAppMenuItemConfigMgr::formatConfig(const QString &) const
{
    DROV_UNIMPLEMENTED();
    static const AppMenuFormatConfig none;
    return none;
}

const AppMenuFuncConfig &ZAppMenuItemConfigMgr::funcConfig(const QString &) const
{
    DROV_UNIMPLEMENTED();
    static const AppMenuFuncConfig none;
    return none;
}

void ZAppMenuItemConfigMgr::onFuncConfigChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZAppMenuItemConfigMgr::onFormatConfigChanged()
{
    DROV_UNIMPLEMENTED();
}
