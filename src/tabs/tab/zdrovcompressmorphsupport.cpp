#include "zdrovcompressmorphsupport.h"

#include "util/unimplemented.h"

ZDrovCompressMorphSupport::ZDrovCompressMorphSupport()
    : ZDrovMorphSupport()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCompressMorphSupport::compressMorphName()
{
    return QStringLiteral("compressMorph");
}

QSize ZDrovCompressMorphSupport::compressedSizeHint(const QSize &size, int, QStyle *) const
{
    DROV_UNIMPLEMENTED();
    return size;
}

void ZDrovCompressMorphSupport::runCompressBackward(const std::function<void()> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCompressMorphSupport::runCompressForward(const std::function<void()> &)
{
    DROV_UNIMPLEMENTED();
}
