#pragma once

#include <QIcon>
#include <QString>

class IZQuorvinService;

// The membership resources of the interface library: campaign configuration and the icons of privileges.
class ZPrivilegeResource
{
public:
    // Null while the operations platform is not available to this user.
    static IZQuorvinService *GetQuorvinService();
    // The shipped icon of that name; a null icon when there is none.
    static QIcon getCommonIcon(const QString &name);
};
