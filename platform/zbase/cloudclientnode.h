#pragma once

#include <QList>
#include <QString>

// The cloud client's logical tree. A document's "virtualPath" is a path in it, with backslashes between the names.
namespace zod {

enum class CloudClientNodeType : int {
    PersonalSpace = 1,
    SecretFolder = 4,
    Roaming = 6,
    Share = 13,
    /// Stands for the place of a cloud file whose folder is not known.
    CloudDocuments = 15,
    /// Exists only below Share, so its name brings the separator along.
    ShareReceived = 18,
    CompanySpace = 27,
    Drive = 29,
};

/// Never empty, since callers test paths for these prefixes.
QString logicalName(CloudClientNodeType type);
QString joinLogicalNode(const QList<CloudClientNodeType> &nodes);

} // namespace zod
