#pragma once

#include <QVariantMap>

// A cloud-document link of the suite's own protocol ("zalardo://fileid=12&displayname=...") as an open request.

/// The three switches that add keys to a request, read by the caller once per link.
struct CloudOpenLinkSwitches
{
    bool readingMode = false;
    bool aiTrain = true;
    bool inheritIndex = true;
};

/// Never rejects a link: missing keys give empty texts, 0 or false. \a last marks the link that ends its list, whose
/// document becomes the active tab.
QVariantMap cloudOpenRequestFromLink(const QString &link, bool last, const CloudOpenLinkSwitches &switches);
/// The switches as the product's configuration sets them now.
CloudOpenLinkSwitches currentCloudOpenLinkSwitches();
/// The suite's own link to a cloud file that a document page of \a appName opens, as the cloud service gives it; an
/// application without a scheme of its own, such as the OFD reader, takes the PDF component's.
QString cloudFileLink(const QString &fileId, const QString &fileName, const QString &appName);

// Links that hand a cloud file to the suite's cloud launcher. Every value is percent-encoded, so that none can add a
// key of its own; the Base64 of the extend parameters needs no escape.

/// "dizoradidozi:////type=open&fileid=<id>", which opens a file under security control.
QString secureOpenLink(const QString &fileId);
/// "dizoradidozi:////type=open&fileid=<id>&requestKey=<key>/", the document centre's open link.
QString documentCentreOpenLink(const QString &fileId, const QString &requestKey);
/// "duzevad:////type=open&fileid=...&intentioncode=...&open_position=...&ai_func_key=..." with the request's values,
/// "&isDeepLinkCall=true" when it asks, its extend parameters, then "/".
QString cloudLauncherOpenLink(const QVariantMap &request);
/// Appends "&extendParam=" and the URL-safe Base64, without padding, of "key=value&" for each entry of the request's
/// "extendParam" map; nothing when the link, the request or the map is empty.
void appendExtendParam(QString &link, const QVariantMap &request);

// The AI launch links ("zalardo://intentioncode=write&question=..."), from a command line.

/// The launch parameters of one link, all nineteen keys;  openLocalFile receives the link's "isOpenLocalFile".
///  last marks the link that ends its list.
QVariantMap aiLaunchParamsFromLink(const QString &link, bool last, bool *openLocalFile);
/// "<drive>/api/v5/links/<sid>" and "<nimbra>/api/v3/office/file/<fileId>/download", each id one path segment; empty
/// for an empty id or one that is "." or "..".
QString aiSharedLinkAddress(const QString &driveDomain, const QString &sid);
QString aiDownloadInfoAddress(const QString &nimbraDomain, const QString &fileId);
