#include "dozovov/account/lumorecords.h"
#include "idl/lumocode.h"
#include "support/testmain.h"

#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <functional>

using namespace ardo::lumo;
using apache::thrift::protocol::TCompactProtocolT;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using Protocol = TCompactProtocolT<TMemoryBuffer>;

using ReadOutcome = std::function<int()>;
Q_DECLARE_METATYPE(ReadOutcome)

namespace {

// Writes a structure field by field, as a peer that knows other records might.
class Writer
{
public:
    Writer()
        : m_buffer(std::make_shared<TMemoryBuffer>())
        , m_protocol(m_buffer)
    {
        m_protocol.writeStructBegin("");
    }

    Writer &text(int16_t id, const std::string &value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_STRING, id);
        m_protocol.writeString(value);
        return end();
    }
    Writer &number(int16_t id, int32_t value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_I32, id);
        m_protocol.writeI32(value);
        return end();
    }
    Writer &wide(int16_t id, int64_t value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_I64, id);
        m_protocol.writeI64(value);
        return end();
    }
    Writer &flag(int16_t id, bool value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_BOOL, id);
        m_protocol.writeBool(value);
        return end();
    }
    Writer &real(int16_t id, double value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_DOUBLE, id);
        m_protocol.writeDouble(value);
        return end();
    }
    Writer &map(int16_t id)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_MAP, id);
        m_protocol.writeMapBegin(apache::thrift::protocol::T_STRING, apache::thrift::protocol::T_STRING, 0);
        m_protocol.writeMapEnd();
        return end();
    }
    Writer &record(int16_t id, const apache::thrift::TBase &value)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_STRUCT, id);
        value.write(&m_protocol);
        return end();
    }
    // A nested structure written by another writer.
    Writer &nested(int16_t id, Writer &inner)
    {
        m_protocol.writeFieldBegin("", apache::thrift::protocol::T_STRUCT, id);
        const std::string bytes = inner.bytes();
        m_buffer->write(reinterpret_cast<const uint8_t *>(bytes.data()), uint32_t(bytes.size()));
        return end();
    }

    std::string bytes()
    {
        if (!m_done) {
            m_protocol.writeFieldStop();
            m_protocol.writeStructEnd();
            m_done = true;
        }
        return m_buffer->getBufferAsString();
    }

private:
    Writer &end()
    {
        m_protocol.writeFieldEnd();
        return *this;
    }

    std::shared_ptr<TMemoryBuffer> m_buffer;
    Protocol m_protocol;
    bool m_done = false;
};

std::string encode(const std::string &typeName, const void *record)
{
    std::string bytes;
    if (!lumoCode()->encodeRecord(typeName, record, bytes))
        qFatal("cannot encode %s", typeName.c_str());
    return bytes;
}

// The type of the protocol exception that reading the bytes throws, or -1 when the read succeeds.
template <typename Record>
int readFails(const std::string &bytes, Record &record, int recursionLimit = 64)
{
    auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())),
                                                  uint32_t(bytes.size()));
    Protocol protocol(buffer);
    protocol.setRecurisionLimit(recursionLimit);
    try {
        record.read(&protocol);
        return -1;
    } catch (const TProtocolException &exception) {
        return exception.getType();
    }
}

// The required fields of a cloud item, 1 to 17, with rights whose flags \a rights are written.
Writer requiredItem(int rights)
{
    Writer acl;
    for (int16_t id = 1; id <= rights; ++id)
        acl.flag(id, true);
    Writer item;
    item.text(1, "g").text(2, "p").text(3, "i").wide(4, 1).text(5, "n").text(6, "t").text(7, "c").text(8, "m");
    item.wide(9, 1).wide(10, 2).text(11, "").flag(12, false).number(13, 0).text(14, "").number(15, 3).real(16, 0);
    item.nested(17, acl);
    return item;
}

CloudItem fullItem()
{
    CloudItem item;
    item.groupId = "g";
    item.id = "i";
    item.size = 1 << 20;
    item.name = "Report.docx";
    item.fileState = 2;
    item.progress = 50;
    item.averageSpeed = 1.5;
    item.userAcl.bRead = true;
    item.userAcl.bSecret = true;
    item.category = {"a", "b"};
    item.virtualType = 1;
    item.shareCTime = 7;
    item.extraParam = {{"z", "1"}, {"a", "2"}};
    return item;
}

} // namespace

class TestLumoRecords : public QObject
{
    Q_OBJECT

private slots:
    void aRecordReadBackHasItsValuesAndEveryFlag()
    {
        const CloudItem item = fullItem();
        CloudItem back;
        std::string error;
        QVERIFY(lumoCode()->decodeRecord("CloudItem", encode("CloudItem", &item), &back, error));
        QVERIFY(back == item);
        // Empty texts and maps travel too, and count as present.
        for (bool flag : {back.__isset.fileId, back.__isset.tipDescribe, back.__isset.category,
                          back.__isset.virtualType, back.__isset.linkGroupId, back.__isset.companyId,
                          back.__isset.shareCTime, back.__isset.extraParam, back.userAcl.__isset.extraParam})
            QVERIFY(flag);

        // The names are the records' own, odd ones among them.
        UploadFileArg upload;
        upload.appointTadkId = "t";
        GetCloudFileInfoArg info;
        info.groudId = "g";
        DownloadCloudFileArg download;
        download.fileid = download.groupid = download.historyid = download.roamingid = "x";
        UploadFileArg uploadBack;
        QVERIFY(lumoCode()->decodeRecord("UploadFileArg", encode("UploadFileArg", &upload), &uploadBack, error));
        QCOMPARE(uploadBack.appointTadkId, "t");
        QVERIFY(!lumoCode()->encodeRecord("NoSuchRecord", &upload, error));
    }

    void newRecordsHoldTheirInitialValues()
    {
        const GetRecentFilesArg recent;
        QVERIFY(recent.__isset.autoOffset && recent.__isset.force);
        QVERIFY(!recent.__isset.callFrom && !recent.__isset.extraParam);
        GetRecentFilesArg recentBack;
        QCOMPARE(readFails(encode("GetRecentFilesArg", &recent), recentBack), -1);
        QVERIFY(!recentBack.autoOffset && !recentBack.force);

        const CloudItem item;
        QCOMPARE(item.progress, -1);
        QVERIFY(item.__isset.virtualType && item.__isset.autoUpdate && item.__isset.cloudVersion
                && item.__isset.syncFolder && item.__isset.shareCTime);
        QVERIFY(!item.__isset.fileId && !item.__isset.category && !item.__isset.companyId && !item.__isset.extraParam);

        const RemoveArg remove;
        QVERIFY(remove.showErrorBubble && !remove.removeCompletely);
        QVERIFY(remove.__isset.showErrorBubble && remove.__isset.removeCompletely);
        const CloudDocContentSearchArg search;
        QVERIFY(search.include_folder && search.search_file_name && !search.search_file_content);
        QVERIFY(OpenVirtualCloudDiskArg().createWhenNoExists);
        QVERIFY(DownloadCloudFilesArg().isDirPath && DownloadCloudFilesArg().__isset.isDirPath);
        const GetCloudFileInfoArg info;
        QVERIFY(!info.cacheOnly && !info.subFileInfo && info.__isset.cacheOnly && info.__isset.subFileInfo);
        QCOMPARE(LumoIpcResult().state, 0);
    }

    void requiredFieldsMustBeThere_data()
    {
        QTest::addColumn<ReadOutcome>("read");
        QTest::addColumn<int>("expected");
        const int invalid = TProtocolException::INVALID_DATA;
        const int accepted = -1;

        QTest::newRow("generic call without its map") << ReadOutcome([] {
            LumoIpcArg record;
            return readFails(Writer().text(1, "ns").text(2, "m").bytes(), record);
        }) << invalid;
        QTest::newRow("generic call in another order") << ReadOutcome([] {
            LumoIpcArg record;
            return readFails(Writer().map(3).text(2, "m").text(1, "ns").bytes(), record);
        }) << accepted;
        QTest::newRow("a field of an unknown id") << ReadOutcome([] {
            LumoIpcArg record;
            return readFails(Writer().text(1, "ns").text(9, "x").text(2, "m").map(3).bytes(), record);
        }) << accepted;
        QTest::newRow("a required text sent as a number") << ReadOutcome([] {
            LumoIpcArg record;
            return readFails(Writer().number(1, 5).text(2, "m").map(3).bytes(), record);
        }) << invalid;
        QTest::newRow("an item without its name") << ReadOutcome([] {
            Writer item;
            for (int16_t id : {1, 2, 3})
                item.text(id, "x");
            GetCloudFileInfoResult record;
            return readFails(Writer().number(1, 0).nested(2, item).text(3, "p").text(4, "i").bytes(), record);
        }) << invalid;
        QTest::newRow("an item whose rights lack their last flag") << ReadOutcome([] {
            Writer item = requiredItem(11);
            GetCloudFileInfoResult record;
            return readFails(Writer().number(1, 0).nested(2, item).text(3, "p").text(4, "i").bytes(), record);
        }) << invalid;
        QTest::newRow("an item with its required fields alone") << ReadOutcome([] {
            Writer item = requiredItem(12);
            GetCloudFileInfoResult record;
            const int result =
                readFails(Writer().number(1, 0).nested(2, item).text(3, "p").text(4, "i").bytes(), record);
            const CloudItem &read = record.itemInfo;
            // Absent, the flagged fields keep their flags as construction left them.
            if (read.__isset.fileId || read.__isset.category || read.__isset.extraParam || !read.__isset.shareCTime
                || read.progress != 3 || !read.userAcl.bSecret)
                return -2;
            return result;
        }) << accepted;
        QTest::newRow("message statuses without their items") << ReadOutcome([] {
            CallNotifyMsgStatusChangedArg record;
            return readFails(Writer().number(1, 1).map(3).bytes(), record);
        }) << invalid;
        QTest::newRow("a message item whose category is a number") << ReadOutcome([] {
            MsgStatusChangedItem record;
            return readFails(Writer().number(1, 5).text(2, "m").bytes(), record);
        }) << invalid;
        QTest::newRow("records without fields") << ReadOutcome([] {
            GetCompanySpaceListArg spaces;
            ShowSecretFolderUnlockDlgArg unlock;
            GetContentSearchStatusArg status;
            const std::string empty = Writer().bytes();
            return readFails(empty, spaces) + readFails(empty, unlock) + readFails(empty, status) + 2;
        }) << accepted;
        QTest::newRow("deeper than the protocol allows") << ReadOutcome([] {
            GetCloudFileInfoResult record;
            return readFails(encode("GetCloudFileInfoResult", &record), record, 2);
        }) << int(TProtocolException::DEPTH_LIMIT);
    }

    void requiredFieldsMustBeThere()
    {
        QFETCH(ReadOutcome, read);
        QFETCH(int, expected);
        QCOMPARE(read(), expected);
    }

    void aFlaggedFieldOfAnotherTypeKeepsItsFlag()
    {
        GetRecentFilesArg record;
        const std::string bytes = Writer().number(1, 1).number(2, 0).text(5, "not a bool").bytes();
        // Field 3 is missing too, so the read fails; the flag of field 5 stays as construction set it.
        QCOMPARE(readFails(bytes, record), int(TProtocolException::INVALID_DATA));
        QVERIFY(record.__isset.autoOffset);
        QCOMPARE(record.count, 1);
    }

    void anEmptyMessageStatusIsWrittenWhole()
    {
        CallNotifyMsgStatusChangedArg record;
        record.msgStatus = 1;
        std::string bytes = encode("CallNotifyMsgStatusChangedArg", &record);
        auto buffer =
            std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(bytes.data()), uint32_t(bytes.size()));
        Protocol protocol(buffer);
        std::string name;
        TType type;
        int16_t id = 0;
        protocol.readStructBegin(name);
        QList<int16_t> ids;
        uint32_t count = 99;
        for (protocol.readFieldBegin(name, type, id); type != apache::thrift::protocol::T_STOP;
             protocol.readFieldBegin(name, type, id)) {
            ids << id;
            TType keyType;
            TType valueType;
            if (type == apache::thrift::protocol::T_LIST) {
                protocol.readListBegin(valueType, count);
                QCOMPARE(count, 0u);
                protocol.readListEnd();
            } else if (type == apache::thrift::protocol::T_MAP) {
                count = 99;
                protocol.readMapBegin(keyType, valueType, count);
                QCOMPARE(count, 0u);
                protocol.readMapEnd();
            } else {
                protocol.skip(type);
            }
            protocol.readFieldEnd();
        }
        // The extra parameters go even when the shell sends none.
        QCOMPARE(ids, (QList<int16_t>{1, 2, 3}));
    }

    void fieldsAreWrittenInTheOrderOfTheirIds()
    {
        ShowFileShareDlgArg share;
        share.groupId = "g";
        const std::string bytes = encode("ShowFileShareDlgArg", &share);
        auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data())),
                                                      uint32_t(bytes.size()));
        Protocol protocol(buffer);
        std::string name;
        TType type;
        int16_t id = 0;
        std::vector<int16_t> ids;
        protocol.readStructBegin(name);
        for (protocol.readFieldBegin(name, type, id); type != apache::thrift::protocol::T_STOP;
             protocol.readFieldBegin(name, type, id)) {
            ids.push_back(id);
            protocol.skip(type);
            protocol.readFieldEnd();
        }
        QCOMPARE(ids, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }

    void decodingKeepsToTheChannelsLimits()
    {
        // A list that announces more elements than a channel carries is refused before anything is made.
        auto buffer = std::make_shared<TMemoryBuffer>();
        Protocol protocol(buffer);
        protocol.writeStructBegin("");
        protocol.writeFieldBegin("", apache::thrift::protocol::T_LIST, 1);
        protocol.writeListBegin(apache::thrift::protocol::T_STRING, 70000);
        const std::string bytes = buffer->getBufferAsString();
        StringListArg list;
        std::string error;
        QVERIFY(!lumoCode()->decodeRecord("StringListArg", bytes, &list, error));
        QVERIFY(!error.empty());
        QVERIFY(list.values.empty());
        QVERIFY(!lumoCode()->decodeRecord("NoSuchRecord", bytes, &list, error));
    }
};

DROV_TEST_MAIN(TestLumoRecords)
#include "tst_lumorecords.moc"
