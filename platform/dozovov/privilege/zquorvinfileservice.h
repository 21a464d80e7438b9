#pragma once

#include "izquorvinservice.h"

// The operations platform of this installation: the campaigns of a file in the user's configuration folder,
// {"<user id>": {"<scene>": {"<call source, or empty>": {...}}}}, read at each request. Reports go to the statistics
// service as "quorvin_event".
class ZQuorvinFileService : public IZQuorvinService
{
public:
    // The result code of a request whose file does not parse.
    static constexpr int BadFileCode = 2;

    static QString configFilePath();

    void requestConfig(const QStringList &scenes, const QString &position, const ZQuorvinRequest &request,
                       ZQuorvinReply reply, int flags) override;
    void postShowEvent(const QString &scene, const QMap<QString, QString> &report, int interval) override;
    void postClickEvent(const QString &scene, const QString &elementType,
                        const QMap<QString, QString> &report) override;
};
