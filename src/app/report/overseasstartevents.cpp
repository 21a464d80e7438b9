#include "overseasstartevents.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "zrt/abtest.h"
#include "zrt/product.h"
#include "zrt/zcc.h"

namespace {

constexpr int MaxFieldLength = 100;
constexpr int MaxAbTestPieces = 18;

} // namespace

void postOverseasStartEvents()
{
    if (!ZDcInfoCDetail::isFirebasePlatform() || zrt::product::isDisableGlobalInfocollect())
        return;

    const ZDrovCollectInfoHelper::ProcessInfo launch = ZDrovCollectInfoHelper::getProcessInfo();
    const QString mode = drovApp && drovApp->isDrovShelllessMode() ? "independent" : "integration";
    const auto post = [&launch](const QString &name, ZDcFields fields) {
        appendMsProtocolFields(fields, launch);
        dozovov::postEvent(name, fields);
    };
    post("app_start_frontend", {{"moudle", "homepage"},
                                {"start_from", launch.from},
                                {"parent_process_name", launch.parentProcessName},
                                {"start_mode", mode}});
    post("oversea_launch", {{"source", launch.source.isEmpty() ? launch.from : launch.source},
                            {"method", launch.method},
                            {"trigger", launch.trigger},
                            {"mode", mode}});

    if (QString groups; zrt::abtest::getdcinfo(groups) && !groups.isEmpty())
        dozovov::postEvent("ardo_abtest", abTestFields(groups));
}

void appendMsProtocolFields(ZDcFields &fields, const ZDrovCollectInfoHelper::ProcessInfo &launch)
{
    if (!QStringList{"ms_word", "ms_excel", "ms_powerpoint"}.contains(launch.from))
        return;
    fields.insert("ms_action_type", launch.protocolActionType);
    if (!zrt::zcc::value("ardooffice/common/msprotocol/switch", false).toBool())
        return;

    const QString &url = launch.protocolFileUrl;
    if (url.size() <= MaxFieldLength) {
        fields.insert("ms_from_file_url", url.isEmpty() ? "others" : url);
    } else {
        for (int piece = 0; piece * MaxFieldLength < url.size(); ++piece)
            fields.insert(QString("ms_from_file_url_%1").arg(piece + 1),
                          url.mid(piece * MaxFieldLength, MaxFieldLength));
    }
    if (!launch.protocolFileHost.isEmpty())
        fields.insert("ms_file_host", launch.protocolFileHost);
}

ZDcFields abTestFields(const QString &groups)
{
    ZDcFields fields;
    QString rest = groups;
    for (int piece = 1; piece <= MaxAbTestPieces; ++piece) {
        const int comma = rest.size() > MaxFieldLength ? rest.lastIndexOf(',', MaxFieldLength) : -1;
        fields.insert(QString("ab_%1").arg(piece), comma < 0 ? rest : rest.left(comma));
        if (comma < 0)
            break;
        rest.remove(0, comma + 1);
    }
    return fields;
}
