#include "channelformat.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace Channel {
namespace {

/// Nothing for an item that is no marker.
std::optional<int> valueCount(const QString &item)
{
    static const QStringList markersByValueCount[] = {
        {ShowToFront, CompatModal, DocSetStart, ShowMinimized, NewWindow, SpreadsheetOpen, WriterOpen, PresentationOpen,
         PdfOpen},
        {OpenAccountSecurity, TargetPosition, PluginAction, AppAction, SoftbusAction, OnlineFileAction, OperateAction,
         EnterModeAfterOpen, AcademicLocateAfterOpen, DockMessage, SmartDispatchFinal, SmartDispatchRealFormat,
         SmartDispatchTargetWt, OpenAppPage},
        {OpenMsgCenter, OpenSkinCenter},
    };
    for (int count = 0; count < int(std::size(markersByValueCount)); ++count) {
        if (markersByValueCount[count].contains(item))
            return count;
    }
    return std::nullopt;
}

} // namespace

QStringList encodeItems(const QStringList &items)
{
    return QStringList(items).replaceInStrings("%", "%25").replaceInStrings(Separator, "%7C");
}

QStringList decodeText(const QString &text)
{
    return text.split(Separator).replaceInStrings("%7C", Separator).replaceInStrings("%25", "%");
}

int encodedSize(const QStringList &items)
{
    return encodeItems(items).join(Separator).toUtf8().size();
}

Batch::Batch(const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i) {
        if (const std::optional<int> count = valueCount(items[i])) {
            m_values.insert(items[i], items.mid(i + 1, *count));
            i += *count;
        } else {
            rest << items[i];
        }
    }
}

bool Batch::read(const QString &marker, QString &field, int index) const
{
    const QStringList values = m_values.value(marker);
    if (index >= values.size())
        return false;
    field = values[index];
    return true;
}

QStringList takeWithPrefix(QStringList &items, const QString &prefix)
{
    QStringList taken;
    QStringList kept;
    for (const QString &item : qAsConst(items))
        (item.startsWith(prefix) ? taken : kept) << item;
    items = kept;
    return taken;
}

} // namespace Channel

QString decodeStartupValue(const QString &value)
{
    const QLatin1String base64Prefix("base64:");
    if (value.startsWith(base64Prefix)) {
        const QByteArray bytes = QByteArray::fromBase64(value.mid(base64Prefix.size()).toLatin1());
        if (!bytes.isEmpty())
            return QString::fromUtf8(bytes);
    }

    const QString trimmed = value.trimmed();
    if (trimmed.startsWith(u'{') || trimmed.startsWith(u'['))
        return trimmed;
    const QString decoded = QUrl::fromPercentEncoding(value.toUtf8());
    return decoded.isEmpty() ? value : decoded;
}
