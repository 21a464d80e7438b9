#pragma once

#include <QVariant>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class IJSUnknown;
struct ZSafeArray;

enum class ZScriptResult : quint32 { Ok = 0, MemberNotFound = 0x80020003, TypeMismatch = 0x80020005 };

// A value of the script interface: a tag and its payload. Copies of one value may live on different threads.
class ZSharedVariant
{
public:
    enum Kind : quint16 {
        Empty = 0,
        Null = 1,
        Int = 3,
        Double = 5,
        String = 8,
        Dispatch = 9,
        Error = 10,
        Bool = 11,
        Variant = 12,
        Unknown = 13,
        SafeArray = 27,
        NarrowText = 30,
        WideText = 31,
        BaseMask = 0x0fff,
        ArrayFlag = 0x2000,
        ByRef = 0x4000,
        // The script core's own kinds hold a number, or share a buffer: 0x8002, 0x8003, ScriptString and 0x800e.
        FirstScriptKind = 0x8001,
        ScriptString = 0x800d,
        LastScriptKind = 0x800f,
    };

    using Text = std::shared_ptr<const std::u16string>;
    using Object = std::shared_ptr<IJSUnknown>;
    using Array = std::shared_ptr<ZSafeArray>;
    using Buffer = std::shared_ptr<void>;
    // The plain pointer is that of the ByRef kinds, and is not owned.
    using Payload = std::variant<std::monostate, qint32, double, bool, void *, Text, Object, Array, Buffer>;

    ZSharedVariant() = default;
    ZSharedVariant(quint16 kind, Payload payload);
    // A copy shares a string's buffer, whereas an assignment makes its own. Both duplicate an array.
    ZSharedVariant(const ZSharedVariant &source);
    ZSharedVariant(ZSharedVariant &&source) noexcept;
    ZSharedVariant &operator=(const ZSharedVariant &source);

    // A null pointer gives the null string.
    ZSharedVariant &assign(const char16_t *text, size_t length);
    // A number, truth value or text; anything else leaves the value empty.
    ZSharedVariant &assign(const QVariant &plain);
    ZScriptResult copyFrom(const ZSharedVariant &source);
    ZScriptResult clear();
    // Converts in place; a failure leaves the value as it is.
    ZScriptResult changeType(quint16 kind);

    quint16 kind() const { return m_kind; }
    bool isArray() const { return (m_kind & BaseMask) == SafeArray || (m_kind & ArrayFlag); }
    // Null when the payload is of another type.
    template <typename T>
    const T *payload() const
    {
        return std::get_if<T>(&m_payload);
    }
    // Of a string, or of a standard kind that converts to one.
    std::optional<QString> text() const;
    // Null unless the value, or the one that it refers to, is an object with that interface.
    template <typename Interface>
    std::shared_ptr<Interface> query() const
    {
        return std::dynamic_pointer_cast<Interface>(object());
    }

    // Appends the elements of the dimensions from `dim` on; `indices` has one entry for each dimension.
    static void appendSafeArrayElements(const ZSafeArray &array, unsigned dim, std::vector<int> &indices,
                                        std::vector<ZSharedVariant> &out);
    // All elements of an array.
    std::vector<ZSharedVariant> flattened() const;

private:
    const ZSharedVariant &referred() const;
    Object object() const;
    std::optional<double> number() const;
    std::optional<Payload> payloadAs(quint16 kind) const;

    quint16 m_kind = Empty;
    Payload m_payload;
};

using ZJSVariant = ZSharedVariant;
