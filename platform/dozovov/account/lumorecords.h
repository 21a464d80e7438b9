/*
 * Makes the cloud service's record structs storable in a QVariant, the form in which
 * IZCloudChannel::call and the proxies' calls take their argument. One macro holds the bare record
 * names and a second turns a name into a Qt meta-type declaration; expanding the first with the
 * second declares them all at global scope. A sender then wraps a record with QVariant::fromValue,
 * as ZCloudSvrProxy::asynCallLumoIpc does with LumoIpcArg, and a reader takes it out again by the
 * same type. The list macro stays defined for includers, while the helper is undefined after its
 * one use. A vector of CloudItem is declared separately, because the list covers single records.
 */
#pragma once

// The records of the cloud service's calls, with their meta-types, for the code that makes or reads them. The header
// is large: include it in sources only.

#include "idl/lumo_types.h"

#include <QMetaType>
#include <QVector>

// The caller supplies X, a macro of one argument, and gets it applied to each name in turn. A new
// record needs one entry here and a struct of the same name in ardo::lumo, complete at this point
// and with a public default constructor, copy constructor and destructor, as Qt's meta-types
// require. A name entered twice would specialise the same template twice and fail to compile. Each
// line but the last must end in its backslash, with nothing after it. A // comment inside the list
// would swallow the entries that follow, since lines are joined before comments are removed.
#define ZLUMO_RECORDS(X)                                                                                               \
    X(LumoIpcArg)                                                                                                      \
    X(LumoIpcResult)                                                                                                   \
    X(DownloadCloudFileArg)                                                                                            \
    X(DownloadCloudFilesArg)                                                                                           \
    X(DownloadDirArg)                                                                                                  \
    X(UploadFileArg)                                                                                                   \
    X(UploadFolderToCloudArg)                                                                                          \
    X(BatchUploadFilesToCloudArg)                                                                                      \
    X(RemoveArg)                                                                                                       \
    X(OpenCloudDiskArg)                                                                                                \
    X(OpenVirtualCloudDiskArg)                                                                                         \
    X(ShowHistoryVersionArg)                                                                                           \
    X(ShowFileShareDlgArg)                                                                                             \
    X(ShowSecretFolderUnlockDlgArg)                                                                                    \
    X(AddRoamingRecordArg)                                                                                             \
    X(GetRecentFilesArg)                                                                                               \
    X(DelRoamingRecordArg)                                                                                             \
    X(UserAcl)                                                                                                         \
    X(CloudItem)                                                                                                       \
    X(GetCloudFileInfoArg)                                                                                             \
    X(GetCloudFileInfoResult)                                                                                          \
    X(CloudDocSearchArg)                                                                                               \
    X(CloudDocContentSearchArg)                                                                                        \
    X(ChangeContentSearchStatusArg)                                                                                    \
    X(GetContentSearchStatusArg)                                                                                       \
    X(PlexaSearchArg)                                                                                                  \
    X(PlexaSearchRecommendArg)                                                                                         \
    X(PlexaSearchWidgetArg)                                                                                            \
    X(PlexaFuncRecommendArg)                                                                                           \
    X(PlexaHotSearchArg)                                                                                               \
    X(RecommendListArg)                                                                                                \
    X(UserProfessionSearchArg)                                                                                         \
    X(GetWorkspaceStatusArg)                                                                                           \
    X(ChangeWorkspaceStatusArg)                                                                                        \
    X(GetCorpSpecialArg)                                                                                               \
    X(GetCompanySpaceListArg)                                                                                          \
    X(WorkspaceItem)                                                                                                   \
    X(GetWorkspaceStatusResult)                                                                                        \
    X(ChangeWorkspaceStatusResult)                                                                                     \
    X(CompanySpaceItem)                                                                                                \
    X(GetCompanySpaceListResult)                                                                                       \
    X(CorpSpecialItem)                                                                                                 \
    X(GetCorpSpecialResult)                                                                                            \
    X(MsgStatusChangedItem)                                                                                            \
    X(CallNotifyMsgStatusChangedArg)                                                                                   \
    X(CoopStatusChangedArg)                                                                                            \
    X(NotifyActionsMapArg)                                                                                             \
    X(GetMsgListArg)                                                                                                   \
    X(GetUnreadMsgListArg)                                                                                             \
    X(GetUnreadMsgCountArg)                                                                                            \
    X(MarkMsgReadArg)                                                                                                  \
    X(DeleteMsgArg)                                                                                                    \
    X(MsgItem)                                                                                                         \
    X(GetMsgListResult)                                                                                                \
    X(GetUnreadMsgCountResult)                                                                                         \
    X(MsgOperateResult)                                                                                                \
    X(SyncSettingsPullArg)                                                                                             \
    X(SyncSettingsPushArg)                                                                                             \
    X(SyncSettingsRemoveArg)                                                                                           \
    X(SyncSettingsListFileArg)                                                                                         \
    X(SyncSettingsListLogArg)                                                                                          \
    X(SyncSettingsRevisionArg)                                                                                         \
    X(NotifyShowWebPageArg)                                                                                            \
    X(NotifyLumoRpcExceptionArg)                                                                                       \
    X(StringListArg)                                                                                                   \
    X(StringMapArg)                                                                                                    \
    X(ZRpcResponse)                                                                                                    \
    X(CloudItemListArg)                                                                                                \
    X(RepairStatusArg)                                                                                                 \
    X(LoginRecord)                                                                                                     \
    X(CompanyRecord)                                                                                                   \
    X(LoginState)

// The name space is added here, so the list can stay bare: X(UserAcl) becomes
// Q_DECLARE_METATYPE(ardo::lumo::UserAcl). The qualified spelling is also the name under which Qt
// knows the type, so a lookup by name has to ask for "ardo::lumo::UserAcl" and would not find
// "UserAcl". The aliases at the end of the header are just second names for two of these types and
// need no declaration of their own; a slot whose signature is matched as text still sees whichever
// spelling was written.
#define ZLUMO_DECLARE_METATYPE(name) Q_DECLARE_METATYPE(ardo::lumo::name)
// Has to stand outside any name space, because Q_DECLARE_METATYPE specialises a template of Qt's
// own. It also has to be seen before the first use of a record in a QVariant: a specialisation
// that comes after the template has been instantiated for that type is an error, so a source
// should include this header ahead of code that wraps or unwraps records. No semicolons are needed
// between entries, as each expands to a complete definition. The whole list expands on this one
// line, so a compiler error about a single record, such as a misspelt name, is reported here and
// not at its entry.
ZLUMO_RECORDS(ZLUMO_DECLARE_METATYPE)
#undef ZLUMO_DECLARE_METATYPE
Q_DECLARE_METATYPE(QVector<ardo::lumo::CloudItem>)

// Two notices name their records without the name space.
using NotifyShowWebPageArg = ardo::lumo::NotifyShowWebPageArg;
using NotifyLumoRpcExceptionArg = ardo::lumo::NotifyLumoRpcExceptionArg;
