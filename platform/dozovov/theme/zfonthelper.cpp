#include "zfonthelper.h"

#include <QFontDatabase>
#include <QFontInfo>

QString ZFontHelper::uiFontFamily()
{
    static const QString family = [] {
        for (const QString preferred : {"Inter", "Noto Sans"}) {
            if (QFontInfo(QFont(preferred)).family() == preferred)
                return preferred;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

int ZFontHelper::uiFontSize()
{
    return 10;
}
