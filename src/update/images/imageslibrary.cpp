#include "imageslibrary.h"

#include "util/system/servicecode.h"

IZDrovUpdateImages *updateImages()
{
    return onDemandCode<IZDrovUpdateImages>(QLatin1String(ZDrovUpdateImagesLibrary), ZDrovUpdateImagesEntry,
                                            QStringLiteral("the update pictures"));
}
