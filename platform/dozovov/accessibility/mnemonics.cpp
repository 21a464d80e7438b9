#include "mnemonics.h"

#include <QKeySequence>

int accAmpIndex(const QString &text)
{
    for (int i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2)) {
        if (text.at(i + 1) != '&')
            return i;
    }
    return -1;
}

QString accHotKey(const QString &text)
{
    const int index = accAmpIndex(text);
    if (index < 0)
        return {};
    return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(index + 1);
}

QString accStripAmp(const QString &text)
{
    QString stripped = text;
    if (const int index = accAmpIndex(text); index >= 0)
        stripped.remove(index, 1);
    return stripped.replace(QLatin1String("&&"), QLatin1String("&"));
}
