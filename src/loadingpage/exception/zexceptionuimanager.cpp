#include "zexceptionuimanager.h"

#include "util/unimplemented.h"

ZExceptionUIManager *ZExceptionUIManager::instance()
{
    static ZExceptionUIManager manager;
    return &manager;
}

QDialog *ZExceptionUIManager::createDialog(ZExceptionType, const QVariantMap &, const Actions &, const Actions &,
                                           const Actions &, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
