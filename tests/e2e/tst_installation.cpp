// What `cmake --install` gives: a tree that runs from any prefix without writing to it, started through its desktop
// entry as a desktop would start it.

#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/info.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <elf.h>

namespace {

constexpr char ApplicationId[] = "Tolvane.Rizoze.ZDrovane";

/// The keys of the entry's main group.
QMap<QString, QString> readEntry(const QString &path)
{
    QMap<QString, QString> keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(test::readFile(path)).split('\n')) {
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

/// Every file and link below the folder, with what would show that it was written.
QStringList describeTree(const QString &folder)
{
    QStringList entries;
    QDirIterator files(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        entries << QString("%1 %2 %3")
                       .arg(file.filePath())
                       .arg(file.size())
                       .arg(file.lastModified().toString(Qt::ISODateWithMs));
    }
    entries.sort();
    return entries;
}

void setTreeWritable(const QString &folder, bool writable)
{
    constexpr QFile::Permissions Write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    QDirIterator files(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (files.hasNext())
        paths << files.next();
    for (const QString &path : paths) {
        const QFile::Permissions permissions = QFile::permissions(path);
        QFile::setPermissions(path, writable ? permissions | QFile::WriteOwner : permissions & ~Write);
    }
}

/// The file's bytes as a program sees them: an ELF file's debugging sections, which only a debugger reads, are blanked.
QByteArray withoutDebugSections(QByteArray bytes)
{
    const auto fits = [&](quint64 offset, quint64 size) {
        return offset <= quint64(bytes.size()) && size <= quint64(bytes.size()) - offset;
    };
    if (!bytes.startsWith(ELFMAG) || !fits(0, sizeof(Elf64_Ehdr)))
        return bytes;
    Elf64_Ehdr header;
    memcpy(&header, bytes.constData(), sizeof header);
    if (!fits(header.e_shoff, quint64(header.e_shnum) * sizeof(Elf64_Shdr)) || header.e_shstrndx >= header.e_shnum)
        return bytes;
    const auto section = [&](int index) {
        Elf64_Shdr entry;
        memcpy(&entry, bytes.constData() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof entry);
        return entry;
    };
    const Elf64_Shdr names = section(header.e_shstrndx);
    for (int index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr entry = section(index);
        if (entry.sh_type == SHT_NOBITS || !fits(entry.sh_offset, entry.sh_size) || entry.sh_name >= names.sh_size)
            continue;
        if (QByteArray(bytes.constData() + names.sh_offset + entry.sh_name).startsWith(".debug"))
            memset(bytes.data() + entry.sh_offset, 0, entry.sh_size);
    }
    return bytes;
}

} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", prefix()});
        QVERIFY(install.waitForFinished(test::Patience));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll());
        setTreeWritable(prefix(), false);
        m_installed = describeTree(prefix());
        QVERIFY(!m_installed.isEmpty());
    }

    void cleanupTestCase()
    {
        QCOMPARE(describeTree(prefix()), m_installed);
        setTreeWritable(prefix(), true);
    }

    void desktopEntryAndIconAreSound()
    {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: scripts/setup installs it");
        QProcess validation;
        validation.setProcessChannelMode(QProcess::MergedChannels);
        validation.start(validator, {entryPath()});
        QVERIFY(validation.waitForFinished(test::Patience));
        QVERIFY2(validation.exitCode() == 0 && validation.readAll().isEmpty(), qPrintable(entryPath()));

        const auto entry = readEntry(entryPath());
        QCOMPARE(entry["Exec"], QString("\"%1/bin/ardo\" %F").arg(prefix()));
        QCOMPARE(entry["StartupWMClass"], ApplicationId);
        QCOMPARE(entry["Icon"], ApplicationId);
        const QString icon = prefix() + "/share/icons/hicolor/scalable/apps/" + ApplicationId + ".svg";
        QVERIFY2(QSvgRenderer(icon).isValid(), qPrintable(icon));
    }

    // Source locations that the code keeps for its logs name files below the checkout, and libraries find each other
    // beside themselves, so the tree holds no path of the machine that built it.
    void noInstalledFileNamesTheCheckout()
    {
        QDirIterator files(prefix(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QByteArray bytes = withoutDebugSections(test::readFile(path));
            for (const QByteArray &folder : {QByteArray(DROV_SOURCE_DIR "/"), QByteArray(DROV_BUILD_DIR "/")})
                QVERIFY2(!bytes.contains(folder), qPrintable(path + " names " + folder));
            // Objects come from a cache that every checkout fills, so a source named by its full path may be another's.
            for (const QByteArray &text : bytes.split('\0'))
                QVERIFY2(!(text.startsWith('/') && text.endsWith(".cpp")), qPrintable(path + " names " + text));
        }
    }

    // The shell loads some of its code only when it first needs it, so no start would miss those libraries: the tree
    // carries them beside the shell, and its manifest lists them as the maker's.
    void theTreeCarriesTheLibrariesLoadedOnDemand()
    {
        QDirIterator manifests(prefix(), {"manifest.sha256"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(manifests.hasNext());
        const QString manifest = manifests.next();
        const QList<QByteArray> lines = test::readFile(manifest).split('\n');
        for (const char *library :
             {"libzdrovfailurepages.so", "libzdrovbackupguide.so", "libzdrovguide.so", "libzdrovupdateimages.so",
              "libzdrovxml.so", "libzdrovservices.so", "libzardoexamservices.so"}) {
            QVERIFY2(QFileInfo(QFileInfo(manifest).dir().filePath(library)).isFile(), library);
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QByteArray &line) { return line.endsWith(QByteArray("  ") + library); }),
                     library);
        }
    }

    // The runtime reports the version that installing wrote beside the manifest.
    void theVersionLiesBesideTheManifest()
    {
        QDirIterator manifests(prefix(), {"manifest.sha256"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(manifests.hasNext());
        const QString version = QFileInfo(manifests.next()).dir().filePath("version");
        QCOMPARE(test::readFile(version), zrt::info::version().toLatin1() + '\n');
    }

    // The prefix is not on PATH, and the desktop passes the file by its path.
    void theEntryStartsTheInstalledSuite()
    {
        const QString gio = QStandardPaths::findExecutable("gio");
        QVERIFY2(!gio.isEmpty(), "gio is missing: scripts/setup installs it");
        test::SuiteRun run;
        run.setLauncher(gio);
        test::writeFile(run.path("a b.docx"), "old");
        QCOMPARE(run.awaitExit(run.launch({"launch", entryPath(), run.path("a b.docx")})), 0);
        QVERIFY(run.awaitEditing("old"));
        QCOMPARE(run.tabs(), QStringList{"a b.docx"});
        for (const qint64 pid : run.processes())
            QVERIFY(QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).startsWith(prefix() + '/'));

        run.type("new ");
        QVERIFY(run.awaitEditing("new old"));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a b.docx")), "new old");
        QVERIFY(run.click("ZDrovCloseButton"));
        E2E_VERIFY(run.processes().isEmpty());
    }

private:
    QString prefix() const { return m_root.filePath("My Prefix"); }
    QString entryPath() const { return prefix() + "/share/applications/" + ApplicationId + ".desktop"; }

    const QTemporaryDir m_root;
    QStringList m_installed;
};

DROV_GUI_TEST_MAIN(TestInstallation)
#include "tst_installation.moc"
