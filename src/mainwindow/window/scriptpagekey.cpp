#include "scriptpagekey.h"

#include "pages/model/zdrovpage.h"

#include <QHash>

namespace {

// Kept apart from the page's own properties, which a web page may set when it asks for a page.
QHash<const QObject *, qint64> &keys()
{
    // Pages may outlive the static destructors.
    static auto *const keys = new QHash<const QObject *, qint64>;
    return *keys;
}

} // namespace

qint64 scriptPageKey(const ZDrovPage *page)
{
    if (!page)
        return 0;
    static qint64 lastKey = 0;
    auto found = keys().constFind(page);
    if (found != keys().cend())
        return *found;
    const qint64 key = ++lastKey;
    keys().insert(page, key);
    QObject::connect(page, &QObject::destroyed, [page] { keys().remove(page); });
    return key;
}
