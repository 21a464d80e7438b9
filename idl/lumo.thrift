// The cloud service's channel: the records of its calls and the two services that carry them. The shell serves
// `lumoclient`, the cloud service `lumo`. Records go inside the calls as bytes of the compact protocol, named by their
// type name, so that a call or a record can be added without changing either service. Add fields at the end of a
// record and with new ids; never reuse an id.

namespace cpp ardo.lumo

typedef map<string, string> StringMap

// The generic call

struct LumoIpcArg {
    1: required string nameSpace
    2: required string method
    3: required StringMap argMap
}

// The answer to a generic call: 0 for success, the function's answer as JSON text under "response".
struct LumoIpcResult {
    1: required i32 state = 0
    2: required StringMap resultMap
    3: StringMap extraParam
}

// Cloud files, transfers and the cloud disk

struct DownloadCloudFileArg {
    1: required string fileid
    2: required string groupid
    3: required string pid
    4: required string displayName
    5: required string historyid
    6: required string roamingid
    7: StringMap extraParam
}

struct DownloadCloudFilesArg {
    1: required string downloadPath
    2: required list<string> fileIdList
    3: required string historyId
    4: bool isDirPath = true
    5: StringMap extraParam
}

struct DownloadDirArg {
    1: required string groupId
    2: required list<string> fileIdList
    3: required string downloadPath
    4: StringMap extraParam
}

struct UploadFileArg {
    1: required string filePath
    2: required string groupId
    3: required string parentId
    4: required string fileId
    5: required string fileVersion
    6: required bool testUpload
    7: required string roamingLocalPath
    8: required string roamingOperation
    9: required string roamingAppType
    10: required string appointTadkId
    11: required bool force
    12: required bool roamingUpload
    13: string source
    14: StringMap extraParam
}

struct UploadFolderToCloudArg {
    1: required string groupId
    2: required string parentId
    3: required string folderPath
    4: StringMap extraParam
}

struct BatchUploadFilesToCloudArg {
    1: required string groupId
    2: required string parentId
    3: required list<string> fileList
    4: required string fileId
    5: required bool showFinishedDetail
    6: StringMap extraParam
}

struct RemoveArg {
    1: required string userId
    2: required string groupId
    3: required string id
    4: required string taskId
    5: required string parentId
    6: required string fileType
    7: string fileId
    8: bool removeCompletely = false
    9: bool showErrorBubble = true
    10: string filePath
    11: StringMap extraParam
}

struct OpenCloudDiskArg {
    1: required string fileId
    2: required string groupId
    3: required string openFrom
    4: StringMap extraParam
}

struct OpenVirtualCloudDiskArg {
    1: required string userId
    2: required string openFrom
    3: required string fileId
    4: required string cloudPath
    5: required bool createWhenNoExists = true
    6: string entryIdentifier
    7: StringMap extraParam
}

struct ShowHistoryVersionArg {
    1: required string fileId
    2: required string groupId
    3: required string fileName
    4: StringMap extraParam
}

struct ShowFileShareDlgArg {
    1: required string fileId
    2: required string appName
    3: required string filePath
    4: required string fileName
    5: required i64 fileSize
    6: required i64 lastModifyTime
    7: required bool firstShowSetting
    8: required i64 tabId
    9: StringMap extraParam
    10: string groupId
}

struct ShowSecretFolderUnlockDlgArg {
    1: StringMap extraParam
}

// Roaming and recent files

struct AddRoamingRecordArg {
    1: required string filePath
    2: required string appType
    3: required string fileId
    4: required string parentId
    5: required string groupId
    6: required string status
    7: required string operation
    8: StringMap extraParam
}

struct GetRecentFilesArg {
    1: required i32 count
    2: required i32 offset
    3: required bool needSync
    4: string callFrom
    5: bool autoOffset = false
    6: bool force = false
    7: StringMap extraParam
}

// Removes roaming records: by roaming id, or every record of a local path.
struct DelRoamingRecordArg {
    1: required list<string> roamingIds
    2: required string appType
    3: string filePath
    4: bool deleteCloudFile = false
    5: StringMap extraParam
}

// Cloud file information. Enumerations are i32: fileState, virtualType and state 0 is the normal case.

struct UserAcl {
    1: required bool bRead
    2: required bool bNewEmpty
    3: required bool bUpload
    4: required bool bUpdate
    5: required bool bRename
    6: required bool bMove
    7: required bool bCopy
    8: required bool bShare
    9: required bool bRemove
    10: required bool bDownload
    11: required bool bHistory
    12: required bool bSecret
    13: StringMap extraParam
}

struct CloudItem {
    1: required string groupId
    2: required string parentId
    3: required string id
    4: required i64 size
    5: required string name
    6: required string type
    7: required string creator
    8: required string modifier
    9: required i64 ctime
    10: required i64 mtime
    11: required string cache
    12: required bool deleted
    13: required i32 fileState
    14: required string taskId
    15: required i32 progress = -1
    16: required double averageSpeed = 0.0
    17: required UserAcl userAcl
    18: string fileId
    19: string tipDescribe
    20: list<string> category
    21: i32 virtualType = 0
    22: bool autoUpdate = false
    23: i64 cloudVersion = 0
    24: bool syncFolder = false
    25: string linkGroupId
    26: string originType
    27: string roamingPath
    28: string companyId
    29: i64 shareCTime = 0
    30: StringMap extraParam
}

struct GetCloudFileInfoArg {
    1: required string groudId
    2: required string fileId
    3: bool cacheOnly = false
    4: bool subFileInfo = false
    5: StringMap extraParam
}

struct GetCloudFileInfoResult {
    1: required i32 state
    2: required CloudItem itemInfo
    3: required string path
    4: required string ids
    5: StringMap extraParam
}

// Search and template store

struct CloudDocSearchArg {
    1: required string searchName
    2: required string exts
    3: required string orderBy
    4: required string order
    5: required i32 offset
    6: required i32 count
    7: StringMap extraParam
}

struct CloudDocContentSearchArg {
    1: required string searchName
    2: required string exts
    3: required string orderBy
    4: required string order
    5: required i32 offset
    6: required i32 count
    7: required bool include_folder = true
    8: required bool search_file_name = true
    9: required bool search_file_content = false
    10: required i32 highlight_len
    11: StringMap extraParam
}

struct ChangeContentSearchStatusArg {
    1: required i32 status
    2: StringMap extraParam
}

struct GetContentSearchStatusArg {
}

struct PlexaSearchArg {
    1: required string searchText
    2: required i32 appType
    3: required i32 offset
    4: required i32 limit
    5: required string minPrice
    6: required string maxPrice
    7: required string orderProperty
    8: required string orderDirection
    9: required string userId
    10: StringMap extraParam
}

struct PlexaSearchRecommendArg {
    1: required string content
    2: required i32 appType
    3: required i32 offset
    4: required i32 limit
    5: required string type
    6: StringMap extraParam
}

struct PlexaSearchWidgetArg {
    1: required string position
    2: required string userType
    3: required string userId
    4: StringMap extraParam
}

struct PlexaFuncRecommendArg {
    1: required string position
    2: required string userType
    3: required string userId
    4: StringMap extraParam
}

struct PlexaHotSearchArg {
    1: required i32 appType
    2: StringMap extraParam
}

struct RecommendListArg {
    1: required string appType
    2: StringMap extraParam
}

struct UserProfessionSearchArg {
    1: required i32 appType
    2: StringMap extraParam
}

// Workspace and company

struct GetWorkspaceStatusArg {
    1: required list<string> statusList
    2: required string fields
    3: StringMap extraParam
}

struct ChangeWorkspaceStatusArg {
    1: required string companyId
    2: StringMap extraParam
}

struct GetCorpSpecialArg {
    1: required string companyId
    2: StringMap extraParam
}

struct GetCompanySpaceListArg {
    1: StringMap extraParam
}

// One workspace of the user. extraParam may hold "logopath", "fileIconPath" and "viewStatus" (a JSON list).
struct WorkspaceItem {
    1: required string companyId
    2: required string logo
    3: required string companyName
    4: required i32 roleId = 3
    5: required bool noFileIcon = true
    6: required string fileCorpIcon
    7: StringMap extraParam
}

struct GetWorkspaceStatusResult {
    1: required i32 state
    2: required bool newView
    3: required string currentWorkspaceId
    4: required list<WorkspaceItem> items
    5: StringMap extraParam
}

struct ChangeWorkspaceStatusResult {
    1: required i32 code
    2: StringMap extraParam
}

struct CompanySpaceItem {
    1: required string companyId
    2: required string usedSize
    3: required string totalSize
    4: StringMap extraParam
}

struct GetCompanySpaceListResult {
    1: required i32 code
    2: required list<CompanySpaceItem> items
    3: StringMap extraParam
}

struct CorpSpecialItem {
    1: required string companyId
    2: required string groupId
    3: required string groupType
    4: required string groupName
    5: StringMap extraParam
}

struct GetCorpSpecialResult {
    1: required i32 state
    2: required list<CorpSpecialItem> items
    3: StringMap extraParam
}

// Messages, collaboration and actions

struct MsgStatusChangedItem {
    1: required string category
    2: required string msgId
}

struct CallNotifyMsgStatusChangedArg {
    1: required i32 msgStatus
    2: required list<MsgStatusChangedItem> msgItemList
    3: StringMap extraParam
}

struct CoopStatusChangedArg {
    // 1 the window is about to be removed, 2 its active state changed.
    1: required i32 notifyType
    2: required bool bStatus
    3: required i32 wid
    4: StringMap extraParam
}

struct NotifyActionsMapArg {
    // 0 is the only action the shell sends.
    1: required i32 nActionType
    2: required StringMap mapArgs
    3: StringMap extraParam
}

// The message centre. Messages are listed newest first.

struct GetMsgListArg {
    1: required i32 offset
    2: required i32 count
    3: string category
    4: StringMap extraParam
}

struct GetUnreadMsgListArg {
    1: required i32 offset
    2: required i32 count
    3: StringMap extraParam
}

struct GetUnreadMsgCountArg {
    1: StringMap extraParam
}

struct MarkMsgReadArg {
    1: required list<string> msgIds
    2: StringMap extraParam
}

struct DeleteMsgArg {
    1: required list<string> msgIds
    2: StringMap extraParam
}

struct MsgItem {
    1: required string msgId
    2: required string category
    3: required string text
    4: required i64 time
    5: required bool isRead
    6: StringMap extraParam
}

struct GetMsgListResult {
    1: required i32 state
    2: required list<MsgItem> items
    3: required i32 total
    4: StringMap extraParam
}

struct GetUnreadMsgCountResult {
    1: required i32 state
    2: required i32 count
    3: StringMap extraParam
}

// The answer of markMsgRead and deleteMsg: how many messages changed.
struct MsgOperateResult {
    1: required i32 state
    2: required i32 count
    3: StringMap extraParam
}

// Synchronised settings, by category

struct SyncSettingsPullArg {
    1: required string category
    2: required list<string> keys
    3: StringMap extraParam
}

struct SyncSettingsPushArg {
    1: required string category
    2: required StringMap values
    3: StringMap extraParam
}

struct SyncSettingsRemoveArg {
    1: required string category
    2: required list<string> keys
    3: StringMap extraParam
}

struct SyncSettingsListFileArg {
    1: required string category
    2: StringMap extraParam
}

struct SyncSettingsListLogArg {
    1: required string category
    2: required i32 offset
    3: required i32 count
    4: StringMap extraParam
}

struct SyncSettingsRevisionArg {
    1: required string category
    2: StringMap extraParam
}

// Notices of the cloud module

struct NotifyShowWebPageArg {
    1: required string url
    2: required string title
    3: bool modal = false
    4: i32 width = 0
    5: i32 height = 0
    6: StringMap extraParam
}

struct NotifyLumoRpcExceptionArg {
    1: required string method
    2: required i32 code
    3: required string message
    4: StringMap extraParam
}

// The payloads of events whose signals carry plain values. "std::string" events carry UTF-8 bytes without a record.

struct StringListArg {
    1: required list<string> values
}

struct StringMapArg {
    1: required StringMap values
}

// The answer to a call with a list of texts: its named results.
struct ZRpcResponse {
    1: required StringMap values
}

struct CloudItemListArg {
    1: required list<CloudItem> items
}

struct RepairStatusArg {
    1: required bool repairing
    2: required StringMap info
}

// The login

// A user's login, with the names of the shell's login record. Secrets: ardoKey, encryptArdoSid, cookie.
struct LoginRecord {
    1: string userID
    2: string userName
    3: string ardoKey
    4: string encryptArdoSid
    5: string cookie
    6: string userInfo
    7: string cacheRootPath
    8: string syncFileRootPath
    9: bool isLogined
    10: string roamingMode
    11: string thumbnailUrl
    12: string thumbnailLocalPath
    13: string email
    14: string phoneNumber
    15: string firstName
    16: string lastName
    17: string country
    18: string province
    19: string city
    20: string address
    21: string postal
    22: list<string> role
    23: string companyID
    24: string regtime
    25: list<string> cloudFolders
    26: bool isVistorMode
    // 1 temporary, 2 lasting.
    27: i32 loginMode
    28: bool isRoamingEnabled
    29: bool isCompanyAccount
    30: bool isMultiAccount
    31: bool isAccountValid = true
    32: bool isCloudEnabled = true
    33: bool needWorkspaceRequest
    34: list<string> localSyncFolderPathList
    // Each privilege of the account's membership as "ID,KIND,EXPIRY", the expiry an ISO date or time.
    35: list<string> privileges
    // The membership: the kinds of it as flags (1 registered, 2 ardo, 4 plexa, 8 super), and its end in seconds
    // since the epoch; both "0" without one.
    36: string vipLevel
    37: string vipExpireTime
}

// The company of the current login. companyName and companyId are the first and the eleventh text.
struct CompanyRecord {
    1: string companyName
    2: string companyLogoUrl
    3: string companyLogoLocalPath
    4: string companyDomain
    5: string roleId
    6: string roleName
    7: string departmentId
    8: string departmentName
    9: string memberId
    10: string memberName
    11: string companyId
    12: string companyType
}

struct LoginState {
    1: required LoginRecord login
    2: required CompanyRecord company
    // Where the current login was made ("" when nobody is signed in).
    3: required string loginSource
    4: required LoginRecord lastUser
    // The service's own number of the current login, kept across its restarts; 0 when nobody is signed in. A sign-in
    // always makes a new one.
    5: i64 loginId
}

// The answer to a named call. typeName names the record in result; empty with ok false.
struct LumoReply {
    1: required bool ok
    2: required string typeName
    3: required binary result
}

struct LumoStatus {
    1: required bool ok
    2: required StringMap result
    3: required StringMap detail
}

service lumo {
    // A named call with one record. An unknown method or type gets ok false and an empty result.
    LumoReply call(1: string method, 2: string typeName, 3: binary record)
    // The same without an answer.
    oneway void post(1: string method, 2: string typeName, 3: binary record)
    LumoStatus status(1: string name, 2: StringMap params)
    // 0 signed in, 1 wrong account or password, 2 the store is unavailable.
    i32 signIn(1: string account, 2: string password, 3: bool lasting, 4: string source)
    LoginState currentLogin()
    // Ends the login numbered loginId, or, with 0, whichever is current; a later login is left alone. With -1 it ends
    // the login that the last sign-in on this connection made, while it is current, and nothing when that made none.
    void signOut(1: string source, 2: i64 loginId)
}

service lumoclient {
    // name is a signal of the shell's event object or "loginChanged"; payload a record of typeName.
    oneway void event(1: string name, 2: string typeName, 3: binary payload)
}
