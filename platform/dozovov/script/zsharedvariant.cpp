/*
 * Copies, converts and flattens the tagged values of the script interface. A conversion starts in
 * changeType(), which asks payloadAs() for a new payload and stores it only on success.
 * payloadAs() draws on number(), text() and object(). number() and text() call each other, but the
 * recursion ends: number() turns to text() only for a text payload, which text() returns without
 * asking for a number.
 */
#include "zsharedvariant.h"

#include "zsafearray.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Copying a ZSafeArray copies its elements through the variant's copy constructor, which comes
// back here for an element that is an array, so nested arrays are duplicated as well.
template <typename T>
std::shared_ptr<T> duplicate(const std::shared_ptr<T> &original)
{
    return original ? std::make_shared<T>(*original) : nullptr;
}

ZSharedVariant::Text newText(const QString &text)
{
    return std::make_shared<const std::u16string>(text.toStdU16String());
}

} // namespace

ZSharedVariant::ZSharedVariant(quint16 kind, Payload payload)
    : m_kind(kind)
    , m_payload(std::move(payload))
{
}

ZSharedVariant::ZSharedVariant(const ZSharedVariant &source)
    : ZSharedVariant(source.m_kind, source.m_payload)
{
    if (const Array *array = source.payload<Array>())
        m_payload = duplicate(*array);
}

ZSharedVariant::ZSharedVariant(ZSharedVariant &&source) noexcept
    : ZSharedVariant(source.m_kind, std::move(source.m_payload))
{
    // A moved-from payload keeps its type with an emptied pointer, so the source is reset to
    // Empty, tag and payload together.
    source.clear();
}

ZSharedVariant &ZSharedVariant::operator=(const ZSharedVariant &source)
{
    if (&source != this)
        copyFrom(source);
    return *this;
}

ZScriptResult ZSharedVariant::copyFrom(const ZSharedVariant &source)
{
    // The source may be an element of the array that this value is about to drop.
    ZSharedVariant copy(source);
    // The test is for the kind String alone: a ScriptString goes on sharing its buffer even after
    // an assignment.
    if (const Text *text = source.payload<Text>(); text && source.m_kind == String)
        copy.m_payload = duplicate(*text);
    m_kind = copy.m_kind;
    m_payload = std::move(copy.m_payload);
    return ZScriptResult::Ok;
}

ZScriptResult ZSharedVariant::clear()
{
    m_kind = Empty;
    m_payload = {};
    return ZScriptResult::Ok;
}

ZSharedVariant &ZSharedVariant::assign(const char16_t *text, size_t length)
{
    // The length counts UTF-16 units and no terminator is looked for, so zeros inside the text are
    // kept. With a null pointer the length is ignored.
    m_payload = text ? std::make_shared<const std::u16string>(text, length) : Text();
    m_kind = String;
    return *this;
}

ZSharedVariant &ZSharedVariant::assign(const QVariant &plain)
{
    switch (plain.userType()) {
    case QMetaType::Bool:
        return *this = {Bool, plain.toBool()};
    case QMetaType::Int:
        return *this = {Int, plain.toInt()};
    // Int holds 32 bits, so the wider integers become doubles. Beyond 2^53 they lose digits:
    // 9007199254740993 becomes 9007199254740992.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return *this = {Double, plain.toDouble()};
    case QMetaType::QString:
        return *this = {String, newText(plain.toString())};
    default:
        clear();
        return *this;
    }
}

// Follows one reference, not a chain, and gives the value itself when there is none or its pointer
// is null. The target is read as a ZSharedVariant, so it must be one and must still be alive.
const ZSharedVariant &ZSharedVariant::referred() const
{
    void *const *target = m_kind == (ByRef | Variant) ? payload<void *>() : nullptr;
    return target && *target ? *static_cast<const ZSharedVariant *>(*target) : *this;
}

ZSharedVariant::Object ZSharedVariant::object() const
{
    const Object *object = referred().payload<Object>();
    return object ? *object : nullptr;
}

// Looks at this value alone; callers that want a reference followed call it on referred(). Empty
// counts as 0, whereas Null gives no number.
std::optional<double> ZSharedVariant::number() const
{
    if (m_kind == Empty)
        return 0;
    // A qint32 under another tag, such as Error, is not taken as a number, while a double is taken
    // under any tag.
    if (const qint32 *value = payload<qint32>(); value && m_kind == Int)
        return *value;
    if (const double *value = payload<double>())
        return *value;
    // True is all bits set, so that it converts to -1.
    if (const bool *value = payload<bool>())
        return *value ? -1 : 0;
    bool ok = false;
    // The whole text must parse: "12" gives 12, but "12 px" and the empty text give nothing.
    const double value = payload<Text>() ? text().value_or(QString()).toDouble(&ok) : 0;
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QString> ZSharedVariant::text() const
{
    const ZSharedVariant &value = referred();
    if (value.m_kind >= FirstScriptKind && value.m_kind != ScriptString)
        return std::nullopt;
    if (const Text *text = value.payload<Text>())
        return *text ? QString::fromStdU16String(**text) : QString();
    if (value.m_kind == Empty)
        return QString();
    // A truth value comes out as its number, so true reads "-1". The format 'f' writes no
    // exponent, and the shortest form keeps 0.1 as "0.1".
    if (const std::optional<double> number = value.number())
        return QString::number(*number, 'f', QLocale::FloatingPointShortest);
    return std::nullopt;
}

std::optional<ZSharedVariant::Payload> ZSharedVariant::payloadAs(quint16 kind) const
{
    const std::optional<double> value = referred().number();
    if (kind == Empty)
        return Payload();
    if (kind == String && text())
        return newText(*text());
    if (kind == Double && value)
        return *value;
    if (kind == Bool && !value && referred().payload<Text>()) {
        // A text that is no number may still name a truth value.
        const QString name = text().value_or(QString());
        for (const bool truth : {true, false}) {
            if (name.compare(QLatin1String(truth ? "true" : "false"), Qt::CaseInsensitive) == 0)
                return truth;
        }
    }
    if (kind == Bool && value)
        return *value != 0;
    // Halves round to the even neighbour.
    const double rounded = value ? std::nearbyint(*value) : 0;
    // The range is checked after rounding and before the cast, which is undefined for a double out
    // of range. 2.5 gives 2 and 3.5 gives 4, but 2147483647.5 rounds to 2147483648 and is refused.
    // NaN fails both comparisons.
    if (kind == Int && value && rounded >= std::numeric_limits<qint32>::min()
        && rounded <= std::numeric_limits<qint32>::max())
        return qint32(rounded);
    if ((kind == Unknown || kind == Dispatch) && object())
        return object();
    return std::nullopt;
}

ZScriptResult ZSharedVariant::changeType(quint16 kind)
{
    if (kind == m_kind)
        return ZScriptResult::Ok;
    std::optional<Payload> converted = payloadAs(kind);
    if (!converted)
        return ZScriptResult::TypeMismatch;
    // A value that referred to another one now holds the converted payload itself; the one it
    // referred to stays unchanged.
    m_kind = kind;
    m_payload = std::move(*converted);
    return ZScriptResult::Ok;
}

void ZSharedVariant::appendSafeArrayElements(const ZSafeArray &array, unsigned dim, std::vector<int> &indices,
                                             std::vector<ZSharedVariant> &out)
{
    // Each level of the recursion walks one dimension, and the deepest one appends. The last index
    // runs fastest: two rows of three give (0,0), (0,1), (0,2), (1,0) and so on.
    if (dim >= array.bounds.size())
        return;
    const ZSafeArray::Bound &bound = array.boundOf(dim);
    for (int offset = 0; offset < bound.count; ++offset) {
        // element() takes script indices, which start at the lower bound: a lower bound of 1 and a
        // count of 3 give 1, 2 and 3.
        indices[dim] = bound.lower + offset;
        if (dim + 1 == array.bounds.size())
            out.push_back(array.element(indices));
        else
            appendSafeArrayElements(array, dim + 1, indices, out);
    }
}

std::vector<ZSharedVariant> ZSharedVariant::flattened() const
{
    std::vector<ZSharedVariant> elements;
    if (const Array *array = payload<Array>(); array && *array) {
        // The recursion writes its indices by subscript, so the vector needs its full size
        // beforehand.
        std::vector<int> indices((*array)->bounds.size());
        appendSafeArrayElements(**array, 0, indices, elements);
    }
    return elements;
}
