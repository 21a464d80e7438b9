/*
 * Pins down the behaviour of the Thrift runtime that its callers depend on: the memory buffer's
 * reading, writing, lending and limits, the bytes and defaults of application exceptions, the
 * texts of transport exceptions, and the global error output. The buffer tests compare against
 * generated text, and the exception tests run a compact protocol over a memory buffer. Each test
 * builds its own objects; only the error output is shared by the process, so its test puts the
 * usual function back.
 */
#include "support/testmain.h"

#include <thrift/TApplicationException.h>
#include <thrift/TOutput.h>
#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cerrno>
#include <limits>
#include <memory>

using namespace apache::thrift;
using transport::TMemoryBuffer;
using transport::TTransportException;

namespace {

// Copies the unread bytes without consuming them, so a test can check a buffer and then still read
// from it.
QByteArray contents(TMemoryBuffer &buffer)
{
    return QByteArray::fromStdString(buffer.getBufferAsString());
}

// Neighbouring letters differ and the text repeats after 26 bytes, since 7 and 26 share no factor:
// seed 0 gives "ahovc...". Another seed shifts the start, so pieces that are swapped, lost or
// repeated show up in a comparison.
std::string pattern(int size, int seed)
{
    std::string text(size, '\0');
    for (int i = 0; i < size; ++i)
        text[i] = char('a' + (i * 7 + seed) % 26);
    return text;
}

// Outside the test class because Thrift takes a plain function pointer, which has no object to
// write to.
QStringList output;
void collectOutput(const char *message)
{
    output << QString::fromUtf8(message);
}

} // namespace

class ThriftRuntimeTest : public QObject
{
    Q_OBJECT

private slots:
    // Writes and reads alternate, in pieces that cross the buffer's first size and the point up to which the base
    // class reads without asking.
    void aMemoryBufferGivesBackWhatWasWritten_data()
    {
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<QList<int>>("reads");
        QTest::addColumn<int>("initialSize");

        // Write 3, read 2, write 5, read 6: the second read joins the byte left over with the five
        // new ones.
        QTest::newRow("small") << QList<int>{3, 5} << QList<int>{2, 6} << 1024;
        // The one read comes after the first write and gets 1000 bytes of the 6100 it asks for;
        // the second write takes the total to 1100, past 1024.
        QTest::newRow("grows past the first size") << QList<int>{1000, 100, 5000} << QList<int>{6100} << 1024;
        // Not from 0 bytes: Thrift's inline write then offsets the empty buffer's null pointer before it asks
        // for room, which the channels never do (their buffers start at the default size or wrap a message).
        QTest::newRow("grows from one byte") << QList<int>{1, 2, 300} << QList<int>{303} << 1;
        // The second read ends exactly where the first write ended (4 + 6 = 10), and the third
        // spans the other two writes (2000 + 7).
        QTest::newRow("reads what arrived after a read") << QList<int>{10, 2000, 7} << QList<int>{4, 6, 2007} << 16;
        // The three reads get 60, 40 and 0 bytes: running out is a short count here, not an
        // exception.
        QTest::newRow("short reads at the end") << QList<int>{100} << QList<int>{60, 60, 60} << 1024;
    }

    void aMemoryBufferGivesBackWhatWasWritten()
    {
        QFETCH(QList<int>, writes);
        QFETCH(QList<int>, reads);
        QFETCH(int, initialSize);

        TMemoryBuffer buffer(initialSize);
        std::string written;
        std::string read;
        // Runs to the end of the longer list, so either side may go on after the other has
        // finished.
        for (int i = 0; i < std::max(writes.size(), reads.size()); ++i) {
            if (i < writes.size()) {
                const std::string piece = pattern(writes[i], i);
                buffer.write(reinterpret_cast<const uint8_t *>(piece.data()), piece.size());
                written += piece;
            }
            if (i < reads.size()) {
                std::string piece(reads[i], '\0');
                const uint32_t got = buffer.read(reinterpret_cast<uint8_t *>(piece.data()), piece.size());
                QVERIFY(got <= uint32_t(reads[i]));
                read += piece.substr(0, got);
            }
        }
        // A read gives at most what has been written by then.
        read += buffer.readAsString(std::numeric_limits<uint32_t>::max());
        // The sizes are compared first because a failure then prints two numbers instead of just
        // saying that the texts differ.
        QCOMPARE(read.size(), written.size());
        QVERIFY(read == written);
        QCOMPARE(buffer.available_read(), 0u);
        QVERIFY(buffer.getBufferSize() >= written.size());
    }

    void aMemoryBufferLendsOnlyWhatItHolds()
    {
        TMemoryBuffer buffer(4);
        const std::string text = pattern(10, 0);
        buffer.write(reinterpret_cast<const uint8_t *>(text.data()), text.size());

        // length goes in as the least number of bytes wanted and comes back as the number lent.
        // Asking for 11 of the 10 held gives null; asking for 6 gives all 10. Borrowing does not
        // move the read position, consume() does.
        uint32_t length = 11;
        QVERIFY(!buffer.borrow(nullptr, &length));
        length = 6;
        const uint8_t *lent = buffer.borrow(nullptr, &length);
        QVERIFY(lent);
        QCOMPARE(length, 10u);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(lent), 10), QByteArray::fromStdString(text));
        buffer.consume(6);
        QCOMPARE(QByteArray::fromStdString(buffer.readAsString(100)), QByteArray::fromStdString(text.substr(6)));
        QVERIFY_EXCEPTION_THROWN(buffer.consume(1), TTransportException);
    }

    void aMemoryBufferKeepsItsLimits()
    {
        uint8_t outside[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        TMemoryBuffer observed(outside, sizeof outside);
        // The escapes are octal, so the last one, \10, is the byte 8.
        QCOMPARE(contents(observed), QByteArray("\1\2\3\4\5\6\7\10"));
        // The buffer only observes the array and cannot replace it with a larger one, so a write
        // to the full buffer throws.
        QVERIFY_EXCEPTION_THROWN(observed.write(outside, 1), TTransportException);

        TMemoryBuffer bounded(16);
        bounded.setMaxBufferSize(64);
        const std::string text = pattern(64, 1);
        bounded.write(reinterpret_cast<const uint8_t *>(text.data()), 60);
        // 60 + 5 would pass the limit of 64. The refused write must leave nothing behind, since
        // the next one adds the last 4 bytes and the whole text is then compared.
        QVERIFY_EXCEPTION_THROWN(bounded.write(reinterpret_cast<const uint8_t *>(text.data()), 5), TTransportException);
        bounded.write(reinterpret_cast<const uint8_t *>(text.data()) + 60, 4);
        QCOMPARE(contents(bounded), QByteArray::fromStdString(text));

        TMemoryBuffer reserved(8);
        // getWritePtr() makes room for 100 bytes but counts none as written; wroteBytes() then
        // adds the 40 that were really filled in.
        std::memcpy(reserved.getWritePtr(100), text.data(), 40);
        reserved.wroteBytes(40);
        QCOMPARE(contents(reserved), QByteArray::fromStdString(text.substr(0, 40)));
        QVERIFY_EXCEPTION_THROWN(reserved.wroteBytes(reserved.available_write() + 1), TTransportException);
    }

    // The struct that an exception reply carries, as every Thrift peer writes and reads it.
    void anApplicationExceptionCrossesTheWire()
    {
        const auto buffer = std::make_shared<TMemoryBuffer>();
        protocol::TCompactProtocol protocol(buffer);
        const TApplicationException sent(TApplicationException::WRONG_METHOD_NAME, "näme");
        sent.write(&protocol);
        // The name takes five bytes, not four, because "ä" is two in UTF-8.
        QCOMPARE(contents(*buffer), QByteArray::fromHex("1805") + "näme" + QByteArray::fromHex("150600"));

        TApplicationException received;
        received.read(&protocol);
        QCOMPARE(received.getType(), TApplicationException::WRONG_METHOD_NAME);
        QCOMPARE(received.what(), "näme");
    }

    void anApplicationExceptionPassesOverWhatItDoesNotKnow()
    {
        // Field 1 as an i32, an unknown list of strings as field 3, then type 7 as field 2: the message stays empty.
        QByteArray bytes = QByteArray::fromHex("1502"
                                               "2918036162630504"
                                               "0e"
                                               "00");
        // The buffer reads straight from bytes without copying them, so bytes has to outlive it.
        const auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size());
        protocol::TCompactProtocol protocol(buffer);

        TApplicationException received;
        received.read(&protocol);
        QCOMPARE(received.getType(), TApplicationException::PROTOCOL_ERROR);
        // With no message read, what() falls back to a text chosen by the type.
        QCOMPARE(received.what(), "TApplicationException: Protocol error");
        // Nothing may be left over: a skipped field that was not read to its end would put the
        // reader out of step with the rest.
        QCOMPARE(buffer->available_read(), 0u);
    }

    void anApplicationExceptionOfAnUnknownTypeIsUnknown()
    {
        // Type 56 as field 2.
        QByteArray bytes = QByteArray::fromHex("257000");
        const auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size());
        protocol::TCompactProtocol protocol(buffer);

        // Starts from another type, so that UNKNOWN below has to come from read() and not from the
        // initial value.
        TApplicationException received(TApplicationException::INTERNAL_ERROR);
        received.read(&protocol);
        QCOMPARE(received.getType(), TApplicationException::UNKNOWN);
        QCOMPARE(received.what(), "TApplicationException: Unknown application exception");
    }

    void aTransportExceptionSaysWhatFailed()
    {
        QCOMPARE(TTransportException(TTransportException::BAD_ARGS, "too large").what(), "too large");
        QVERIFY(QByteArray(TTransportException(TTransportException::END_OF_FILE).what()).contains("end of data"));
        QVERIFY(!QByteArray(TTransportException().what()).isEmpty());
    }

    void theGeneratedCodesErrorsReachTheOutput()
    {
        output.clear();
        GlobalOutput.setOutputFunction(&collectOutput);
        // The long argument shows that a message is not cut to a short fixed length.
        GlobalOutput.printf("%s failed %d times: %s", "call", 3, std::string(500, 'x').c_str());
        GlobalOutput.perror("open", ENOENT);
        // Put back before the comparison, because a failing QCOMPARE returns from the test at once
        // and would leave collectOutput installed.
        GlobalOutput.setOutputFunction(&TOutput::errorTimeWrapper);

        QCOMPARE(output, QStringList({"call failed 3 times: " + QString(500, 'x'),
                                      "open: " + QString::fromUtf8(std::strerror(ENOENT))}));
    }
};

DROV_TEST_MAIN(ThriftRuntimeTest)
#include "tst_thriftruntime.moc"
