#include "zarchivefileopenutil.h"

#include "util/unimplemented.h"

ZArchiveFileOpenUtil *ZArchiveFileOpenUtil::instance()
{
    static ZArchiveFileOpenUtil util;
    return &util;
}

bool ZArchiveFileOpenUtil::openArchiveFiles(const QString &, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}
