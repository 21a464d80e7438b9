#include "os/damagedfile.h"
#include "os/laterclose.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/registrykey_p.h"
#include "os/registrywatcher.h"
#include "os/storedvariant_p.h"
#include "support/eventually.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/refusedlocks.h"
#include "support/testmain.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <list>
#include <random>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using os::Hive;
using os::Registry;

namespace {
bool mayMount = false;

// The descriptors that this process holds of a file and of the files beside it that share its name as a prefix (its
// lock, its draft, and its replaced versions, which the system names "<path> (deleted)").
int descriptorsOf(const QString &path)
{
    const QByteArray prefix = QFile::encodeName(path);
    const QString folder = QStringLiteral("/proc/self/fd");
    int count = 0;
    for (const QString &number : QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096] = {};
        const QByteArray link = QFile::encodeName(folder + u'/' + number);
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && QByteArray(target).startsWith(prefix))
            ++count;
    }
    return count;
}

// Whether the process has stopped, as one does at a stop point.
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
    // The state follows the command's name, which may hold anything, even parentheses.
    const int nameEnd = line.lastIndexOf(')');
    return nameEnd > 0 && line.mid(nameEnd, 4) == ") T ";
}

// A writer that the stop point holds as it puts its new version in place.
bool stopsToWrite(const test::Peer &writer)
{
    return QTest::qWaitFor([&] { return isStopped(writer.processId()); }, test::Patience);
}

// A value of the key "Key" as the file holds it.
QJsonValue storedValue(const QString &path, const QString &name)
{
    return QJsonDocument::fromJson(test::readFile(path)).object().value("Key").toObject().value(name);
}

// A loopback connection whose one end holds more than the other reads, and lingers a second when closed.
struct Lingering
{
    os::Descriptor server, lingering, peer;

    Lingering()
        : server(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
        , lingering(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(server.get(), reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(server.get(), 1) != 0
            || ::getsockname(server.get(), reinterpret_cast<sockaddr *>(&address), &size) != 0)
            qFatal("No loopback listener");
        ::connect(lingering.get(), reinterpret_cast<sockaddr *>(&address), size);
        peer = os::Descriptor(::accept(server.get(), nullptr, nullptr));
        static const char chunk[65536] = {};
        while (::write(lingering.get(), chunk, sizeof chunk) > 0) {
        }
        const linger second{1, 1};
        ::setsockopt(lingering.get(), SOL_SOCKET, SO_LINGER, &second, sizeof second);
    }
};

// The hive as the registry wrote it while it built a QJsonDocument of the whole hive, which other processes and earlier
// versions read; what it writes now must not differ by a byte.
QJsonValue documentValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QStringList:
        return QJsonValue::fromVariant(value);
    case QMetaType::UInt:
        return QJsonObject{{"uint", value.toString()}};
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QJsonObject{{"int64", value.toString()}};
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QJsonObject{{"uint64", value.toString()}};
    case QMetaType::Double:
        return QJsonObject{{"double", value.toString()}};
    case QMetaType::QByteArray:
        return QJsonObject{{"bytes", QString(value.toByteArray().toBase64())}};
    default:
        return QJsonObject{{"variant", QString(os::writeStoredVariant(value).toBase64())}};
    }
}

void collectDocument(const os::RegistryKey &key, const QString &path, QJsonObject &hive)
{
    QJsonObject values;
    for (const auto &[name, value] : key.values)
        values.insert(name, documentValue(value));
    if (!values.isEmpty() || (key.subKeys.empty() && !path.isEmpty()))
        hive.insert(path, values);
    for (const auto &[name, subKey] : key.subKeys)
        collectDocument(*subKey, path.isEmpty() ? name : path + u'/' + name, hive);
}

QByteArray documentJson(const os::RegistryKey &root)
{
    QJsonObject hive;
    collectDocument(root, {}, hive);
    return QJsonDocument(hive).toJson(QJsonDocument::Indented);
}

QString charsOf(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text += QChar(code);
    return text;
}

// Every type that a hive holds, with the texts, numbers and lists whose writing differs.
QVariantList valueTable()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    QVariantList values{QString(),
                        QString(""),
                        "plain text",
                        "say \"hi\"",
                        "a\\b",
                        "a/b",
                        "\t\n\r\b\f",
                        charsOf({1, 0x1f, 0x7f, 0}),
                        "é ü 中",
                        "x\U0001F600y",
                        charsOf({0xd800, u'x'}),
                        charsOf({u'x', 0xdc00}),
                        charsOf({0xfffe, 0xffff}),
                        QString(4096, u'w'),
                        true,
                        false,
                        0,
                        1,
                        -1,
                        std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(),
                        0u,
                        4'000'000'000u,
                        qint64(0),
                        -(1ll << 62) - 1,
                        std::numeric_limits<qint64>::min(),
                        quint64(0),
                        ~0ull,
                        QVariant::fromValue(7l),
                        QVariant::fromValue(7ul),
                        0.0,
                        -0.0,
                        0.1,
                        -2.5,
                        1e300,
                        5e-324,
                        3.0,
                        Infinity,
                        -Infinity,
                        std::nan(""),
                        QByteArray(),
                        QByteArray(""),
                        QByteArray("\0\xff/+", 4),
                        QStringList(),
                        QStringList{""},
                        QStringList{"a"},
                        QStringList{"a", "\"", "é", charsOf({0xd800})},
                        QRect(1, 2, 3, 4),
                        QVariantList{1, "a"},
                        QVariantMap{{"k", 1.5}},
                        1.5f,
                        QDateTime::fromSecsSinceEpoch(1, Qt::UTC),
                        QVariant()};
    return values;
}

QStringList nameTable()
{
    return {"a",     "A",  "b", "B_",  "a b",    "a-b",         "a_b",     "Zed",   "zed2",
            "k10",   "K9", "~", "[x]", "{",      "'",           "@",       "`",     "Value",
            "VALUE", "é",  "É", "中",  "straße", "x\U0001F600", "q\"uote", "tab\t", charsOf({0x7f}),
            "ω"};
}

// A key tree made of seeded random paths, names and values; plain names are the first nineteen of the table.
os::RegistryKey randomHive(std::mt19937 &random, bool plainNames)
{
    const QStringList names = nameTable();
    const QVariantList values = valueTable();
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const auto name = [&] { return names[pick(plainNames || pick(8) != 0 ? 19 : names.size())]; };
    os::RegistryKey root;
    const int entries = pick(40);
    for (int entry = 0; entry < entries; ++entry) {
        QStringList path;
        for (int depth = pick(4); depth > 0; --depth)
            path << name();
        if (pick(6) == 0)
            root.edit(path);
        else
            root.edit(path).values[pick(10) == 0 ? QString() : name()] = values[pick(values.size())];
    }
    return root;
}
} // namespace

/// Changes the file \a file, which held the text of the second argument with another value, to hold that text.
using FileChange = std::function<void(const QString &file, const QByteArray &changed)>;
Q_DECLARE_METATYPE(FileChange)

class TestRegistry : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Sandbox> m_sandbox;

private slots:
    void init() { m_sandbox = std::make_unique<test::Sandbox>(); }

    void cleanup()
    {
        Registry::relocateMachineHive({});
        m_sandbox.reset();
    }

    void namesAreMatchedWithoutCaseAndListedAsWritten()
    {
        Registry registry(Hive::User, "Root");
        registry.setValue("Group\\Name", 1);
        registry.setValue("GROUP/name", 2);
        registry.setValue("group/Sub/Deep", 3);
        QCOMPARE(registry.childGroups(), QStringList{"Group"});
        QCOMPARE(registry.allKeys(), (QStringList{"Group/Name", "Group/Sub/Deep"}));

        registry.beginGroup("gRoUp");
        QCOMPARE(registry.childKeys(), QStringList{"Name"});
        QCOMPARE(registry.value("NAME"), 2);
        registry.remove("sub");
        QVERIFY(!registry.hasGroup("Sub"));
        registry.remove("");
        registry.endGroup();
        QCOMPARE(registry.allKeys(), QStringList());

        registry.remove("Never/Written");
        QVERIFY(!registry.hasGroup("Never"));
    }

    void namesAreOrderedAndFoundWithoutCaseInEveryScript()
    {
        const QStringList names{"b",  "_x",     "A",       "ab", "Ab_", "a-b",         "a[",      "Z",      "é", "Éa",
                                "eé", "straße", "STRASSF", "Ω",  "ωa",  "x\U0001F600", "x\uff5e", "\u0130", "i"};
        Registry registry(Hive::User, "Order");
        for (const QString &name : names)
            QVERIFY(registry.setValue(name, name));
        QStringList expected;
        for (const QString &name : names) {
            const bool taken = std::any_of(expected.begin(), expected.end(), [&](const QString &listed) {
                return listed.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!taken)
                expected << name;
        }
        std::sort(expected.begin(), expected.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(registry.childKeys(), expected);
        for (const QString &name : names)
            QVERIFY2(registry.value(name.toUpper()).isValid() || name.toUpper().compare(name, Qt::CaseInsensitive) != 0,
                     qPrintable(name));
    }

    void everyListedNameReads()
    {
        Registry registry(Hive::User, "Root");
        QVERIFY(registry.setValue("", "root default"));
        QVERIFY(registry.setValue("Sub\\", "sub default"));
        QVERIFY(registry.setValue("Sub/Name", 1));
        QCOMPARE(registry.allKeys(), (QStringList{"", "Sub/", "Sub/Name"}));
        for (const QString &name : registry.allKeys())
            QVERIFY2(registry.contains(name), qPrintable(name));
        QCOMPARE(registry.value("Sub/"), "sub default");
        registry.beginGroup("Sub");
        QCOMPARE(registry.value(""), "sub default");
        registry.endGroup();

        QVERIFY(registry.remove("Sub/"));
        QVERIFY(!registry.contains("Sub/Name"));
        QCOMPARE(registry.value(""), "root default");

        // Written by hand: a value's name that holds a separator addresses a sub-key.
        test::writeFile(Registry::hiveFile(Hive::User), R"({"Root": {"Sub\\Name": 2, "Other/": 3}})");
        QCOMPARE(registry.allKeys(), (QStringList{"Other/", "Sub/Name"}));
        QCOMPARE(registry.value("Sub/Name"), 2);
        QCOMPARE(registry.value("Other/"), 3);
    }

    void valuesKeepTheirTypeOnDisk()
    {
        const QVariantList values{"1",
                                  1,
                                  true,
                                  4'000'000'000u,
                                  (1ll << 62) + 1,
                                  ~0ull,
                                  0.1,
                                  QByteArray("\0\xff", 2),
                                  QStringList{"é"},
                                  QRect(1, 2, 3, 4),
                                  QVariantMap{{"a", 1}},
                                  QVariantList{QRect(1, 2, 3, 4),
                                               QDateTime::fromSecsSinceEpoch(1, Qt::OffsetFromUTC, 60),
                                               QStringList{"a"}, QVariantHash{{"b", QVariant()}}}};
        Registry registry(Hive::User, "Types");
        for (const QVariant &value : values) {
            QVERIFY(registry.setValue("Value", value));
            // Another writer makes this process read the file again.
            test::Peer::output("peer_osobjects", {"write", "Other", value.typeName()});
            QCOMPARE(registry.value("Value").typeName(), value.typeName());
            QCOMPARE(registry.value("Value"), value);
        }
    }

    void theStoreIsWrittenAsTheToolkitWritesJson_data()
    {
        QTest::addColumn<QVariantMap>("values");
        const auto row = [](const char *name, const QVariantMap &values) { QTest::newRow(name) << values; };
        row("nothing", {});
        row("plain", {{"A/b", 1}, {"A/B c/d", true}, {"A b/x", "text"}, {"a/Z", -7}, {"Last", false}});
        row("order of case and separators",
            {{"b/x", 1}, {"B_/x", 2}, {"a b/x", 3}, {"a/b/x", 4}, {"a-b/x", 5}, {"k/Zed", 6}, {"k/alpha", 7}});
        row("defaults and empty keys", {{"", "root"}, {"Sub/", "sub"}, {"Sub/Name", 1}});
        row("texts that need escapes", {{"k/quote", "say \"hi\""},
                                        {"k/back", "a\\b"},
                                        {"k/controls", QString("\t\n\r\b\f") + QChar(1) + QChar(0x1f) + QChar(0x7f)},
                                        {"k/other scripts", "é ü 中 😀"},
                                        {"k/lone surrogate", QString(QChar(0xd800)) + "x"},
                                        {"k/empty", QString()}});
        row("lists", {{"k/none", QStringList()}, {"k/one", QStringList{"a"}}, {"k/some", QStringList{"a", "\"", "é"}}});
        row("typed", {{"k/uint", 4'000'000'000u},
                      {"k/int64", (1ll << 62) + 1},
                      {"k/uint64", ~0ull},
                      {"k/double", 0.1},
                      {"k/bytes", QByteArray("\0\xff", 2)},
                      {"k/rect", QRect(1, 2, 3, 4)},
                      {"k/invalid", QVariant()}});
        row("names that are not plain", {{"k\u00e9y/v", 1}, {"k/\u00e9", 2}, {"k/q\"uote", 3}, {"plain/v", 4}});
    }

    // Other processes and earlier versions read the file with the toolkit's parser; it is written byte for byte as the
    // toolkit's writer would write it.
    void theStoreIsWrittenAsTheToolkitWritesJson()
    {
        QFETCH(QVariantMap, values);
        Registry registry(Hive::User, "Root");
        QVERIFY(registry.setValue("Marker", 1));
        QVERIFY(registry.setValues(values));
        const QByteArray stored = test::readFile(Registry::hiveFile(Hive::User));
        const QJsonDocument parsed = QJsonDocument::fromJson(stored);
        QVERIFY(parsed.isObject());
        QCOMPARE(stored, parsed.toJson());
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (value->userType() != QMetaType::UnknownType)
                QCOMPARE(registry.value(value.key()), *value);
        }
    }

    // The hive is written without a QJsonDocument, exactly as the document wrote it, and reads back as it was.
    void theStoreIsWrittenAsTheDocumentOfTheHiveWroteIt()
    {
        std::vector<os::RegistryKey> hives;
        for (unsigned seed = 1; seed <= 500; ++seed) {
            std::mt19937 random(seed);
            // Most hives hold plain names only, as a start's do.
            hives.push_back(randomHive(random, seed % 4 != 0));
        }
        // Larger than the text that a write reserves.
        os::RegistryKey large;
        for (int index = 0; index < 2000; ++index)
            large.edit({"Key" + QString::number(index % 97), "Sub"}).values["Value" + QString::number(index)] = index;
        hives.push_back(std::move(large));

        for (std::size_t index = 0; index < hives.size(); ++index) {
            const QByteArray written = hives[index].toJson();
            const QByteArray expected = documentJson(hives[index]);
            if (written != expected)
                QFAIL(qPrintable(QString("hive %1 differs:\n%2\nrather than\n%3")
                                     .arg(index)
                                     .arg(QString::fromUtf8(written), QString::fromUtf8(expected))));
            const std::optional<os::RegistryKey> read = os::RegistryKey::fromJson(written);
            QVERIFY(read);
            QVERIFY2(read->toJson() == written, qPrintable(QString("hive %1").arg(index)));
        }
    }

    // A write that stores what is stored already leaves the file alone; one that stores anything else is stored.
    void aWriteIsAChangeExactlyWhenItsStoredFormDiffers()
    {
        const QVariantList values = valueTable() + QVariantList{7ll, 7ull, std::nan(""), QString("plain text")};
        const auto holding = [](const QString &name, const QVariant &value) {
            auto key = std::make_shared<os::RegistryKey>();
            key->edit({"Key"}).values[name] = value;
            return os::RegistryKey::Pointer(key);
        };
        for (const QVariant &a : values) {
            for (const QVariant &b : values) {
                const bool alike = documentValue(a) == documentValue(b);
                QVERIFY2(
                    os::RegistryKey::isEqual(holding("v", a), holding("v", b)) == alike,
                    qPrintable(QString("%1 %2 and %3 %4").arg(a.typeName(), a.toString(), b.typeName(), b.toString())));
            }
        }
        QVERIFY(!os::RegistryKey::isEqual(holding("v", 1), holding("V", 1)));
    }

    void namesCompareWithoutCaseAsTheToolkitCompares()
    {
        // ASCII, and what folds to ASCII or from it, halves of surrogate pairs, and letters that fold in pairs.
        const QString alphabet = QString("aAzZ09_[`@~- ")
                                 + charsOf({0x7f,  0x01,  0xe9,   0xc9, 0xdf,  0x1e9e, 0x130,  0x131,  0x212a, 0x17f,
                                            0x3a9, 0x3c9, 0xfb00, 0xff, 0x178, 0xd801, 0xdc00, 0xdc28, 0xd800, 0xffff})
                                 + "kKsS";
        QStringList names{"", "a", "A", "ab", "AB", "a\U00010400", "A\U00010428", "k", "\u212a", "s", "\u017f"};
        std::mt19937 random(9);
        for (int count = 0; count < 600; ++count) {
            QString name;
            for (int length = int(random() % 7); length > 0; --length)
                name += alphabet[int(random() % unsigned(alphabet.size()))];
            names << name;
        }
        const auto sign = [](int number) { return (number > 0) - (number < 0); };
        for (const QString &a : names) {
            for (const QString &b : names) {
                if (sign(os::RegistryKey::compareWithoutCase(a, b)) != sign(a.compare(b, Qt::CaseInsensitive)))
                    QFAIL(
                        qPrintable(QString("%1 and %2").arg(QString(a.toUtf8().toHex()), QString(b.toUtf8().toHex()))));
            }
        }
    }

    // The folder of the user's hive follows XDG_CONFIG_HOME, and HOME without it, from one access to the next and
    // from whichever thread reads.
    void theStoreFollowsTheEnvironmentThatNamesIt()
    {
        Registry registry(Hive::User, "Where");
        QVERIFY(registry.setValue("v", "configured"));
        const QString configured = Registry::hiveFile(Hive::User);
        QCOMPARE(configured, m_sandbox->path("config/ardooffice/registry.json"));

        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(Registry::hiveFile(Hive::User), m_sandbox->path("home/.config/ardooffice/registry.json"));
        QVERIFY(!registry.value("v").isValid());
        QVERIFY(registry.setValue("v", "home"));
        QVERIFY(QFile::exists(m_sandbox->path("home/.config/ardooffice/registry.json")));

        QVERIFY(QDir().mkpath(m_sandbox->path("other")));
        qputenv("HOME", QFile::encodeName(m_sandbox->path("other")));
        QVERIFY(!registry.value("v").isValid());
        qputenv("HOME", QFile::encodeName(m_sandbox->path("home")));
        QCOMPARE(registry.value("v"), "home");

        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_sandbox->path("config")));
        QVariant seen;
        QString file;
        std::thread([&] {
            seen = registry.value("v");
            file = Registry::hiveFile(Hive::User);
        }).join();
        QCOMPARE(seen, "configured");
        QCOMPARE(file, configured);
    }

    void aDamagedValueReadsAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("stream");
        // A variant is its type (u32), a null flag (u8) and its data, big-endian.
        const auto row = [](const char *name, const char *hex) { QTest::newRow(name) << QByteArray::fromHex(hex); };
        row("list of 2^29", "00000009 00 20000000");
        row("texts of 2^29", "0000000b 00 20000000");
        row("nested list", "00000009 00 00000001 00000009 00 7fffffff");
        row("unknown time zone", "00000010 00 0000000000258e14 00000000 03 00000004 0078 0079");
        row("cut short", "00000002 00 0000");
        row("bitmap without a screen", "00000049 00 00000000");
    }

    void aDamagedValueReadsAsAbsent()
    {
        QFETCH(QByteArray, stream);
        const QString value = QStringLiteral(R"({"Key": {"Damaged": {"variant": "%1"}, "Kept": 1}})");
        test::writeFile(Registry::hiveFile(Hive::User), value.arg(QString(stream.toBase64())).toUtf8());
        Registry registry(Hive::User, "Key");
        QVERIFY(!registry.value("Damaged").isValid());
        QVERIFY(registry.setValue("New", 2));
        QCOMPARE(registry.value("Kept"), 1);
    }

    void anotherProcessesWriteIsReadAndFiresOnlyItsWatcher()
    {
        os::RegistryWatcher common(Hive::User, "6.0/Common");
        os::RegistryWatcher plugins(Hive::User, "6.0/plugins");
        QSignalSpy commonChanges(&common, &os::RegistryWatcher::changed);
        QSignalSpy pluginChanges(&plugins, &os::RegistryWatcher::changed);

        for (const QString text : {"one", "two"}) {
            commonChanges.clear();
            test::Peer::output("peer_osobjects", {"write", "6.0\\common\\sub\\Value", text});
            QCOMPARE(Registry(Hive::User, "6.0/Common").value("Sub/value"), text);
            QTRY_COMPARE_WITH_TIMEOUT(commonChanges.count(), 1, test::Patience);
        }
        QCOMPARE(pluginChanges.count(), 0);
    }

    // A read looks at the disk only when the file may have changed: whatever happens to it is seen by the next read.
    void eachChangeOfTheFileIsSeenByTheNextRead_data()
    {
        using Change = FileChange;
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<Change>("change");
        QTest::newRow("put in place") << false << Change(test::placeFile);
        QTest::newRow("written in place") << false << Change(test::writeFile);
        QTest::newRow("removed") << false << Change([](const QString &file, const QByteArray &) {
            QVERIFY(QFile::remove(file));
        });
        QTest::newRow("its folder made again") << false << Change([](const QString &file, const QByteArray &changed) {
            QVERIFY(QDir(QFileInfo(file).path()).removeRecursively());
            test::writeFile(file, changed);
        });
        QTest::newRow("the folder above moved away and made again")
            << false << Change([](const QString &file, const QByteArray &changed) {
                   const QString above = QFileInfo(QFileInfo(file).path()).path();
                   QVERIFY(QDir().rename(above, above + ".old"));
                   test::writeFile(file, changed);
               });
        QTest::newRow("a link put in its place") << false << Change([](const QString &file, const QByteArray &changed) {
            const QString target = QFileInfo(file).path() + "/../elsewhere.json";
            test::writeFile(target, changed);
            QVERIFY(QFile::remove(file) && QFile::link(target, file));
        });
        QTest::newRow("put in place where a link leads") << true << Change(test::placeFile);
        QTest::newRow("written in place where a link leads") << true << Change(test::writeFile);
    }

    void eachChangeOfTheFileIsSeenByTheNextRead()
    {
        QFETCH(bool, throughLink);
        QFETCH(FileChange, change);
        QString file = Registry::hiveFile(Hive::User);
        if (throughLink) {
            const QString target = m_sandbox->path("dotfiles/registry.json");
            test::writeFile(target, "{}");
            QVERIFY(QDir().mkpath(QFileInfo(file).path()) && QFile::link(target, file));
            file = target;
        }
        Registry registry(Hive::User, "Seen");
        QVERIFY(registry.setValue("Value", "one"));
        for (int read = 0; read < 3; ++read)
            QCOMPARE(registry.value("Value"), QVariant("one"));
        const QByteArray stored = test::readFile(file);
        QVERIFY(stored.contains("\"one\""));
        const QByteArray changed = QByteArray(stored).replace("\"one\"", "\"two\"");
        change(file, changed);
        if (QTest::currentTestFailed())
            return;
        const QVariant expected = QFileInfo::exists(file) ? QVariant("two") : QVariant();
        QCOMPARE(registry.value("Value"), expected);
        // And a write goes on from what was seen.
        QVERIFY(registry.setValue("Other", 1));
        QCOMPARE(registry.value("Value"), expected);
    }

    // Where a thread stores what a program writes, other programs see each change in the order it was made, and none
    // is lost as the program ends, in order or not.
    void changesStoredInTheBackgroundKeepTheirOrderAndOutliveTheProgram_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("an orderly end") << "return";
        QTest::newRow("an end at once") << "at once";
        QTest::newRow("an end as a crash ends it") << "crash";
        QTest::newRow("a write as the program ends") << "write as it ends";
    }

    void changesStoredInTheBackgroundKeepTheirOrderAndOutliveTheProgram()
    {
        QFETCH(QString, end);
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User, "Key").setValues({{"A", 0}, {"B", 0}}));
        // Each version that the other program puts in place is looked at: B never runs ahead of A, nor A back.
        std::atomic<bool> writing{true};
        QStringList disorder;
        int versions = 0;
        std::thread reader([&] {
            int lastA = 0;
            while (writing) {
                const QJsonObject key = QJsonDocument::fromJson(test::readFile(path)).object().value("Key").toObject();
                const int a = key.value("A").toInt(-1);
                const int b = key.value("B").toInt(-1);
                if (a < 0 || b < 0)
                    continue;
                if (a < lastA || b > a || b < a - 1)
                    disorder << QStringLiteral("A %1, B %2 after A %3").arg(a).arg(b).arg(lastA);
                versions += a != lastA;
                lastA = a;
            }
        });
        test::Peer writer("peer_osobjects", {"write-in-background", "300", end});
        const int exitCode = writer.awaitExit();
        writing = false;
        reader.join();
        QCOMPARE(exitCode, 0);
        QVERIFY2(disorder.isEmpty(), qPrintable(disorder.join("; ")));
        QVERIFY(versions > 0);
        QCOMPARE(storedValue(path, "A"), 300);
        QCOMPARE(storedValue(path, "B"), 300);
        QCOMPARE(Registry(Hive::User, "Key").value("B"), QVariant(300));
        if (end == "write as it ends")
            QCOMPARE(storedValue(path, "Late"), 1);
    }

    // A program started right after a change reads it, though the thread that stores it is still waiting for the
    // file's lock.
    void aProgramStartedAfterAChangeReadsIt()
    {
        const QString path = Registry::hiveFile(Hive::User);
        test::Peer writer("peer_osobjects", {"write-and-start"});
        QCOMPARE(writer.nextLine(), "ready");
        os::Descriptor other(::open(QFile::encodeName(path + ".lock"), O_RDWR | O_CLOEXEC));
        QVERIFY(other && ::flock(other.get(), LOCK_EX) == 0);
        writer.sendLine("go");
        // A moment, shorter than a writer waits for the lock before it leaves the change to a later store.
        QTest::qWait(200);
        other.reset();
        QCOMPARE(writer.nextLine(), "1");
        QCOMPARE(writer.awaitExit(), 0);
    }

    // A write that the file cannot take, as where a pipe lies in its place, says so, also where its threads store
    // the program's writes.
    void aWriteStoredInTheBackgroundSaysWhenTheFileCannotTakeIt()
    {
        const QString path = Registry::hiveFile(Hive::User);
        Registry registry(Hive::User, "Background");
        Registry::storeInBackground(true);
        const auto inOrder = qScopeGuard([] { Registry::storeInBackground(false); });
        QVERIFY(registry.setValue("First", 1));
        QVERIFY(registry.setValue("Second", 2));
        registry.sync();
        QCOMPARE(QJsonDocument::fromJson(test::readFile(path)).object()["Background"].toObject(),
                 QJsonObject({{"First", 1}, {"Second", 2}}));

        QVERIFY(QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(!registry.setValue("Third", 3));
        QCOMPARE(registry.value("Third"), 3);
    }

    void eightWritersLoseNothing()
    {
        std::list<test::Peer> writers;
        for (char name = 'a'; name < 'a' + 8; ++name)
            QCOMPARE(writers.emplace_back("peer_osobjects", QStringList{"write-many", QString(name)}).nextLine(),
                     "ready");
        for (test::Peer &writer : writers)
            writer.sendLine("go");
        for (test::Peer &writer : writers)
            QCOMPARE(writer.awaitExit(), 0);
        QCOMPARE(Registry(Hive::User).childKeys().size(), 8 * 50);
    }

    // Each write, and each read of a version that another writer stored, lets go of the version before, later and
    // elsewhere. A descriptor kept would pile up; one closed twice would close whatever took its number meanwhile.
    void replacedVersionsAreClosedOnceEach()
    {
        Registry registry(Hive::User, "Rounds");
        QVERIFY(registry.setValue("Round", -1));
        const QString hive = Registry::hiveFile(Hive::User);
        // Holds the closing back, so that a descriptor closed at once as well has been reused by then.
        Lingering slow;
        os::closeLater(std::move(slow.lingering));

        struct Sentinel
        {
            int fd;
            ino_t inode;
        };
        std::vector<Sentinel> sentinels;
        constexpr int Rounds = 300;
        for (int round = 0; round < Rounds; ++round) {
            QVERIFY(registry.setValue("Round", round));
            if (round % 3 == 0) {
                test::writeFile(hive + ".other", test::readFile(hive));
                QCOMPARE(std::rename(QFile::encodeName(hive + ".other"), QFile::encodeName(hive)), 0);
                QCOMPARE(registry.value("Round"), round);
            }
            // Takes the lowest free number, often one that the registry has just given up.
            const QByteArray path = QFile::encodeName(m_sandbox->path(QString("sentinel%1").arg(round)));
            const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            struct stat info;
            QVERIFY(fd >= 0 && ::fstat(fd, &info) == 0);
            sentinels.push_back({fd, info.st_ino});
        }

        // Only the version loaded last stays open. The whole process's count would also take in what other tests and
        // threads open and close meanwhile.
        BECOMES(descriptorsOf(hive), 1);
        for (const Sentinel &sentinel : sentinels) {
            struct stat info;
            QVERIFY2(::fstat(sentinel.fd, &info) == 0 && info.st_ino == sentinel.inode,
                     qPrintable(QString("descriptor %1").arg(sentinel.fd)));
            ::close(sentinel.fd);
        }
        QCOMPARE(Registry(Hive::User, "Rounds").value("Round"), Rounds - 1);
    }

    void aKilledWriterLeavesAReadableStore()
    {
        Registry registry(Hive::User);
        for (int round = 0; round < 10; ++round) {
            QVERIFY(registry.setValue("Kept", round));
            test::Peer writer("peer_osobjects", {"write-forever", "Large"});
            QCOMPARE(writer.nextLine(), "writing");
            for (int read = 0; read < round * 5; ++read)
                QCOMPARE(registry.value("Kept"), round);
            writer.killHard();
            QCOMPARE(registry.value("Kept"), round);
            QCOMPARE(registry.value("Large").toString().size(), 200'000);
        }
    }

    // Two writers that do not share a lock, as after a hand removed it while one wrote, meet as they put their new
    // versions in place: each puts its own there, whole, and says that it is stored only when it is; a draft that a
    // killed writer left goes with a later write.
    void eachWriterPutsItsOwnVersionInPlace()
    {
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User, "Key").setValue("Before", 0));
        const QString leftOver = path + ".4194305-1.new";
        test::writeFile(leftOver, "{\"Key\": {\"Left\": ");

        qputenv("ZDROVANE_STOP_BEFORE", "settingsfile");
        test::Peer first("peer_osobjects", {"write-and-quit", "Key\\First", "one"});
        QVERIFY(stopsToWrite(first));
        QVERIFY(QFile::remove(path + ".lock"));
        test::Peer second("peer_osobjects", {"write-and-quit", "Key\\Second", "two"});
        QVERIFY(stopsToWrite(second));
        qunsetenv("ZDROVANE_STOP_BEFORE");

        QVERIFY(test::signalProcess(first, SIGCONT));
        QCOMPARE(first.nextLine(), "stored");
        QCOMPARE(storedValue(path, "First"), "one");
        QVERIFY(test::signalProcess(second, SIGCONT));
        QCOMPARE(second.nextLine(), "stored");
        QCOMPARE(storedValue(path, "Second"), "two");
        QCOMPARE(storedValue(path, "Before"), 0);
        QVERIFY(!QFileInfo::exists(leftOver));
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.new"}, QDir::Files | QDir::Hidden), QStringList());
        for (test::Peer *writer : {&first, &second}) {
            writer->sendLine("end");
            QCOMPARE(writer->awaitExit(), 0);
        }
    }

    // A writer through a link from another configuration folder takes the turn of the file that it leads to, which that
    // file's own writers take: the change that waited for it is made to what the other stored, and both stay.
    void writersThroughLinksToOneFileTakeItsTurn()
    {
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User, "Key").setValue("Before", 0));
        const QString other = m_sandbox->path("other");
        QVERIFY(QDir().mkpath(other + "/ardooffice") && QFile::link(path, other + "/ardooffice/registry.json"));

        qputenv("ZDROVANE_STOP_BEFORE", "settingsfile");
        test::Peer first("peer_osobjects", {"write-and-quit", "Key\\First", "one"});
        QVERIFY(stopsToWrite(first));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(other));
        test::Peer second("peer_osobjects", {"write-and-quit", "Key\\Second", "two"});
        QCOMPARE(second.nextLine(), "kept");
        qunsetenv("ZDROVANE_STOP_BEFORE");

        QVERIFY(test::signalProcess(first, SIGCONT));
        QCOMPARE(first.nextLine(), "stored");
        QVERIFY(stopsToWrite(second));
        QVERIFY(test::signalProcess(second, SIGCONT));
        BECOMES(storedValue(path, "Second"), "two");
        QCOMPARE(storedValue(path, "First"), "one");
        QCOMPARE(storedValue(path, "Before"), 0);
        QVERIFY(QFileInfo(other + "/ardooffice/registry.json").isSymLink());
    }

    // Where the file system keeps no locks, as a network folder without its lock service, a change is stored all the
    // same, where each was kept in the program alone and lost at its end; a draft beside the file, which may be another
    // writer's that fills it now, stays.
    void aChangeIsStoredWhereTheFileSystemKeepsNoLocks()
    {
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User, "Key").setValue("Before", 0));
        const QString otherDraft = path + ".4194305-1.new";
        test::writeFile(otherDraft, "{\"Key\": {\"Other\": ");
        const test::RefusedLocks refused(QFileInfo(path).path());

        Registry registry(Hive::User, "Key");
        QVERIFY(registry.setValue("Stored", 1));
        QCOMPARE(storedValue(path, "Stored"), 1);
        QCOMPARE(storedValue(path, "Before"), 0);
        QCOMPARE(test::readFile(otherDraft), "{\"Key\": {\"Other\": ");
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.new"}, QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(otherDraft).fileName()});
    }

    void aDamagedStoreIsSetAside()
    {
        const QByteArray damaged = "{\"Key\": {\"Precious\": \"da";
        test::writeFile(Registry::hiveFile(Hive::User), damaged);
        Registry registry(Hive::User, "Key");
        QCOMPARE(registry.value("Precious", "default"), "default");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged"));
        QVERIFY(registry.setValue("New", 1));
        QCOMPARE(registry.value("New"), 1);
        const QFileInfoList kept = QDir(os::configDir()).entryInfoList({"*.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(test::readFile(kept.first().filePath()), damaged);
    }

    void aChangeThatCannotBeStoredIsKeptUntilItIs_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("full disk") << false;
        QTest::newRow("read-only folder") << true;
    }

    void aChangeThatCannotBeStoredIsKeptUntilItIs()
    {
        QFETCH(bool, readOnly);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QString folder = os::configDir();
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<test::Mount> disk = readOnly ? nullptr : test::Mount::smallDisk(folder, 256);
        Registry registry(Hive::User, "Key");
        QVERIFY(registry.setValue("Stored", 1));
        if (readOnly)
            QVERIFY(disk = test::Mount::readOnly(folder));
        else
            QVERIFY(disk->fill());

        QVERIFY(!registry.setValue("Kept", 2));
        QVERIFY(!registry.remove("Stored"));
        QCOMPARE(Registry(Hive::User, "Key").value("Kept"), 2);
        QVERIFY(!registry.contains("Stored"));

        // Once the folder may be written again, a read stores the changes after a while, and a write at once.
        if (readOnly)
            disk.reset();
        else
            disk->makeRoom();
        const auto stored = [] {
            const QJsonObject hive = QJsonDocument::fromJson(test::readFile(Registry::hiveFile(Hive::User))).object();
            return hive["Key"].toObject();
        };
        const QJsonObject kept{{"Kept", 2}};
        EVENTUALLY(registry.value("Kept") == 2 && stored() == kept);
        QVERIFY(registry.setValue("Kept", 3));
        QCOMPARE(stored(), QJsonObject({{"Kept", 3}}));
    }

    // A writer that syncs needs its value on disk now, also one that could not be stored a moment ago.
    void syncStoresTheKeptChangesAtOnce()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QString folder = os::configDir();
        QVERIFY(QDir().mkpath(folder));
        Registry registry(Hive::User, "Synced");
        std::unique_ptr<test::Mount> disk = test::Mount::readOnly(folder);
        QVERIFY(disk);
        QVERIFY(!registry.setValue("Kept", 1));

        disk.reset();
        registry.sync();
        const QJsonObject hive = QJsonDocument::fromJson(test::readFile(Registry::hiveFile(Hive::User))).object();
        QCOMPARE(hive["Synced"].toObject(), QJsonObject({{"Kept", 1}}));
    }

    // A home that stays read-only keeps every change of the session in the program, and must not slow it down.
    void unstoredChangesDoNotSlowReadsDown()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QString folder = os::configDir();
        QVERIFY(QDir().mkpath(folder));
        Registry registry(Hive::User, "Session");
        QVERIFY(registry.setValue("Stored", 0));
        const std::unique_ptr<test::Mount> disk = test::Mount::readOnly(folder);
        QVERIFY(disk);

        constexpr int Changes = 1000;
        QElapsedTimer timer;
        timer.start();
        for (int change = 0; change < Changes; ++change) {
            QVERIFY(!registry.setValue(QString("Value%1").arg(change), change));
            QCOMPARE(registry.value("Stored"), 0);
        }
        QCOMPARE(registry.value(QString("Value%1").arg(Changes - 1)), Changes - 1);
        // Taking every kept change again on each read and write costs most of a minute here.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
    }

    // What is not a readable file in the store's place is read as no value, at once, is never written over, and the
    // listener hears once why it cannot be read and once why a change is not kept.
    void whatCannotBeReadIsNamedAndLeftAsItIs_data()
    {
        QTest::addColumn<QString>("placed");
        for (const char *placed : {"pipe", "folder", "link to nothing", "closed file"})
            QTest::newRow(placed) << QString(placed);
    }
    void whatCannotBeReadIsNamedAndLeftAsItIs()
    {
        QFETCH(QString, placed);
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QByteArray name = QFile::encodeName(path);
        QString reason;
        if (placed == "pipe") {
            QVERIFY(::mkfifo(name, 0600) == 0);
            reason = "a pipe is in its place";
        } else if (placed == "folder") {
            QVERIFY(QDir().mkdir(path));
            reason = "a folder is in its place";
        } else if (placed == "link to nothing") {
            QVERIFY(::symlink(QFile::encodeName(path + ".gone"), name) == 0);
            reason = QString("it is a link to %1.gone, which is not there").arg(path);
        } else {
            test::writeFile(path, R"({"Key": {"Precious": 1}})");
            QVERIFY(QFile::setPermissions(path, {}));
            reason = QString::fromLocal8Bit(std::strerror(EACCES));
        }
        const test::FileModesHeld modes;
        if (!modes.holds())
            QSKIP("The files' modes cannot be made to hold here");
        QStringList heard;
        os::setDamagedFileListener([&](const os::DamagedFile &file) {
            if (file.path == path)
                heard << (file.unreadable.isEmpty() ? "unwritable: " + file.unwritable
                                                    : "unreadable: " + file.unreadable);
        });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });

        Registry registry(Hive::User, "Key");
        QCOMPARE(registry.value("Precious", "absent"), "absent");
        QCOMPARE(registry.value("Other", "absent"), "absent");
        QVERIFY(!registry.setValue("Skin", "dark"));
        QVERIFY(!registry.setValue("Skin", "light"));
        // This process keeps the change while it runs.
        QCOMPARE(registry.value("Skin"), "light");
        QCOMPARE(heard,
                 QStringList({"unreadable: " + reason, QString("unwritable: it cannot be read: %1").arg(reason)}));
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), placed == "link to nothing");
        QCOMPARE(after.isDir(), placed == "folder");
        QVERIFY(!QFileInfo::exists(path + ".gone"));
        if (placed == "closed file") {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(test::readFile(path), R"({"Key": {"Precious": 1}})");
        }
    }

    // A link in the store's place stays; the file that it leads to holds what is written, and a watcher hears what
    // another process writes there.
    void aLinkIsWrittenThrough()
    {
        const QString path = Registry::hiveFile(Hive::User);
        const QString elsewhere = m_sandbox->path("kept/registry.json");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && QDir().mkpath(QFileInfo(elsewhere).path()));
        test::writeFile(elsewhere, R"({"Key": {"Precious": 1}})");
        QVERIFY(QFile::link(elsewhere, path));

        Registry registry(Hive::User, "Key");
        QCOMPARE(registry.value("Precious"), 1);
        QVERIFY(registry.setValue("Skin", "dark"));
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), elsewhere);
        const QJsonObject stored = QJsonDocument::fromJson(test::readFile(elsewhere)).object()["Key"].toObject();
        QCOMPARE(stored, QJsonObject({{"Precious", 1}, {"Skin", "dark"}}));

        os::RegistryWatcher watcher(Hive::User, "Key");
        QSignalSpy changes(&watcher, &os::RegistryWatcher::changed);
        test::Peer::output("peer_osobjects", {"write", "Key\\Skin", "light"});
        QCOMPARE(registry.value("Skin"), "light");
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, test::Patience);
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // What a killed writer or another hand left under the name of the new version neither holds a write nor keeps it
    // from being stored.
    void whatLiesUnderTheNewVersionsNameIsNoObstacle_data()
    {
        QTest::addColumn<QString>("placed");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("link to nothing") << "link to nothing";
    }
    void whatLiesUnderTheNewVersionsNameIsNoObstacle()
    {
        QFETCH(QString, placed);
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QByteArray draft = QFile::encodeName(path + ".new");
        if (placed == "pipe")
            QVERIFY(::mkfifo(draft, 0600) == 0);
        else
            QVERIFY(::symlink(QFile::encodeName(m_sandbox->path("gone/registry.json")), draft) == 0);

        std::promise<bool> stored;
        std::future<bool> done = stored.get_future();
        std::thread writer([&] { stored.set_value(Registry(Hive::User, "Key").setValue("Skin", "dark")); });
        const bool inTime = done.wait_for(std::chrono::milliseconds(test::Patience)) == std::future_status::ready;
        if (!inTime) {
            // Lets the writer go, to fail rather than hang.
            const os::Descriptor reader(::open(draft, O_RDONLY | O_NONBLOCK));
            writer.join();
            QFAIL("The write waited at the pipe");
        }
        writer.join();
        QVERIFY(done.get());
        QCOMPARE(Registry(Hive::User, "Key").value("Skin"), "dark");
        QCOMPARE(QJsonDocument::fromJson(test::readFile(path)).object()["Key"].toObject(),
                 QJsonObject({{"Skin", "dark"}}));
        QVERIFY(!QFileInfo::exists(m_sandbox->path("gone")));
    }

    // A damaged store that a link in its place leads to stays, and so does the link: a new file in the link's place
    // would no longer reach the one that it leads to. The user hears why the change is not kept.
    void aDamagedStoreBehindALinkStaysWithItsLink()
    {
        const QString path = Registry::hiveFile(Hive::User);
        const QString elsewhere = m_sandbox->path("kept/registry.json");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()) && QDir().mkpath(QFileInfo(elsewhere).path()));
        const QByteArray damaged = "{\"Behind\": {\"Precious\": \"da";
        test::writeFile(elsewhere, damaged);
        QVERIFY(QFile::link(elsewhere, path));
        QStringList heard;
        os::setDamagedFileListener([&](const os::DamagedFile &file) {
            if (file.path == path)
                heard << (file.unreadable.isEmpty() ? "unwritable: " + file.unwritable
                                                    : "unreadable: " + file.unreadable);
        });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });

        // A change that is not stored stays in this process: its key is this test's own.
        Registry registry(Hive::User, "Behind");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged .* and stays where it is: it is a link to"));
        QVERIFY(!registry.setValue("New", 1));
        QCOMPARE(registry.value("New"), 1);
        QCOMPARE(QFileInfo(path).symLinkTarget(), elsewhere);
        QCOMPARE(test::readFile(elsewhere), damaged);
        QVERIFY(QDir(os::configDir()).entryList({"*.damaged-*"}).isEmpty());
        QVERIFY(QDir(QFileInfo(elsewhere).path()).entryList({"*.damaged-*"}).isEmpty());
        QCOMPARE(heard, QStringList({QString("unreadable: not its JSON; it is a link to %1, which is left for you to "
                                             "mend")
                                         .arg(elsewhere),
                                     "unwritable: it is damaged and cannot be set aside"}));
    }

    // A folder that cannot be written: the user hears once why a change is not kept.
    void aChangeThatCannotBeKeptIsNamed()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QString folder = os::configDir();
        QVERIFY(QDir().mkpath(folder));
        Registry registry(Hive::User, "Key");
        QVERIFY(registry.setValue("Stored", 1));
        const std::unique_ptr<test::Mount> disk = test::Mount::readOnly(folder);
        QVERIFY(disk);
        const QString path = Registry::hiveFile(Hive::User);
        test::NoticesOfFile notices(path);
        QVERIFY(!registry.setValue("Skin", "dark"));
        QVERIFY(!registry.setValue("Skin", "light"));
        QCOMPARE(notices.unwritable(),
                 QStringList{QString("its lock cannot be made in %1: %2")
                                 .arg(QFileInfo(path).path(), QString::fromLocal8Bit(std::strerror(EROFS)))});
    }

    // A user who keeps their settings with their other ones leaves a link in the place of the suite's configuration
    // folder: the settings are stored in the folder that it leads to, which keeps its mode.
    void settingsAreStoredWhereTheUsersLinkLeads()
    {
        const QString elsewhere = m_sandbox->path("dotfiles/ardooffice");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), 0755) == 0);
        QVERIFY(QDir().mkpath(QFileInfo(os::configDir()).path()));
        QVERIFY(QFile::link(elsewhere, os::configDir()));
        Registry registry(Hive::User, "Moved");
        QVERIFY(registry.setValue("Skin", "dark"));
        QCOMPARE(QJsonDocument::fromJson(test::readFile(elsewhere + "/registry.json")).object()["Moved"].toObject(),
                 QJsonObject({{"Skin", "dark"}}));
        QVERIFY(QFileInfo(os::configDir()).isSymLink());
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(elsewhere).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0755u);
    }

    // A configuration folder that others can write in is closed to them before the settings are written there: one of
    // them could otherwise put a link in the settings' place, which a write follows to a file of the user's.
    void aConfigurationFolderOpenToOthersIsClosed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("to everyone") << 0777;
        QTest::newRow("to the group") << 0775;
        QTest::newRow("to others but the group") << 0757;
    }

    void aConfigurationFolderOpenToOthersIsClosed()
    {
        QFETCH(int, mode);
        const QByteArray folder = QFile::encodeName(os::configDir());
        QVERIFY(QDir().mkpath(os::configDir()));
        QVERIFY(::chmod(folder.constData(), mode_t(mode)) == 0);
        QVERIFY(Registry(Hive::User, "Open").setValue("Skin", "dark"));
        struct stat info;
        QVERIFY(::stat(folder.constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    // Only a regular file is the settings' lock: whatever else is in its place is left as it is, and the file that a
    // link leads to, or a file where a link to nothing points, is never made or changed. Nothing waits for it, and the
    // user hears once why a change is not stored.
    void onlyAFileIsTheLock_data() { test::inPlaceRows(); }

    void onlyAFileIsTheLock()
    {
        QFETCH(test::InPlace, inPlace);
        const QString path = Registry::hiveFile(Hive::User);
        const test::UsersThings users(m_sandbox->path("home"));
        QVERIFY(test::putInPlace(path + ".lock", inPlace, users));
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("The files' modes cannot be made to hold here");
        test::NoticesOfFile notices(path);

        // A change that is not stored stays in this process: its key is this test's own.
        Registry registry(Hive::User, "LockInPlace");
        QElapsedTimer timer;
        timer.start();
        std::future<bool> stored = std::async(std::launch::async, [&] { return registry.setValue("Skin", "dark"); });
        if (stored.wait_for(std::chrono::milliseconds(test::Patience)) != std::future_status::ready) {
            // Lets the writer go, to fail rather than hang.
            const os::Descriptor reader(::open(QFile::encodeName(path + ".lock"), O_RDONLY | O_NONBLOCK));
            stored.wait();
            QFAIL("The write waited at the lock");
        }
        QVERIFY(!stored.get());
        QVERIFY(!registry.setValue("Skin", "light"));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        QCOMPARE(registry.value("Skin"), "light");
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(path + ".lock.gone"));
        QCOMPARE(notices.unwritable().size(), 1);
        QVERIFY2(notices.unwritable().first().startsWith("its lock " + path + ".lock "),
                 qPrintable(notices.unwritable().first()));
    }

    // Another program that holds the lock, stopped while it writes, holds no write for more than a moment: the change
    // is seen in this process at once, later writes do not wait at all, and the user hears why it is not stored only
    // once the lock has been held for some seconds. It is stored as soon as the lock is free, with no further write,
    // also when its holder is killed.
    void aLockHeldElsewhereHoldsNoWrite_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("let go of after a moment") << false;
        QTest::newRow("holder killed after the wait") << true;
    }
    void aLockHeldElsewhereHoldsNoWrite()
    {
        QFETCH(bool, killed);
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User).remove("HeldLock"));
        Registry registry(Hive::User, "HeldLock");
        QVERIFY(registry.setValue("Stored", 1));
        test::Peer holder("peer_osobjects", {"hold-lock", path + ".lock"});
        QCOMPARE(holder.nextLine(), "holding");
        QVERIFY(::kill(pid_t(holder.processId()), SIGSTOP) == 0);
        test::NoticesOfFile notices(path);
        const auto storedKey = [&] {
            return QJsonDocument::fromJson(test::readFile(path)).object()["HeldLock"].toObject();
        };

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!registry.setValue("Skin", "dark"));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        QElapsedTimer later;
        later.start();
        QVERIFY(!registry.setValue("Skin", "light"));
        QVERIFY(!registry.setValue("Other", 2));
        QVERIFY2(later.elapsed() < 100, qPrintable(QString("%1 ms").arg(later.elapsed())));
        QCOMPARE(Registry(Hive::User, "HeldLock").value("Skin"), "light");
        QCOMPARE(QJsonDocument(storedKey()).toJson(), QJsonDocument(QJsonObject({{"Stored", 1}})).toJson());

        if (killed) {
            QTRY_COMPARE_WITH_TIMEOUT(notices.unwritable().size(), 1, 15'000);
            QVERIFY2(timer.elapsed() >= 9'000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
            QVERIFY2(notices.unwritable().first().contains("another program has held its lock"),
                     qPrintable(notices.unwritable().first()));
            holder.killHard();
        } else {
            QCOMPARE(notices.unwritable(), QStringList());
            QVERIFY(::kill(pid_t(holder.processId()), SIGCONT) == 0);
            holder.sendLine("let go");
            QCOMPARE(holder.nextLine(), "free");
        }
        QTRY_COMPARE(storedKey(), QJsonObject({{"Stored", 1}, {"Skin", "light"}, {"Other", 2}}));
        QVERIFY(registry.setValue("Skin", "grey"));
        QCOMPARE(storedKey(), QJsonObject({{"Stored", 1}, {"Skin", "grey"}, {"Other", 2}}));
        if (!killed)
            QCOMPARE(notices.unwritable(), QStringList());
    }

    // A program that quits with changes that a lock held elsewhere kept from the file stores them as it quits once the
    // lock is free, and says that they are lost while it is not, rather than quitting as if they were kept; also one
    // that ends at once, without its exit handlers.
    void changesKeptFromTheFileAreStoredOrToldLostAtQuit_data()
    {
        QTest::addColumn<QString>("quitLine");
        QTest::newRow("orderly") << "quit";
        QTest::newRow("at once") << "end at once";
    }
    void changesKeptFromTheFileAreStoredOrToldLostAtQuit()
    {
        QFETCH(QString, quitLine);
        const QString path = Registry::hiveFile(Hive::User);
        QVERIFY(Registry(Hive::User).remove("Quit"));
        QVERIFY(Registry(Hive::User, "Quit").setValue("Stored", 1));
        os::Descriptor other(::open(QFile::encodeName(path + ".lock"), O_RDWR | O_CLOEXEC));
        QVERIFY(other && ::flock(other.get(), LOCK_EX) == 0);
        // Both wait for the lock at once, and give up on it together.
        test::Peer freed("peer_osobjects", {"write-and-quit", "Quit\\Freed", "kept"});
        test::Peer held("peer_osobjects", {"write-and-quit", "Quit\\Held", "lost"});
        for (test::Peer *peer : {&freed, &held}) {
            QCOMPARE(peer->nextLine(), "kept");
            const QString told = peer->nextLine(15'000);
            QVERIFY2(told.contains("another program has held its lock"), qPrintable(told));
        }
        // What it says from its quit to its end.
        const auto quit = [&quitLine](test::Peer &peer) {
            peer.sendLine(quitLine);
            QStringList told;
            for (QString line = peer.nextLine(); !line.isNull(); line = peer.nextLine())
                told << line;
            return peer.awaitExit() == 0 ? told : QStringList{"no orderly end"};
        };

        const QStringList lost = quit(held);
        QCOMPARE(lost.size(), 1);
        QVERIFY2(lost.first().contains(path) && lost.first().contains("lost as it quits")
                     && lost.first().contains("another program has held its lock"),
                 qPrintable(lost.first()));

        other.reset();
        QCOMPARE(quit(freed), QStringList());
        QCOMPARE(QJsonDocument::fromJson(test::readFile(path)).object()["Quit"].toObject(),
                 QJsonObject({{"Stored", 1}, {"Freed", "kept"}}));
    }

    void onlyAViewThatAsksFallsBackToTheMachine()
    {
        const QString key = Registry::productKey("6.0/plugins/workarea");
        Registry machine(Hive::Machine, key);
        Registry both(Hive::User, key, Registry::Fallback::ToMachine);
        QVERIFY(machine.contains("isEnable"));
        QVERIFY(!machine.setValue("isEnable", "changed"));
        QVERIFY(!Registry(Hive::User, key).contains("isEnable"));
        QCOMPARE(both.value("isEnable"), machine.value("isEnable"));

        both.setValue("ISENABLE", "own");
        QCOMPARE(both.value("isEnable"), "own");
        QCOMPARE(both.childKeys(), QStringList{"ISENABLE"});
        QCOMPARE(Registry::fromPath("hkcu\\" + key)->value("isEnable"), "own");
    }

    // The user's value wins wherever the user's hive holds one; anywhere else, also in a key of the user's that lacks
    // the value, after the user's value is removed, and after either file changed under this process, the machine's.
    void aViewThatFallsBackReadsTheMachinesValueWhereTheUsersHoldsNone()
    {
        const QString machineFile = m_sandbox->path("machine-registry.json");
        Registry::relocateMachineHive(machineFile);
        Registry machine(Hive::Machine, "Fallback");
        Registry user(Hive::User, "Fallback");
        const Registry both(Hive::User, "Fallback", Registry::Fallback::ToMachine);
        QVERIFY(machine.setValues({{"Both", 1}, {"Machine", 2}, {"Sub/Deep", 3}, {"Sub/Other", 4}}));
        QVERIFY(user.setValues({{"both", "user's"}, {"User", 5}, {"Sub/Other", 6}}));

        const struct
        {
            const char *name;
            QVariant value;
        } reads[] = {
            {"Both", "user's"}, {"MACHINE", 2}, {"sub/deep", 3}, {"Sub/Other", 6}, {"User", 5}, {"None", {}},
        };
        for (const auto &read : reads) {
            const QVariant absent = QStringLiteral("absent");
            const QVariant value = both.value(read.name, absent);
            QCOMPARE(value, read.value.isValid() ? read.value : absent);
            QCOMPARE(value.userType(), (read.value.isValid() ? read.value : absent).userType());
            QCOMPARE(both.contains(read.name), read.value.isValid());
        }
        QCOMPARE(both.childKeys(), QStringList({"both", "Machine", "User"}));
        QCOMPARE(both.childGroups(), QStringList{"Sub"});
        QCOMPARE(both.allKeys(), QStringList({"both", "Machine", "Sub/Deep", "Sub/Other", "User"}));

        QVERIFY(user.remove("Both"));
        QCOMPARE(both.value("Both"), 1);
        QVERIFY(user.remove("Sub"));
        QCOMPARE(both.value("Sub/Other"), 4);

        test::Peer::output("peer_osobjects", {"write", "Fallback\\Machine", "another's"});
        QCOMPARE(both.value("Machine"), "another's");
        test::writeFile(machineFile, R"({"Fallback/Sub": {"Deep": "rewritten"}})");
        QCOMPARE(both.value("Sub/Deep"), "rewritten");
        QVERIFY(!both.contains("Sub/Other"));
    }

    void onlyTheUserMayReadTheStore()
    {
        Registry(Hive::User).setValue("deviceid", "secret");
        QCOMPARE(QFile::permissions(Registry::hiveFile(Hive::User)) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestRegistry, QCoreApplication>(argc, argv);
}

#include "tst_registry.moc"
