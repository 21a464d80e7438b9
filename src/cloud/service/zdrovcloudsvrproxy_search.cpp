/*
 * Fills a typed record for each search or recommendation and sends it with namedCall, which
 * returns the id of the call and directs the answer to the receiver's slot. Texts are converted to
 * UTF-8 on the way, while numbers and flags are copied as they are. Two templates fill the fields
 * that several record types have in common. The question about supported features goes as a
 * generic call through the application's proxy instead, and its answer comes back to this object.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"

using cloudproxy::utf8;

namespace {

// The two document searches share their first fields.
template <typename Record>
Record documentSearch(const QString &searchName, int offset, int count, const QString &exts, const QString &orderBy,
                      const QString &order)
{
    // The record types need no common base: the template asks only that the fields have these
    // names. A type that lacks one of them fails to compile where the template is used.
    Record record;
    record.searchName = utf8(searchName);
    record.offset = offset;
    record.count = count;
    record.exts = utf8(exts);
    record.orderBy = utf8(orderBy);
    record.order = utf8(order);
    return record;
}

// What is recommended at a place of the window, for a kind of user.
template <typename Record>
Record placement(const QString &position, const QString &userType, const QString &userId)
{
    // Shared by plexaSearchWidget and getPlexaFuncRecommend, whose records differ in type but not
    // in these three fields. A field added here has to exist in both.
    Record record;
    record.position = utf8(position);
    record.userType = utf8(userType);
    record.userId = utf8(userId);
    return record;
}

} // namespace

QString ZDrovCloudSvrProxy::cloudDocSearch(const QString &searchName, int offset, int count, const QString &exts,
                                           const QString &orderBy, const QString &order, QObject *receiver,
                                           const QString &slot)
{
    // The record type must be named explicitly, since it appears only as the return type of the
    // template and cannot be deduced from the arguments.
    return namedCall("cloudDocSearch",
                     documentSearch<ardo::lumo::CloudDocSearchArg>(searchName, offset, count, exts, orderBy, order),
                     receiver, slot);
}

QString ZDrovCloudSvrProxy::cloudDocContentSearch(const QString &searchName, int offset, int count, const QString &exts,
                                                  const QString &orderBy, const QString &order, bool includeFolder,
                                                  bool searchFileName, bool searchFileContent, int highlightLen,
                                                  QObject *receiver, const QString &slot)
{
    // The shared part is filled first and the fields that only the content search has follow. The
    // offset and the count are not checked here, so a negative number would be sent as it is.
    auto record = documentSearch<ardo::lumo::CloudDocContentSearchArg>(searchName, offset, count, exts, orderBy, order);
    record.include_folder = includeFolder;
    record.search_file_name = searchFileName;
    record.search_file_content = searchFileContent;
    record.highlight_len = highlightLen;
    return namedCall("cloudDocContentSearch", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getContentSearchStatus(QObject *receiver, const QString &slot)
{
    // This request has nothing to say beyond its name, yet an empty record goes along because
    // namedCall takes one.
    return namedCall("getContentSearchStatus", ardo::lumo::GetContentSearchStatusArg(), receiver, slot);
}

QString ZDrovCloudSvrProxy::plexaSearch(const QString &searchText, int appType, int offset, int limit,
                                        const QString &userId, const QString &minPrice, const QString &maxPrice,
                                        const QString &orderProperty, const QString &orderDirection, QObject *receiver,
                                        const QString &slot)
{
    ardo::lumo::PlexaSearchArg record;
    record.searchText = utf8(searchText);
    record.appType = appType;
    record.offset = offset;
    record.limit = limit;
    record.userId = utf8(userId);
    // The price limits are texts and are not parsed or compared here, so an empty limit, or a
    // lowest price above the highest, is passed on unchanged.
    record.minPrice = utf8(minPrice);
    record.maxPrice = utf8(maxPrice);
    record.orderProperty = utf8(orderProperty);
    record.orderDirection = utf8(orderDirection);
    return namedCall("plexaSearch", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::plexaSearchRecommend(const QString &content, int appType, int offset, int limit,
                                                 const QString &type, QObject *receiver, const QString &slot)
{
    // Here the record carries the content and a type, and neither the user id nor the prices and
    // the order that plexaSearch sends.
    ardo::lumo::PlexaSearchRecommendArg record;
    record.content = utf8(content);
    record.appType = appType;
    record.offset = offset;
    record.limit = limit;
    record.type = utf8(type);
    return namedCall("plexaSearchRecommend", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::plexaSearchWidget(const QString &position, const QString &userType, const QString &userId,
                                              QObject *receiver, const QString &slot)
{
    return namedCall("plexaSearchWidget", placement<ardo::lumo::PlexaSearchWidgetArg>(position, userType, userId),
                     receiver, slot);
}

QString ZDrovCloudSvrProxy::getPlexaFuncRecommend(const QString &position, const QString &userType,
                                                  const QString &userId, QObject *receiver, const QString &slot)
{
    return namedCall("getPlexaFuncRecommend", placement<ardo::lumo::PlexaFuncRecommendArg>(position, userType, userId),
                     receiver, slot);
}

QString ZDrovCloudSvrProxy::getPlexaHotSearch(int appType, QObject *receiver, const QString &slot)
{
    // The fields that are not set keep what the record's constructor gave them; the application
    // type is the one thing the caller decides.
    ardo::lumo::PlexaHotSearchArg record;
    record.appType = appType;
    return namedCall("getPlexaHotSearch", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getUserProfession(int appType, QObject *receiver, const QString &slot)
{
    ardo::lumo::UserProfessionSearchArg record;
    record.appType = appType;
    return namedCall("getUserProfession", record, receiver, slot);
}

void ZDrovCloudSvrProxy::getRecommendList(const QString &appType, QObject *receiver, const QString &slot)
{
    ardo::lumo::RecommendListArg record;
    // The application type is a text in this record, while the other requests here send it as a
    // number.
    record.appType = utf8(appType);
    // The id is not handed back, so a caller can recognise the answer only by the slot it named.
    namedCall("getRecommendList", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getLumoFeatureSupports()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    // Without the application's proxy nothing is sent, and the empty id says so.
    if (!cloud)
        return {};
    // The application's proxy sends the call, but the receiver is this object. The slot is named
    // by a string, so renaming the method below without changing the string would still compile
    // and lose the answer.
    return cloud->lumoIpcCall(cloudproxy::lumoIpcArg("getLumoFeatureSupports"), this, "onGetLumoFeatureSupports");
}

// The parameters are those of a generic call's answer: whether it succeeded, the id of the call
// and the result. They stay in the signature because the answer is delivered with them.
void ZDrovCloudSvrProxy::onGetLumoFeatureSupports(bool, const QString &, const ardo::lumo::LumoIpcResult &)
{
    // The shell has no use for the features that the cloud module lists.
}
