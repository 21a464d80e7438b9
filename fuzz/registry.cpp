// The user's registry file, as another program or a damaged disk may have left it: every value of it must read, and a
// write must keep all the others.

#include "os/registry.h"
#include "common/fuzzsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MaxDepth = 64;
const QString ProbeName = QStringLiteral("Fuzz Probe/Written");

void fail(const char *what, const QString &name)
{
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(name));
    std::abort();
}

bool isSameValue(const QVariant &a, const QVariant &b)
{
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::Double)
        return (std::isnan(a.toDouble()) && std::isnan(b.toDouble())) || a.toDouble() == b.toDouble();
    // A value that no stream can compare stands for itself.
    return a == b || a.toString() == b.toString();
}

void walkGroups(os::Registry &registry, int depth)
{
    if (depth > MaxDepth)
        return;
    registry.childKeys();
    for (const QString &group : registry.childGroups()) {
        registry.hasGroup(group);
        registry.beginGroup(group);
        walkGroups(registry, depth + 1);
        registry.endGroup();
    }
}

QVariantMap readAll()
{
    QVariantMap values;
    const os::Registry registry(os::Hive::User);
    for (const QString &name : registry.allKeys()) {
        if (!registry.contains(name))
            fail("listed but missing", name);
        values.insert(name, registry.value(name));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Sandbox &sandbox = fuzz::initialise();
    sandbox.clear("config");

    // Renamed into place, as the registry itself writes it, so that a reader sees a new file.
    const QString path = os::Registry::hiveFile(os::Hive::User);
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail("cannot write", file.fileName());
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    if (!file.commit())
        fail("cannot write", file.fileName());

    const QVariantMap before = readAll();
    os::Registry root(os::Hive::User);
    walkGroups(root, 0);
    os::Registry::fromPath("HKCU/" + os::Registry::productKey());

    if (!root.setValue(ProbeName, 7))
        fail("a write failed", ProbeName);
    const QVariantMap after = readAll();
    if (after.value(ProbeName) != 7)
        fail("the written value is not there", ProbeName);
    for (auto value = before.begin(); value != before.end(); ++value) {
        if (value.key().compare(ProbeName, Qt::CaseInsensitive) == 0)
            continue;
        if (!after.contains(value.key()) || !isSameValue(after.value(value.key()), value.value()))
            fail("a write changed another value", value.key());
    }
    return 0;
}
