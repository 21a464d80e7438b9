#pragma once

// The records of the document centre's named calls, with their meta-types, for the code that makes or reads them.
// The header is large: include it in sources only.

#include "idl/zdc_types.h"

#include <QMetaType>

#define ZDC_RECORDS(X)                                                                                                 \
    X(ZdcIpcArg)                                                                                                       \
    X(ZdcIpcResult)                                                                                                    \
    X(GetFileUsingDlgArg)                                                                                              \
    X(SwitchSkinArg)                                                                                                   \
    X(Permission)                                                                                                      \
    X(RecentFileItem)                                                                                                  \
    X(AddRecentRecordArg)                                                                                              \
    X(GetRecentRecordListArg)                                                                                          \
    X(GetRecentRecordListResult)                                                                                       \
    X(RemoveLocalRecordArg)                                                                                            \
    X(RemoveRemoteRecordArg)                                                                                           \
    X(DocFileActionItem)                                                                                               \
    X(NotifyDocFileActionArg)                                                                                          \
    X(NotifyDocFileCreationArg)                                                                                        \
    X(NotifyDocFilePropertyArg)

#define ZDC_DECLARE_METATYPE(Name) Q_DECLARE_METATYPE(zdc::Name)
ZDC_RECORDS(ZDC_DECLARE_METATYPE)
#undef ZDC_DECLARE_METATYPE

namespace zdc {
/// The record's bytes in the binary protocol, as results travel.
std::string encodeBinary(const apache::thrift::TBase &record);
/// Reads a record from its bytes in the binary protocol, with the channel's limits on strings and containers, so
/// that a count that the bytes cannot hold fails at once. Throws apache::thrift::protocol::TProtocolException.
void decodeBinary(const std::string &bytes, apache::thrift::TBase &record);
/// The record of the type named, in the binary protocol; false for an unknown type.
bool encodeNamed(const QVariant &record, std::string &typeName, std::string &bytes);
} // namespace zdc
