/*
 * Checks how the words of a launch become requests. Argument lists go through parse() into a
 * ZDrovStartupPrivate, whose fileList holds entries made of a letter that says what to do and then
 * the path or address; sortEntries() splits such entries into groups. Launcher records, office
 * links, channel batches and encoded values are read by functions of their own. The cases pass no
 * parsed state on, but they share the current directory, which initTestCase() moves to a temporary
 * folder holding one document and some links, so what a relative name means depends on it.
 */
#include "startup/core/channelformat.h"
#include "startup/core/officeprotocollink.h"
#include "startup/core/zdrovfilecmdrunner.h"
#include "startup/core/zdrovhoststartupinfo.h"
#include "support/files.h"
#include "support/testmain.h"

namespace {

using State = ZDrovStartupPrivate;

// The parser is called directly on a state without an owner. "program" stands in for argument
// zero, and independentMode has to be set first because it changes what the parser makes of the
// same arguments.
std::unique_ptr<State> parse(const QStringList &arguments, bool independent = false)
{
    auto state = std::make_unique<State>(nullptr);
    state->independentMode = independent;
    state->_doParseCmdLine(QStringList{"program"} + arguments);
    return state;
}

// The name ends in the id of this process, since parse() runs here and takes the lock on behalf of
// the test itself.
QString prestartLockName()
{
    return "PRESTART_INSTANCE_" + QString::number(QCoreApplication::applicationPid());
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds the chain linkToLink, link, A.docx, and a link that points to itself. The directory
    // changes first because the links are made, and later looked up, by relative names. The
    // expected path is the canonical one, as the temporary folder may itself be reached through a
    // link.
    void initTestCase()
    {
        QDir::setCurrent(m_folder.path());
        test::writeFile(m_folder.filePath("A.docx"), "x");
        QVERIFY(QFile::link("A.docx", "link") && QFile::link("link", "linkToLink") && QFile::link("loop", "loop"));
        m_file = QFileInfo("A.docx").canonicalFilePath();
    }

    void fileCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("needOpenFile");
        const auto row = [](const char *name, const QStringList &arguments, const QStringList &entries, bool open) {
            QTest::newRow(name) << arguments << entries << open;
        };
        row("nothing", {"", "/", "/unknown"}, {}, false);
        row("relative", {"A.docx"}, {"o" + m_file}, true);
        row("absolute is no switch", {m_file}, {"o" + m_file}, true);
        row("links", {"linkToLink"}, {"o" + m_file}, true);
        // A link to itself leads to no file, so the entry keeps the name as typed and there is
        // nothing to open.
        row("link loop", {"loop"}, {"oloop"}, false);
        // The second name differs from the existing A.docx in case alone, and counts as missing.
        row("missing", {"/no/such.docx", "a.docx"}, {"o/no/such.docx", "oa.docx"}, false);
        row("address", {"https://h/a"}, {"ohttps://h/a"}, true);
        // The switch works on what follows it: A.docx stands before -P and stays an "o" entry, the
        // address after it becomes a "p" entry.
        row("print from there on", {"A.docx", "-P", "zalardo://x"}, {"o" + m_file, "pzalardo://x"}, true);
        row("template before print", {"/p", "/t", "A.docx"}, {"t" + m_file}, true);
        row("share point", {"/h", "A.docx", "plugin://x"}, {"hA.docx", "fplugin://x"}, true);
        row("protocols", {"ms-word:ofe|u|x", "zalpdf://y"}, {"mms-word:ofe|u|x", "zzalpdf://y"}, true);
        // Splitting at "|" keeps the empty middle part, so "a||b" makes three entries, the second
        // with nothing after "ex&".
        row("extended", {"/extcmd=X", "a||b"}, {"ex&a", "ex&", "ex&b"}, true);
        // The first address loses its prefix up to the file name, which then resolves like any
        // relative path; the second lacks that prefix and stays whole.
        row("custom protocol", {"zalcustomprotocol://dockerCalq/A.docx", "zalcustomprotocol://b"},
            {"o" + m_file, "ozalcustomprotocol://b"}, true);
        // The switch is matched in any case while its value is left alone. The same switch with an
        // empty value adds no entry.
        row("template path keeps its case", {"/NewFile_not_createins=/T/A.dotx", "/newfile_not_createins="},
            {"c/T/A.dotx"}, true);
        row("pipe name", {"/pipename", "/n", "A.docx"}, {}, false);
        // The "1" belongs to the switch before it; read as a file name it would add an entry "o1".
        row("skipped value", {"--skiaprogramcache", "1", "A.docx"}, {"o" + m_file}, true);
        row("no files", {"recover1", "zalwebstartupardo://x", "startup_ipc=n"}, {}, false);
    }

    void fileCommands()
    {
        QFETCH(QStringList, arguments);
        const auto state = parse(arguments);
        QTEST(state->fileList, "entries");
        QTEST(state->needOpenFile, "needOpenFile");
    }

    // Switches are recognised in any case and after "-" or "/", but values differ: the sources,
    // the message page and the account item come out in lower case, while pipe names, paths and
    // the login target keep theirs. "Afrom=b" becomes "ab", as the switch name is also taken out
    // of the value.
    void values()
    {
        const auto state = parse({"-AUTOMATION", "/Preview", "/HideWindow", "/showMinimized", "/slyd", "/from=Afrom=b",
                                  "/MsgCenter=Inbox", "/cvtofd=PipeA", "/Chart2Ole=PipeB", "/outlinepath=/Home/O",
                                  "/target_position=Option_Page", "/accountsecurityX", "/switch=Me"});
        QCOMPARE(state->appMode, ZDrovStartup::AutomationMode | ZDrovStartup::PreviewMode);
        QVERIFY(!state->silenceMode && state->showMinimized && state->openMsgCenter && !state->enableStartPage);
        QCOMPARE(state->openMode, ZDrovStartup::OpenMode::Presentation);
        QCOMPARE(
            QStringList({state->skinCenterSource, state->msgCenterPage, state->cvtOfdPipeName, state->chartOlePipeName,
                         state->aiOutlinePath, state->targetPosition, state->accountSecurity, state->switchToLogin}),
            QStringList({"ab", "inbox", "PipeA", "PipeB", "/Home/O", "Option_Page", "accountsecurityx", "Me"}));

        // A dock message names its panel and carries JSON, both of which are read with their case.
        const QString dockMessage = R"(dockContainer&dockPanelNotification&Link&{"receiverId":"X","bShowPanel":true})";
        QCOMPARE(parse({"/DrovDockMsg=" + dockMessage})->drovDockMsg, dockMessage);
    }

    void requestsForAFurtherInstance()
    {
        for (const char *argument : {"/n", "/w", "/pofn", "/pgo_profile", "zalcalq://x?NewInstance=TRUE"})
            QVERIFY2(parse({argument})->_mutiInstByCmdLine(), argument);
        QVERIFY(!parse({"/t", "A.docx"})->_mutiInstByCmdLine());
    }

    // In this mode a file alone opens nothing. With two application addresses, the first one
    // decides the name of the startup object.
    void independentModeOpensOnlyForAKnownApplication()
    {
        QVERIFY(!parse({"A.docx"}, true)->needOpenFile);
        const auto state = parse({"zalcalq://x", "zalardo://y"}, true);
        QVERIFY(state->needOpenFile);
        QCOMPARE(state->startupObjectName, "ardooffice_calq_starup_object");
    }

    // An unknown type such as "x" counts as in use at once. Type 2 keeps a named lock instead,
    // which a second handle cannot take, and the release must remove the name altogether, not just
    // unlock it.
    void prestartHoldsItsLockUntilTheFirstCommand()
    {
        QVERIFY(parse({"/prestart-type=x"})->prestartInUse);
        const auto state = parse({"/prestart-type=2"});
        QVERIFY(!state->prestartInUse && !os::NamedMutex(prestartLockName()).tryLock());
        state->releasePrestart(false);
        QVERIFY(!os::NamedMutex::exists(prestartLockName()));
    }

    // Reading the record changes it: both text fields are empty afterwards, so it cannot be read
    // twice with the same result. The save location entry is dropped, while "ogone" stays in the
    // list although no such file exists to be opened.
    void launcherRecord()
    {
        ZDrovHostStartupInfo record;
        record.fileList = QStringList{"odefaultsavelocation", "ogone"};
        record.academicLocateAfterOpen = "a%20b";
        record.operateAction = "sign";
        record.prestartType = "1";

        State state(nullptr);
        state.initFromDrovHostStartupInfo(&record);
        QCOMPARE(state.fileList, QStringList{"ogone"});
        QVERIFY(!state.needOpenFile && !state.prestartInUse);
        QCOMPARE(state.academicLocateAfterOpen, "a b");
        QCOMPARE(state.operateAction, "sign");
        QVERIFY(record.operateAction.isEmpty() && record.academicLocateAfterOpen.isEmpty());
    }

    void entriesAreSortedByRequest()
    {
        // The repeated entry counts once, and the empty one and the save location vanish. "ex&a&b"
        // is cut at its first "&" into "x" and "a&b"; the later "ey&c" adds its "c" but not its
        // "y". "hweb" is listed for opening without a file of that name, and sets the flag
        // instead.
        const auto groups = ZDrovFileCmdRunner::sortEntries({"oA.docx", "oA.docx", "", "pA.docx", "tloop", "ex&a&b",
                                                             "odefaultsavelocation", "ey&c", "mms-word:x", "hweb"});
        QCOMPARE(groups.open, QStringList({"A.docx", "web"}));
        QVERIFY(groups.checkSharePoint);
        QCOMPARE(groups.print, QStringList{"A.docx"});
        QCOMPARE(groups.extended, QStringList({"x", "a&b", "c"}));
        QCOMPARE(groups.links, QStringList{"ms-word:x"});
        QCOMPARE(groups.missing, QStringList{"loop"});
        // A launch in another folder found no A.docx there, so the one in this folder is not the file it meant.
        const QStringList handedOver{"oA.docx", "ex&a&b", "o" + QDir::current().absoluteFilePath("A.docx")};
        QCOMPARE(ZDrovFileCmdRunner::sortEntries(handedOver, true).missing, QStringList{"A.docx"});
    }

    void officeProtocolLinks()
    {
        using Link = OfficeProtocolLink;
        // The separators may be percent-encoded and the command may be in capitals. Whatever
        // follows the address is cut off, and a link without a command is for viewing.
        const std::pair<const char *, Link::Action> valid[] = {{"ms-word:OFE%7Cu%7Chttps://h/a", Link::Edit},
                                                               {"ms-word:ofv|u|https://h/a|s|x", Link::View},
                                                               {"ms-excel:nft|u|https://h/a", Link::NewFromTemplate},
                                                               {"ms-powerpoint:https://h/a", Link::View}};
        for (const auto &[text, action] : valid) {
            const auto link = Link::parse(text);
            QVERIFY2(link && link->action == action && link->address == "https://h/a", text);
        }
        // Refused are a link without an address, an empty one, an address of another scheme, and a
        // scheme in capitals.
        for (const char *text : {"ms-word:ofe|u", "ms-word:", "ms-word:ofe|u|javascript:x", "MS-WORD:https://h/a"})
            QVERIFY2(!Link::parse(text), text);
    }

    void markersTakeTheItemsThatFollowThem()
    {
        // A marker takes a fixed number of items, whatever they look like: ":newdrovwindow" is the
        // value of the marker before it and so does not ask for a window. The last marker has no
        // item left, so reading it fails and leaves the variable as it was. An empty item still
        // counts as present.
        const Channel::Batch batch({"oa", ":openmsgcenter", "index", "", "ob", ":smartdispatchfinal", ":newdrovwindow",
                                    ":showtofront", ":operateaction"});
        QCOMPARE(batch.rest, QStringList({"oa", "ob"}));
        QVERIFY(batch.has(Channel::ShowToFront) && !batch.has(Channel::NewWindow));
        QString value = "kept";
        QVERIFY(!batch.read(Channel::OperateAction, value) && value == "kept");
        QVERIFY(batch.read(Channel::SmartDispatchFinal, value) && value == ":newdrovwindow");
        QVERIFY(batch.read(Channel::OpenMsgCenter, value, 1) && value.isEmpty());
    }

    void encodedValues()
    {
        // The text after the prefix is the two UTF-8 bytes C3 A4. A prefix with nothing behind it
        // is returned as it came, and JSON is trimmed but not percent-decoded.
        QCOMPARE(decodeStartupValue("base64:w6Q="), QString::fromUtf8("ä"));
        QCOMPARE(decodeStartupValue("base64:"), "base64:");
        QCOMPARE(decodeStartupValue(" {\"a\":\"%20\"} "), "{\"a\":\"%20\"}");
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
};

DROV_TEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
