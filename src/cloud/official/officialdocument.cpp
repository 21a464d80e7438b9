#include "officialdocument.h"

#include "util/unimplemented.h"

bool isOfficialDocumentFile(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}
