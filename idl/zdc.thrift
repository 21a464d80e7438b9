// The records of the document centre's named calls: their arguments and results. Results travel as bytes of the
// binary protocol. A required field must be present when a record is read; any other field carries a set flag. Add
// fields at the end of a record and with new ids; never reuse an id.

namespace cpp zdc

typedef map<string, string> StringMap

// The generic call and its answer

struct ZdcIpcArg {
    1: required string method
    2: required list<string> argList
    3: required StringMap argMap
}

// state: 0 for success; its other values are the callee's.
struct ZdcIpcResult {
    1: required i32 state
    2: required StringMap resultMap
    3: required list<string> resultList
    4: required string resultString
}

// The dialog about files in use, and the skin

struct GetFileUsingDlgArg {
    1: required string pushBtn
    2: StringMap extraParam
}

struct SwitchSkinArg {
    1: required string skinName
    2: StringMap extraParam
}

// Recent files

struct Permission {
    1: required bool bComment
    2: required bool bCopy
    3: required bool bCopyContent
    4: required bool bDelete
    5: required bool bDownload
    6: required bool bList
    7: required bool bMove
    8: required bool bNewEmpty
    9: required bool bPermCtl
    10: required bool bPreview
    11: required bool bPrint
    12: required bool bRename
    13: required bool bShare
    14: required bool bUpdate
    15: required bool bUpload
    16: required bool bSecret
    17: bool bUse = false
    18: StringMap extraParam
}

struct RecentFileItem {
    1: required string recordId
    2: required string driveId
    3: required string taskId
    4: required string fileId
    5: required string groupId
    6: required string favoriteId
    7: required string favoriteFileId
    8: required string cloudPath
    9: required string roamingId
    10: required i64 fileType
    11: required string cachePath
    12: i64 conflictState = 0
    13: required i64 fileState
    14: required string fileSrcType
    15: required string originFileType
    16: required i64 roamingFileSize
    17: required i64 recentPos
    18: required string cloudRoamingPath
    19: required string appType
    20: required string fileName
    21: required string aliasName
    22: required string filePath
    23: required string fileAbsPath
    24: required string fileOriginTerm
    25: required string fileLastModifyTerm
    26: required string fileLastTermType
    27: required string curDeviceId
    28: required string curDeviceName
    29: required string curDeviceType
    30: required string originalDevId
    31: required string originalDevName
    32: required string originalDevType
    33: required string fileLastOperationType
    34: required string lastUserId
    35: required i64 lastUserModifyTime
    36: required i64 fileSize
    37: required i64 fileAccessTime
    38: required i64 srcModifyTime
    39: required bool isFixed
    40: required i64 fixedTime
    41: required bool isNetworkFile
    42: required bool isExist
    43: required bool isAliasTranslated
    44: required bool isStarTaged
    45: required bool isStarItemInTeam
    46: required bool isStarItemInApply
    47: required i64 cacheFileVersion
    48: required i64 cloudFileVersion
    49: required string parentId
    50: required string groupName
    51: required string groupType
    52: required string linkId
    53: required string linkStatus
    54: required Permission permission
    55: StringMap extraParam
}

struct AddRecentRecordArg {
    1: required RecentFileItem record
    2: StringMap extraParam
}

struct GetRecentRecordListArg {
    1: i64 offset
    2: i64 pageSize
    3: string pageToken
    4: bool withPermission
    5: bool withLink
    6: required StringMap argMap
}

struct GetRecentRecordListResult {
    1: required i32 state
    2: required list<RecentFileItem> recordList
    3: required string nextPageToken
    4: required string resultString
}

struct RemoveLocalRecordArg {
    1: string deletionKey
    2: StringMap extraParam
}

struct RemoveRemoteRecordArg {
    1: string fileId
    2: bool isDeleteFile = false
    3: StringMap extraParam
}

// The notices of the recent list. An action's key (a file id or a path) is its first field.

struct DocFileActionItem {
    1: required string key
    2: required string action
    3: StringMap extraParam
}

struct NotifyDocFileActionArg {
    1: required list<DocFileActionItem> actionList
}

struct NotifyDocFileCreationArg {
    1: required list<RecentFileItem> itemList
}

struct NotifyDocFilePropertyArg {
    1: required list<RecentFileItem> itemList
}
