#pragma once

#include "zlumoaccountsdkmgr.h"

#include <QLibrary>

#include <memory>

namespace os {
class SharedMemory;
}
namespace zacctoutsdk {
class ZAccountSdkProxy;
}

/// What the login windows of the whole process share. Never freed: it is asked until the process ends.
struct ZLumoLoginProcessState
{
    QLibrary library{QStringLiteral("./zlumoaccountsdk.dll")};
    /// The marker that a shell of this user has finished or skipped the forced login. Nothing can be attached or
    /// created before its key is set.
    bool markerKeySet = false;
    std::unique_ptr<os::SharedMemory> marker;
    bool cloudInitFinished = false;
    bool loginDone = false;

    // Once a process
    bool toastTaskAdded = false;
    bool forceLoginDialogShown = false;
    bool lastUserGuideShown = false;
    bool guideLoginTypeComputed = false;
    int guideLoginType = 0;
    bool versionSwitchLoginPending = true;
};

ZLumoLoginProcessState &lumoLoginState();

/// Attaches the marker that another shell holds or, with \a createWhenAbsent, creates it. True when this call made
/// the process a holder; false when it was one before, or before the key is set.
bool attachLoginMarker(bool createWhenAbsent);
void setLoginMarkerKey();

zacctoutsdk::ZAccountSdkProxy *loginAccountSdk();
/// The account module's library, found as ZLumoAccountSdkMgr::loadAccountSdkLibrary() says.
bool loadAccountSdkModule();

/// An information line under the shell's tag.
void writeLoginLine(const QString &line);
