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
    if (const int index = accAmpIndex(text); index >= 0) {
        // A key that stands in brackets of its own after the words, as in "Save(&S)", is no part of them: it is told
        // as the control's key, and read out it would follow the name as a letter of its own.
        if (index > 0 && index + 2 < text.size() && text.at(index - 1) == '(' && text.at(index + 2) == ')') {
            int from = index - 1;
            while (from > 0 && text.at(from - 1).isSpace())
                --from;
            stripped.remove(from, index + 3 - from);
        } else {
            stripped.remove(index, 1);
        }
    }
    return stripped.replace(QLatin1String("&&"), QLatin1String("&"));
}
