/*
 * Checks the binary form of the records: what survives a round trip, which damage is reported, and
 * how a record is encoded by its type. Most of the malformed or unusual input is written field by
 * field with Thrift's binary protocol into a memory buffer, and the record's own reader then
 * decodes it. The outcome of a read is reduced to one number, so that a table row can state the
 * expected failure beside the fields that cause it.
 */
#include "dozovov/recent/zdcrecords.h"
#include "support/testmain.h"

#include <QVariant>
#include <QtTest>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <functional>

using apache::thrift::protocol::TBinaryProtocolT;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;

using Fields = std::function<void(TBinaryProtocolT<TMemoryBuffer> &)>;
// QFETCH and the test table carry their values in a QVariant, which needs the type declared.
Q_DECLARE_METATYPE(Fields)

namespace {

// The bytes of a structure written field by field, as a peer with other records might write it.
std::string structBytes(const Fields &fields)
{
    const auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocolT<TMemoryBuffer> protocol(buffer);
    // The binary protocol puts no structure or field names into its output, so the empty names
    // change nothing. A field is its type byte, a 16-bit id and its value.
    protocol.writeStructBegin("");
    fields(protocol);
    // The reader takes fields until it meets this stop byte; without it, it would run on past the
    // end of the data.
    protocol.writeFieldStop();
    protocol.writeStructEnd();
    return buffer->getBufferAsString();
}

void stringField(TBinaryProtocolT<TMemoryBuffer> &protocol, int16_t id, const std::string &value)
{
    protocol.writeFieldBegin("", TType::T_STRING, id);
    protocol.writeString(value);
    protocol.writeFieldEnd();
}

// A result's state, its empty map and its empty list: every required field but its text.
void resultFieldsButText(TBinaryProtocolT<TMemoryBuffer> &protocol)
{
    protocol.writeFieldBegin("", TType::T_I32, 1);
    protocol.writeI32(0);
    protocol.writeFieldEnd();
    protocol.writeFieldBegin("", TType::T_MAP, 2);
    // An empty map still carries its key type, value type and count, and the list below its
    // element type and count.
    protocol.writeMapBegin(TType::T_STRING, TType::T_STRING, 0);
    protocol.writeMapEnd();
    protocol.writeFieldEnd();
    protocol.writeFieldBegin("", TType::T_LIST, 3);
    protocol.writeListBegin(TType::T_STRING, 0);
    protocol.writeListEnd();
    protocol.writeFieldEnd();
}

// The kind of the protocol exception that reading the bytes into a record throws; -1 when it reads.
template <typename Record>
int readFailure(const std::string &bytes, Record &record)
{
    // Only protocol exceptions become a number. Others, such as the transport's own when the bytes
    // run out, pass through to the caller.
    try {
        zdc::decodeBinary(bytes, record);
    } catch (const TProtocolException &error) {
        return error.getType();
    }
    // The kinds of protocol exception start at 0, so -1 cannot be mistaken for one, and a result
    // of 0 or more means some failure.
    return -1;
}

} // namespace

class TestZdcRecords : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField();
    void flagsAtConstruction();
    void reading_data();
    void reading();
    void aHugeListCountFailsBeforeAnythingIsMade();
    void repeatedMapKeysKeepTheLast();
    void namedEncodingKnowsTheRecords();
};

void TestZdcRecords::roundTripKeepsEveryField()
{
    zdc::GetRecentRecordListResult result;
    result.state = 3;
    zdc::RecentFileItem item;
    item.recordId = "/home/u/a&b=c.docx";
    // Beyond the signed 32-bit limit of 2147483647: cut to 32 bits it would come back as
    // -192522496.
    item.fileAccessTime = 4102444800;
    item.permission.bShare = true;
    item.extraParam = {{"k", "v"}};
    // The second record is left at its defaults, which must be writable and readable as well.
    result.recordList = {item, zdc::RecentFileItem()};
    result.resultString = "ok";

    zdc::GetRecentRecordListResult read;
    zdc::decodeBinary(zdc::encodeBinary(result), read);
    QCOMPARE(read.state, 3);
    QCOMPARE(read.recordList.size(), size_t(2));
    QCOMPARE(read.recordList[0].recordId, item.recordId);
    QCOMPARE(read.recordList[0].fileAccessTime, item.fileAccessTime);
    QVERIFY(read.recordList[0].permission.bShare);
    QCOMPARE(read.recordList[0].extraParam, item.extraParam);
    QCOMPARE(read.resultString, std::string("ok"));
}

void TestZdcRecords::flagsAtConstruction()
{
    // A new record already counts some fields as set, though nobody has assigned them, and others
    // as not set. The flags therefore do not tell whether a caller gave a value.
    const zdc::RecentFileItem item;
    QVERIFY(item.__isset.conflictState);
    QVERIFY(!item.__isset.extraParam);
    QVERIFY(item.permission.__isset.bUse);
    const zdc::RemoveRemoteRecordArg remove;
    QVERIFY(!remove.__isset.fileId);
    QVERIFY(remove.__isset.isDeleteFile);
    const zdc::GetRecentRecordListArg list;
    QVERIFY(!list.__isset.offset && !list.__isset.withLink);
}

void TestZdcRecords::reading_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("failure");

    QTest::newRow("without its required text")
        << Fields([](auto &protocol) { resultFieldsButText(protocol); }) << int(TProtocolException::INVALID_DATA);
    QTest::newRow("a required field of another wire type") << Fields([](auto &protocol) {
        protocol.writeFieldBegin("", TType::T_I32, 1);
        protocol.writeI32(7);
        protocol.writeFieldEnd();
    }) << int(TProtocolException::INVALID_DATA);
    // Bytes that name no type of the protocol, in a field, a list and a map.
    QTest::newRow("a field of no type") << Fields([](auto &protocol) {
        // Written byte by byte in the layout of a field header, type and then id, because
        // writeFieldBegin takes only a TType. As a signed byte 0xC7 is -57.
        protocol.writeByte(int8_t(0xC7));
        protocol.writeI16(1);
    }) << int(TProtocolException::INVALID_DATA);
    QTest::newRow("a list of no type") << Fields([](auto &protocol) {
        protocol.writeFieldBegin("", TType::T_LIST, 3);
        // A list header is the element type and a 32-bit count. The count of 1 makes the reader
        // face an element whose type it cannot know.
        protocol.writeByte(int8_t(0x80));
        protocol.writeI32(1);
    }) << int(TProtocolException::INVALID_DATA);
    QTest::newRow("a map whose values have no type") << Fields([](auto &protocol) {
        protocol.writeFieldBegin("", TType::T_MAP, 2);
        // A map header is the key type, the value type and the count. The key type is a proper
        // one, so only the value type can cause the failure.
        protocol.writeByte(TType::T_STRING);
        protocol.writeByte(int8_t(40));
        protocol.writeI32(1);
    }) << int(TProtocolException::INVALID_DATA);
    QTest::newRow("an unknown field beside the required ones") << Fields([](auto &protocol) {
        // The unknown field comes first: the reader must skip its whole value by the wire type to
        // find the known fields behind it. Field 4 at the end is the text that the first row
        // lacks.
        stringField(protocol, 9, "unknown");
        resultFieldsButText(protocol);
        stringField(protocol, 4, "text");
    }) << -1;
}

void TestZdcRecords::reading()
{
    QFETCH(Fields, fields);
    QFETCH(int, failure);
    zdc::ZdcIpcResult result;
    QCOMPARE(readFailure(structBytes(fields), result), failure);
}

void TestZdcRecords::aHugeListCountFailsBeforeAnythingIsMade()
{
    const std::string bytes = structBytes([](auto &protocol) {
        protocol.writeFieldBegin("", TType::T_I32, 1);
        protocol.writeI32(0);
        protocol.writeFieldEnd();
        protocol.writeFieldBegin("", TType::T_LIST, 2);
        // The count is 2147483648, one more than a signed 32-bit number can hold, so it reads back
        // as negative. No element follows it.
        protocol.writeListBegin(TType::T_STRUCT, uint32_t(1) << 31);
    });
    zdc::GetRecentRecordListResult result;
    result.resultString = "kept";
    // Any kind of protocol exception will do here; what matters is that the read ends with one.
    QVERIFY(readFailure(bytes, result) >= 0);
    // The text set beforehand is still there, so the failed read has not cleared the record.
    QCOMPARE(result.resultString, std::string("kept"));
}

void TestZdcRecords::repeatedMapKeysKeepTheLast()
{
    const std::string bytes = structBytes([](auto &protocol) {
        stringField(protocol, 1, "skin");
        protocol.writeFieldBegin("", TType::T_MAP, 2);
        // The count covers pairs, not distinct keys: b=1, a=2, b=3 are three to read, though the
        // map ends with two entries and b holds "3".
        protocol.writeMapBegin(TType::T_STRING, TType::T_STRING, 3);
        for (const char *text : {"b", "1", "a", "2", "b", "3"})
            protocol.writeString(std::string(text));
        protocol.writeMapEnd();
        protocol.writeFieldEnd();
    });
    zdc::SwitchSkinArg arg;
    zdc::decodeBinary(bytes, arg);
    // Reading the field also marks it as set, which a later writer can go by.
    QVERIFY(arg.__isset.extraParam);
    const std::map<std::string, std::string> expected = {{"a", "2"}, {"b", "3"}};
    QCOMPARE(arg.extraParam, expected);

    // Written again, each key once and in byte order.
    zdc::SwitchSkinArg again;
    zdc::decodeBinary(zdc::encodeBinary(arg), again);
    QCOMPARE(again.extraParam, expected);
}

void TestZdcRecords::namedEncodingKnowsTheRecords()
{
    zdc::RemoveLocalRecordArg remove;
    remove.__set_deletionKey("/a");
    std::string typeName;
    std::string bytes;
    // The record type is recognised from the type held in the variant, and its name is returned
    // along with the bytes.
    QVERIFY(zdc::encodeNamed(QVariant::fromValue(remove), typeName, bytes));
    QCOMPARE(typeName, std::string("RemoveLocalRecordArg"));
    zdc::RemoveLocalRecordArg read;
    zdc::decodeBinary(bytes, read);
    QCOMPARE(read.deletionKey, std::string("/a"));
    // A variant that holds something else, here a string, is answered with false rather than an
    // exception.
    QVERIFY(!zdc::encodeNamed(QVariant(QStringLiteral("text")), typeName, bytes));
}

DROV_TEST_MAIN(TestZdcRecords)
#include "tst_zdcrecords.moc"
