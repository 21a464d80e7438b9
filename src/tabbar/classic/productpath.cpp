#include "productpath.h"

#include "zrt/settings.h"
#include "zrt/zcodec.h"

#include <QString>

namespace {

constexpr char ProductPathKey[] = "ProductPath";

} // namespace

void writeProductPathSetting(const QString &editionFolder)
{
    const QString path = QStringLiteral("cfgs") + editionFolder + QStringLiteral("/product_new.dat");
    const QString encoded = zrt::zcodec::BASE64EncodeWString(path);
    zrt::ZCommonSettings settings;
    if (settings.value(ProductPathKey).toString() != encoded)
        settings.setValue(ProductPathKey, encoded);
}
