#pragma once

#include <QString>

// Announces a start that asks for another user's rights, for as long as the request lives. The announcement is a set of
// environment variables, which the started program inherits:
//
//     _z_Scenario_t_             the key that all requests of the process share
//     _z_Scenario_t_<key>        the names of the requests, one after the other
//     _z_Scenario_t_<key><name>  the arguments of that request
struct ZSafeStartRequest
{
    ZSafeStartRequest() = default;
    ZSafeStartRequest(ZSafeStartRequest &&other) noexcept;
    ZSafeStartRequest &operator=(ZSafeStartRequest &&other) noexcept;
    ~ZSafeStartRequest();

    // Empty for a request that is not announced.
    QString key;
    QString name;
    QString args;
};

// A start of the maintenance program, or one with "-User=" in its arguments.
bool isElevationRequest(const QString &program, const QString &argumentText);

// An announced request for an elevation; an empty one for any other start.
[[nodiscard]] ZSafeStartRequest buildSafeStartRequest(const QString &prefix, const QString &program,
                                                      const QString &argumentText);

// Announces or withdraws a request. Safe to call from any thread.
void updatePendingSafeStarts(ZSafeStartRequest &request, bool remove);
