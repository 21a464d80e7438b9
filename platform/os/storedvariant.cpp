#include "storedvariant_p.h"

#include <QDataStream>
#include <QDateTime>
#include <QGuiApplication>
#include <QIODevice>
#include <QTimeZone>

#include <algorithm>

namespace os {
namespace {

constexpr auto StreamVersion = QDataStream::Qt_5_15;
constexpr int MaxDepth = 32;
constexpr quint32 NullText = 0xFFFFFFFF;
// A variant is at least its type and its null flag, a text at least its length.
constexpr int VariantHeadSize = sizeof(quint32) + sizeof(qint8);
constexpr int TextHeadSize = sizeof(quint32);

enum class DateTimeSpec : qint8 { LocalTime, Utc, OffsetFromUtc, TimeZone };

// The types whose size in the stream never changes.
constexpr std::pair<int, int> FixedSizes[] = {
    {QMetaType::UnknownType, 0}, {QMetaType::Bool, 1},      {QMetaType::Int, 4},    {QMetaType::UInt, 4},
    {QMetaType::LongLong, 8},    {QMetaType::ULongLong, 8}, {QMetaType::Double, 8}, {QMetaType::QChar, 2},
    {QMetaType::QDate, 8},       {QMetaType::QTime, 4},     {QMetaType::QRect, 16}, {QMetaType::QRectF, 32},
    {QMetaType::QSize, 8},       {QMetaType::QSizeF, 16},   {QMetaType::QPoint, 8}, {QMetaType::QPointF, 16},
    {QMetaType::QUuid, 16},
};

// Types outside the walk that QDataStream sizes by a count before it reads their elements.
constexpr int SizedByCount[] = {QMetaType::QPolygon, QMetaType::QPolygonF};

// QDataStream sizes a list by the count that the bytes announce before it reads an element, so a few damaged bytes
// would ask for gigabytes. This walks the bytes and checks every count against what is left. A type that the walk does
// not know ends it: inside a container that fails, because what follows cannot be found; alone it passes.
class ReadCheck
{
public:
    explicit ReadCheck(const QByteArray &bytes)
        : m_stream(bytes)
    {
        m_stream.setVersion(StreamVersion);
    }

    bool passes() { return variant(0, true); }

private:
    bool variant(int depth, bool alone = false)
    {
        quint32 type = 0;
        qint8 isNull = 0;
        m_stream >> type >> isNull;
        if (!isGood() || depth > MaxDepth || (isGuiType(type) && !hasGuiApplication()))
            return false;
        if (const int size = fixedSize(int(type)); size >= 0)
            return skip(size);
        switch (type) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return text();
        case QMetaType::QBitArray:
            return bits();
        case QMetaType::QDateTime:
            return dateTime();
        case QMetaType::QStringList:
        case QMetaType::QByteArrayList:
            return elements(TextHeadSize, [this] { return text(); });
        case QMetaType::QVariantList:
            return elements(VariantHeadSize, [this, depth] { return variant(depth + 1); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return elements(TextHeadSize + VariantHeadSize, [this, depth] { return text() && variant(depth + 1); });
        default:
            return alone
                   && std::find(std::begin(SizedByCount), std::end(SizedByCount), int(type)) == std::end(SizedByCount);
        }
    }

    // Reading a pixmap, or a brush or an icon that holds one, ends a process that has no QGuiApplication; and the
    // registry is read before the application object exists, and by programs that have none.
    static bool isGuiType(quint32 type) { return type >= QMetaType::FirstGuiType && type <= QMetaType::LastGuiType; }
    static bool hasGuiApplication() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()); }

    static int fixedSize(int type)
    {
        const auto found = std::find_if(std::begin(FixedSizes), std::end(FixedSizes),
                                        [type](const auto &row) { return row.first == type; });
        return found == std::end(FixedSizes) ? -1 : found->second;
    }

    template <typename Element>
    bool elements(int leastSize, const Element &element)
    {
        quint32 count = 0;
        m_stream >> count;
        if (!isGood() || qint64(count) * leastSize > left())
            return false;
        for (quint32 i = 0; i < count; ++i) {
            if (!element())
                return false;
        }
        return true;
    }

    bool text()
    {
        quint32 size = 0;
        m_stream >> size;
        return isGood() && (size == NullText || skip(size));
    }

    bool bits()
    {
        quint32 count = 0;
        m_stream >> count;
        return isGood() && skip((qint64(count) + 7) / 8);
    }

    bool dateTime()
    {
        constexpr int DateAndTimeSize = 8 + 4;
        qint8 spec = 0;
        if (!skip(DateAndTimeSize))
            return false;
        m_stream >> spec;
        if (spec == qint8(DateTimeSpec::OffsetFromUtc))
            return skip(sizeof(qint32));
        return isGood() && (spec == qint8(DateTimeSpec::LocalTime) || spec == qint8(DateTimeSpec::Utc));
    }

    bool skip(qint64 size) { return size <= left() && m_stream.skipRawData(int(size)) == size; }
    qint64 left() const { return m_stream.device()->bytesAvailable(); }
    bool isGood() const { return m_stream.status() == QDataStream::Ok; }

    QDataStream m_stream;
};

// Qt writes a time zone that it does not know through a null pointer.
bool canBeWritten(const QVariant &value)
{
    if (value.userType() != QMetaType::QDateTime)
        return true;
    const QDateTime time = value.toDateTime();
    return time.timeSpec() != Qt::TimeZone || time.timeZone().isValid();
}

} // namespace

QByteArray writeStoredVariant(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << value;
    return bytes;
}

QVariant readStoredVariant(const QByteArray &bytes)
{
    if (!ReadCheck(bytes).passes())
        return {};
    QVariant value;
    QDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    stream >> value;
    return stream.status() == QDataStream::Ok && canBeWritten(value) ? value : QVariant();
}

} // namespace os
