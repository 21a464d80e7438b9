#include "collaborationnotice.h"

#include "app/zdrovapplication.h"
#include "zdrovcloudfilesmgr.h"

#include <QStringList>

namespace {

constexpr int LastPageType = 95;

std::string utf8(const QVariantMap &notice, const char *key)
{
    return notice.value(key).toString().toStdString();
}

// The document processes read these as one character whose code is the value, not as digits.
std::string flagCharacter(bool value)
{
    return std::string(1, char(value ? 1 : 0));
}

std::string byteCharacter(int value)
{
    return std::string(1, char(value & 0xff));
}

std::string joinedPageTypes(const QList<int> &pageTypes)
{
    QStringList texts;
    for (int type : pageTypes)
        texts << QString::number(type);
    return texts.join(';').toStdString();
}

} // namespace

QList<int> pageTypesOfFileName(const QString &fileName)
{
    QList<int> types;
    for (ZDrovPluginWidget::WidgetType type : ZDrovCloudFilesMgr::retrieveWidgetTypesFromFileName(fileName))
        types << int(type);
    return types;
}

QList<int> pageTypesOfNotice(const QVariantMap &notice)
{
    if (notice.contains("pageType")) {
        const int type = notice.value("pageType").toInt();
        return type >= 0 && type <= LastPageType ? QList<int>{type} : QList<int>{};
    }
    if (!drovApp || !drovApp->currentDrovMainWindow())
        return {};
    return pageTypesOfFileName(notice.value("fname").toString());
}

CollaborationNoticeRecord collaborationNoticeRecord(const QVariantMap &notice, const QList<int> &pageTypes)
{
    const QString action = notice.value("action").toString();
    CollaborationNoticeRecord result;
    ZDrovCollarationMgr::Record &record = result.record;
    if (action == "closeCollaboration") {
        result.method = "collarationChangeInfoFromDrov";
        record["fileId"] = utf8(notice, "fileid");
        record["widgetTypes"] = joinedPageTypes(pageTypes);
    } else if (action == "setCooperationStatus") {
        result.method = "cooperationStatus";
        record["fileId"] = utf8(notice, "fileid");
        record["status"] = flagCharacter(notice.value("status").toBool());
        record["fname"] = utf8(notice, "fname");
        record["bTiemOut"] = flagCharacter(notice.value("bTiemOut").toBool());
        record["outtimeTime"] = byteCharacter(notice.value("outtimeTime").toInt());
        record["bCooperationStatusNotOpened"] = flagCharacter(notice.value("bCooperationStatusNotOpened").toBool());
        record["cooperationStatus"] = utf8(notice, "cooperationStatus");
        record["widgetTypes"] = joinedPageTypes(pageTypes);
    } else if (action == "showLocalFileHistory") {
        result.method = "showLocalFileHistory";
        record["fileId"] = utf8(notice, "fileid");
        record["fname"] = utf8(notice, "fname");
        record["entrance"] = utf8(notice, "entrance");
    }
    return result;
}

QString dockCooperationStatus(const QVariantMap &notice)
{
    const QString action = notice.value("action").toString();
    if (action == "closeCollaboration")
        return QStringLiteral("close");
    if (action == "setCooperationStatus") {
        const QString status = notice.value("cooperationStatus").toString();
        return status.isEmpty() ? QStringLiteral("close") : status;
    }
    return {};
}
