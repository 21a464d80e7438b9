/*
 * Turns nodes of the cloud tree into the names that virtual paths are built from, and joins a list
 * of them from the root down.
 */
#include "cloudclientnode.h"

#include <QStringList>

namespace zod {

QString logicalName(CloudClientNodeType type)
{
    switch (type) {
    case CloudClientNodeType::PersonalSpace:
        return "My Cloud Documents";
    case CloudClientNodeType::SecretFolder:
        return "Secret Folder";
    case CloudClientNodeType::Roaming:
        return "Roaming Documents";
    case CloudClientNodeType::Share:
        return "Shared";
    case CloudClientNodeType::CloudDocuments:
        return "Cloud Documents";
    case CloudClientNodeType::ShareReceived:
        return "\\Received Files";
    case CloudClientNodeType::CompanySpace:
        return "My Company Documents";
    case CloudClientNodeType::Drive:
        return "Cloud Drive";
    }
    // A number without an enumerator gets here too, so 5 becomes "Node 5" and the name is not
    // empty.
    return QString("Node %1").arg(int(type));
}

QString joinLogicalNode(const QList<CloudClientNodeType> &nodes)
{
    QStringList names;
    for (const CloudClientNodeType node : nodes)
        names << logicalName(node);
    // An empty list gives an empty path.
    return names.join('\\');
}

} // namespace zod
