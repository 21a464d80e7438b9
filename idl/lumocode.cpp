/*
 * Encodes and decodes records by type name with Thrift's compact protocol, turns event payloads
 * into signal arguments, and builds the processors and remotes for both ends of a channel. The
 * name lookups share one table of codecs, built on first use from the record list. Outgoing calls
 * pass from a remote's overrides to the sender, which holds the completion until the reply is
 * read. A failure handler goes to the next call that waits for a reply, so set it directly before
 * that call.
 */
#include "idl/lumocode.h"

#include "dozovov/account/lumorecords.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "remotesender.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <unordered_map>
#include <utility>

namespace {

using namespace ardo::lumo;
using apache::thrift::protocol::TCompactProtocolT;
using apache::thrift::transport::TMemoryBuffer;

// Thrift sizes a list of records before it reads one: without a limit a few bytes allocate gigabytes.
constexpr int32_t MaxStringSize = 64 * 1024 * 1024;
// Counts elements, not bytes: a payload that claims a list of 65537 is refused with an exception
// before storage is allocated, while 65536 passes.
constexpr int32_t MaxContainerSize = 65536;

// A record's two functions with the type erased. Nothing checks the pointer: it must point to an
// object of exactly the record whose name led to this entry, or the cast reads a wrong layout.
struct RecordCodec
{
    void (*encode)(const void *record, TCompactProtocolT<TMemoryBuffer> &protocol);
    void (*decode)(void *record, TCompactProtocolT<TMemoryBuffer> &protocol);
};

template <typename Record>
RecordCodec codecOf()
{
    return {[](const void *record, TCompactProtocolT<TMemoryBuffer> &protocol) {
                static_cast<const Record *>(record)->write(&protocol);
            },
            [](void *record, TCompactProtocolT<TMemoryBuffer> &protocol) {
                static_cast<Record *>(record)->read(&protocol);
            }};
}

const std::unordered_map<std::string, RecordCodec> &codecs()
{
// Each record in the list becomes an entry keyed by its unqualified name: LumoIpcArg is found,
// ardo::lumo::LumoIpcArg is not.
#define ZLUMO_CODEC(name) {#name, codecOf<name>()},
    static const std::unordered_map<std::string, RecordCodec> table{ZLUMO_RECORDS(ZLUMO_CODEC)};
#undef ZLUMO_CODEC
    return table;
}

// Sends the calls of one of the two services.
template <typename Interface, typename Generated>
class RemoteBase : public IZLumoRemote<Interface>, public Interface, protected idl::RemoteSender<Generated>
{
public:
    using Failure = typename IZLumoRemote<Interface>::Failure;

    explicit RemoteBase(std::shared_ptr<ZIPCChannel> channel)
        : idl::RemoteSender<Generated>(std::move(channel))
    {
    }

    Interface &calls() override { return *this; }
    void setFailure(Failure failure) override { this->setNextFailure(std::move(failure)); }

protected:
    // The sender's post hides the interface's, which a service's remote overrides.
    using idl::RemoteSender<Generated>::post;
    using idl::RemoteSender<Generated>::send;
};

class ServiceRemote final : public RemoteBase<lumoCobSvIf, lumoCobClient>
{
public:
    using RemoteBase::RemoteBase;
    using Generated = lumoCobClient;
    using Text = const std::string &;

    void call(std::function<void(const LumoReply &)> answer, Text method, Text typeName, Text record) override
    {
        send(&Generated::call, &Generated::recv_call, std::move(answer), method, typeName, record);
    }
    void post(std::function<void()> done, Text method, Text typeName, Text record) override
    {
        // The qualifier is needed: in this class plain post finds only this override, not the
        // sender's template that takes a member pointer.
        RemoteBase::post(&Generated::post, std::move(done), method, typeName, record);
    }
    void status(std::function<void(const LumoStatus &)> answer, Text name, const StringMap &params) override
    {
        send(&Generated::status, &Generated::recv_status, std::move(answer), name, params);
    }
    void signIn(std::function<void(const int32_t &)> answer, Text account, Text password, const bool lasting,
                Text source) override
    {
        send(&Generated::signIn, &Generated::recv_signIn, std::move(answer), account, password, lasting, source);
    }
    void currentLogin(std::function<void(const LoginState &)> answer) override
    {
        send(&Generated::currentLogin, &Generated::recv_currentLogin, std::move(answer));
    }
    void signOut(std::function<void()> done, Text source, const int64_t loginId) override
    {
        // Though it brings no value, the reply is waited for and read, so done runs only after the
        // service has answered, and an unreadable reply reaches the failure handler instead.
        // Unlike in post, done must not be empty.
        send(&Generated::signOut, &Generated::recv_signOut, std::move(done), source, loginId);
    }
};

class ClientRemote final : public RemoteBase<lumoclientCobSvIf, lumoclientCobClient>
{
public:
    using RemoteBase::RemoteBase;
    using Generated = lumoclientCobClient;
    using Text = const std::string &;

    void event(std::function<void()> done, Text name, Text typeName, Text payload) override
    {
        post(&Generated::event, std::move(done), name, typeName, payload);
    }
};

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

// Keys that decode to the same text, such as two with different invalid UTF-8 bytes, merge into
// one entry, and the later value wins.
QMap<QString, QString> textMap(const std::map<std::string, std::string> &values)
{
    QMap<QString, QString> map;
    for (const auto &[key, value] : values)
        map.insert(text(key), text(value));
    return map;
}

class Code final : public IZLumoCode
{
public:
    void registerRecordTypes() override
    {
        static const bool registered = [] {
#define ZLUMO_REGISTER(name)                                                                                           \
    qRegisterMetaType<name>("ardo::lumo::" #name);                                                                     \
    qRegisterMetaType<name>(#name);
            ZLUMO_RECORDS(ZLUMO_REGISTER)
#undef ZLUMO_REGISTER
            qRegisterMetaType<QVector<CloudItem>>("QVector<ardo::lumo::CloudItem>");
            // The notices' maps of texts.
            qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
            return true;
        }();
        Q_UNUSED(registered)
    }

    // Tries the special shapes first and a plain record last. The arguments are cleared at the
    // start and filled only after decoding succeeds, so a false return leaves them empty.
    bool eventArguments(const std::string &typeName, const std::string &payload, const std::vector<int> &parameterTypes,
                        std::vector<QVariant> &arguments, std::string &error) override
    {
        // Must come before the type lookups below: QMetaType::type finds no id for a name not yet
        // registered, and a fitting record would be rejected.
        registerRecordTypes();
        arguments.clear();
        const auto one = [&](int type) { return parameterTypes.size() == 1 && parameterTypes[0] == type; };
        // A signal without parameters accepts any payload, and the bytes are not decoded.
        if (parameterTypes.empty())
            return true;
        if (typeName == "std::string" && (one(QMetaType::QString) || one(QMetaType::QVariant))) {
            arguments.emplace_back(text(payload));
            return true;
        }
        if (typeName == "StringListArg" && one(QMetaType::QStringList)) {
            StringListArg record;
            if (!decodeRecord(typeName, payload, &record, error))
                return false;
            QStringList list;
            for (const std::string &value : record.values)
                list.append(text(value));
            arguments.emplace_back(list);
            return true;
        }
        const int stringMap = qMetaTypeId<QMap<QString, QString>>();
        if (typeName == "StringMapArg" && (one(stringMap) || one(QMetaType::QVariant))) {
            StringMapArg record;
            if (!decodeRecord(typeName, payload, &record, error))
                return false;
            const QMap<QString, QString> map = textMap(record.values);
            // The declared parameter decides the form: the text map is passed as that exact type,
            // while a QVariant parameter gets a QVariantMap, so "mode" = "on" becomes the key
            // "mode" with a QVariant holding the text "on".
            if (parameterTypes[0] == stringMap) {
                arguments.emplace_back(QVariant::fromValue(map));
            } else {
                QVariantMap variants;
                for (auto it = map.cbegin(); it != map.cend(); ++it)
                    variants.insert(it.key(), it.value());
                arguments.emplace_back(variants);
            }
            return true;
        }
        if (typeName == "CloudItemListArg" && one(qMetaTypeId<QVector<CloudItem>>())) {
            CloudItemListArg record;
            if (!decodeRecord(typeName, payload, &record, error))
                return false;
            arguments.emplace_back(QVariant::fromValue(QVector<CloudItem>(record.items.begin(), record.items.end())));
            return true;
        }
        // One payload yields two arguments here, added in the signal's order: the flag, then the
        // map.
        if (typeName == "RepairStatusArg" && parameterTypes.size() == 2 && parameterTypes[0] == QMetaType::Bool
            && parameterTypes[1] == stringMap) {
            RepairStatusArg record;
            if (!decodeRecord(typeName, payload, &record, error))
                return false;
            arguments.emplace_back(record.repairing);
            arguments.emplace_back(QVariant::fromValue(textMap(record.info)));
            return true;
        }
        // A record that the signal takes as it is.
        if (parameterTypes.size() == 1 && codecs().count(typeName)
            && QMetaType::type(typeName.c_str()) == parameterTypes[0]) {
            // The null copy source makes a default record of that type inside the variant, and
            // decoding fills it in place. The type comparison above ensures that this object is
            // the record the codec casts to.
            QVariant record(parameterTypes[0], nullptr);
            if (!decodeRecord(typeName, payload, record.data(), error))
                return false;
            arguments.push_back(std::move(record));
            return true;
        }
        error = "the payload " + typeName + " does not fit the signal";
        return false;
    }

    bool encodeRecord(const std::string &typeName, const void *record, std::string &bytes) override
    {
        const auto found = codecs().find(typeName);
        if (found == codecs().end())
            return false;
        auto buffer = std::make_shared<TMemoryBuffer>();
        TCompactProtocolT<TMemoryBuffer> protocol(buffer, MaxStringSize, MaxContainerSize);
        found->second.encode(record, protocol);
        bytes = buffer->getBufferAsString();
        return true;
    }

    // The memory buffer only observes the bytes and does not own them, so they must stay unchanged
    // during the call. Empty bytes fail, since even a record without fields ends with a stop byte.
    bool decodeRecord(const std::string &typeName, const std::string &bytes, void *record, std::string &error) override
    {
        const auto found = codecs().find(typeName);
        if (found == codecs().end()) {
            error = "no record is named " + typeName;
            return false;
        }
        // The buffer reads the bytes where they are.
        auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())),
                                                      static_cast<uint32_t>(bytes.size()));
        TCompactProtocolT<TMemoryBuffer> protocol(buffer, MaxStringSize, MaxContainerSize);
        // Thrift reports cut-off or oversized input by throwing; catching it here turns that into
        // false with the reason.
        try {
            found->second.decode(record, protocol);
            return true;
        } catch (const std::exception &failure) {
            error = failure.what();
            return false;
        }
    }

    // The shell pairs this with createRemote, and the service pairs createServiceProcessor with
    // createClientRemote: each side processes the interface that the other side's remote calls.
    std::shared_ptr<ZIPCProcessor> createClientProcessor(std::shared_ptr<lumoclientCobSvIf> handler) override
    {
        return ZIPCProcessor::create<lumoclientAsyncProcessor>(std::move(handler));
    }

    std::shared_ptr<IZLumoRemote<lumoCobSvIf>> createRemote(std::shared_ptr<ZIPCChannel> channel) override
    {
        return std::make_shared<ServiceRemote>(std::move(channel));
    }

    std::shared_ptr<ZIPCProcessor> createServiceProcessor(std::shared_ptr<lumoCobSvIf> handler) override
    {
        return ZIPCProcessor::create<lumoAsyncProcessor>(std::move(handler));
    }

    std::shared_ptr<IZLumoRemote<lumoclientCobSvIf>> createClientRemote(std::shared_ptr<ZIPCChannel> channel) override
    {
        return std::make_shared<ClientRemote>(std::move(channel));
    }
};

} // namespace

// The definition takes its C linkage from the header's declaration, so the symbol can be resolved
// by the plain name in LumoCodeEntry. The object is static: callers share it and do not own it.
IZLumoCode *lumoCode()
{
    static Code code;
    return &code;
}
