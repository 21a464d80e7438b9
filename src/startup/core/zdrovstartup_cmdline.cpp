/*
 * Turns the arguments of a launch into the fields of ZDrovStartupPrivate that the later steps of
 * the start read. One parser walks the list once: a switch changes a field or a parser flag at
 * once, and a plain argument is read in the light of what has been set before it. Files and
 * several kinds of link end up in fileList, each tagged with a mode letter, while web startup and
 * IPC links go to fields of their own. After the last argument, the list decides whether this
 * start counts as one that opens files.
 */
#include "zdrovstartup_p.h"

#include "backup/zdrovbackupmanager.h"
#include "os/paths.h"
#include "startup/core/channelformat.h"
#include "startup/core/filecommand.h"
#include "startup/core/zdrovhoststartupinfo.h"
#include "zrt/product.h"

namespace {

using State = ZDrovStartupPrivate;
using AppType = ZDrovStartup::IndependentAppType;
using OpenMode = ZDrovStartup::OpenMode;

// A switch without a value. It has to match by its whole name, so "p" does not catch longer names
// that begin with it.
struct FlagSwitch
{
    const char *name;
    // Must not be null: takeStoredSwitch writes through it without a check, unlike the flag of a
    // TextSwitch.
    bool State::*flag;
    Qt::CaseSensitivity matching = Qt::CaseInsensitive;
};

// A row marked case sensitive takes "showMinimized" but not "showminimized"; the others take any
// mix of cases.
const FlagSwitch FlagSwitches[] = {
    {"p", &State::printMode},
    {"nosurface", &State::noSurface},
    {"quickstart", &State::drovQuickstart},
    {"ardojsclient", &State::ardoJsClient},
    {"store-palette-name", &State::storePaletteName},
    {"hidewindow", &State::silenceMode, Qt::CaseSensitive},
    {"showMinimized", &State::showMinimized, Qt::CaseSensitive},
    {"enforceTop", &State::enforceTop, Qt::CaseSensitive},
};

enum class ValueForm {
    /// Without any "name=" that it holds.
    LowerCase,
    KeptCase,
    /// Exactly what follows the prefix.
    Verbatim,
};

// A switch that carries a value, known by how it begins. The first row that fits wins, so a prefix
// that is the start of another one would have to stand after it.
struct TextSwitch
{
    // A prefix without a closing "=", such as "filepath", also accepts the bare switch.
    const char *prefix;
    QString State::*text;
    ValueForm form = ValueForm::LowerCase;
    // Optional. It is set even for an empty value: "msgcenter=" leaves the page empty, yet still
    // asks for the message centre.
    bool State::*flag = nullptr;
};

// Paths, the names of sockets and the dock message's JSON keep their case.
const TextSwitch TextSwitches[] = {
    {"chart2ole=", &State::chartOlePipeName, ValueForm::Verbatim},
    {"cvtofd=", &State::cvtOfdPipeName, ValueForm::KeptCase},
    {"slydoutline=", &State::slydOutlinePipeName, ValueForm::KeptCase},
    {"doc2ppt=", &State::doc2PptPipeName, ValueForm::KeptCase},
    {"outlinepath", &State::aiOutlinePath, ValueForm::KeptCase},
    {"filepath", &State::aiThemePath, ValueForm::KeptCase},
    {"intentioncode", &State::aiIntentionType, ValueForm::KeptCase},
    {"smartdispatch_final=", &State::smartDispatchFinal, ValueForm::Verbatim},
    {"smartdispatch_real_format=", &State::smartDispatchRealFormat, ValueForm::Verbatim},
    {"smartdispatch_target_wt=", &State::smartDispatchTargetWt, ValueForm::Verbatim},
    // A shortcut's page: its type's name and the page's own switches.
    {"openapppage=", &State::appPageToOpen, ValueForm::Verbatim},
    {"extcmd=", &State::extCmd},
    {"softbusaction=", &State::softbusAction},
    {"drovdockmsg=", &State::drovDockMsg, ValueForm::Verbatim},
    {"accountsecurity", &State::accountSecurity},
    {"fskin=", &State::forcedSkinName},
    {"msgcenter=", &State::msgCenterPage, ValueForm::LowerCase, &State::openMsgCenter},
    {"skincenter=", &State::skinCenterPage, ValueForm::LowerCase, &State::openSkinCenter},
};

/// Nothing when the switch does not begin with the prefix.
std::optional<QString> switchValue(const QString &name, const QString &prefix, ValueForm form = ValueForm::LowerCase)
{
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    // Cuts by length alone, so a value that happens to contain the prefix again stays whole.
    if (form == ValueForm::Verbatim)
        return name.mid(prefix.size());
    // For "filepath=/Tmp/A" the text removed is "filepath=", which leaves "/Tmp/A". A bare
    // "accountsecurity" holds no "accountsecurity=", so its value is the word itself and not an
    // empty string. The copy is needed because remove() edits the string in place.
    const QString value = QString(name).remove(prefix.endsWith(u'=') ? prefix : prefix + u'=', Qt::CaseInsensitive);
    return form == ValueForm::LowerCase ? value.toLower() : value;
}

// None stands for "not a suite link" and sends the caller on to the next kind of argument. The
// schemes are compared with case.
AppType suiteLinkType(const QString &argument)
{
    static const std::pair<const char *, AppType> schemes[] = {{"zalardo://", AppType::Writer},
                                                               {"zalcalq://", AppType::Spreadsheet},
                                                               {"zalslyd://", AppType::Presentation},
                                                               {"zalpdf://", AppType::Pdf}};
    for (const auto &[scheme, type] : schemes) {
        if (argument.startsWith(scheme))
            return type;
    }
    return AppType::None;
}

QString withoutCustomProtocol(const QString &argument)
{
    for (const char *target : {"dockerArdo/", "dockerCalq/", "dockerSlyd/"}) {
        const QString prefix = QStringLiteral("zalcustomprotocol://") + target;
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return argument;
}

/// Goes through the arguments in order: a switch bears only on the plain arguments after it.
class CommandLineParser
{
public:
    explicit CommandLineParser(State &state)
        : m_state(state)
    {
    }

    void take(const QString &argument);

private:
    void takeSwitch(const QString &name);
    bool takeModeSwitch(const QString &lowerName);
    bool takeStoredSwitch(const QString &name);
    void takeOtherSwitch(const QString &name);
    void takePlain(const QString &argument);
    void takeLinkOrFile(const QString &argument);
    void addFile(FileCommand::Mode mode, const QString &argument);
    void add(FileCommand::Mode mode, const QString &operand) { m_state.fileList << withModeLetter(mode, operand); }

    // Held by reference, so the state has to outlive the parser.
    State &m_state;
    // Stays set once "h" has been seen, and so bears on every later argument that takeLinkOrFile
    // does not recognise as a link.
    bool m_checkSharePoint = false;
    bool m_skipNext = false;
};

void CommandLineParser::take(const QString &argument)
{
    // The exchange stands first so that the flag is cleared whatever the argument is. A skipped
    // argument is dropped even when it looks like a switch.
    if (std::exchange(m_skipNext, false) || argument.isEmpty() || argument == "/" || argument == "-")
        return;

    // These words carry no switch character, so without this test they would be taken as files to
    // open. The last character gives the count: 2 for "recover2".
    if (argument == "recover1" || argument == "recover2") {
        if (ZDrovBackupManager *backups = State::backupManager())
            backups->setRecoverCount(argument.back().digitValue());
    } else if (argument.startsWith("/switch=")) {
        // Taken ahead of the general switches, since their tables have no such name and the value
        // would be lost. The value keeps its case.
        m_state.switchToLogin = QString(argument).remove("/switch=");
    } else if (os::isSwitch(argument)) {
        // Drops one character only, so "--skiaprogramcache" arrives as "-skiaprogramcache", the
        // form that takeOtherSwitch looks for.
        takeSwitch(argument.mid(1));
    } else {
        takePlain(argument);
    }
}

void CommandLineParser::takeSwitch(const QString &name)
{
    // The first step that knows the name ends the search. A name that none of them knows is
    // ignored without a message.
    if (!takeModeSwitch(name.toLower()) && !takeStoredSwitch(name))
        takeOtherSwitch(name);
}

// The tables are searched with the lower-cased name, so a key with a capital letter would never be
// found.
bool CommandLineParser::takeModeSwitch(const QString &lowerName)
{
    static const QHash<QString, int> appModes{{"automation", ZDrovStartup::AutomationMode},
                                              {"embedding", ZDrovStartup::EmbeddingMode},
                                              {"pgo_profile", ZDrovStartup::ProfilingMode},
                                              {"preview", ZDrovStartup::PreviewMode}};
    static const QHash<QString, State::InstanceRequest> requests{{"automation", State::NewInstance},
                                                                 {"n", State::NewInstance},
                                                                 {"w", State::NewWindow},
                                                                 {"t", State::FromTemplate},
                                                                 {"pofn", State::LaunchedAsNew}};
    static const QHash<QString, State::PipeSwitch> pipes{{"pipename", State::ChartPipe},
                                                         {"wepipename", State::WebShapePipe}};
    static const QHash<QString, OpenMode> openModes{{"ardo", OpenMode::Writer},
                                                    {"calq", OpenMode::Spreadsheet},
                                                    {"slyd", OpenMode::Presentation},
                                                    {zrt::componentTypeName(zrt::ComponentPdf), OpenMode::Pdf},
                                                    {"ofd", OpenMode::Ofd}};

    // A name missing from the table gives 0 and leaves the bits as they are. Modes add up, whereas
    // for the next three fields the last switch wins. "automation" stands in two tables: it adds
    // its mode and also asks for a new instance.
    m_state.appMode |= appModes.value(lowerName);
    m_state.instanceRequest = requests.value(lowerName, m_state.instanceRequest);
    m_state.pendingPipeSwitch = pipes.value(lowerName, m_state.pendingPipeSwitch);
    m_state.openMode = openModes.value(lowerName, m_state.openMode);
    // Applies whatever application was set before, unlike a suite link, which fills in the type
    // only while there is none.
    if (lowerName == "ofd" && m_state.independentMode)
        m_state._setIndependAppType(AppType::Ofd);

    return appModes.contains(lowerName) || requests.contains(lowerName) || pipes.contains(lowerName)
           || openModes.contains(lowerName);
}

bool CommandLineParser::takeStoredSwitch(const QString &name)
{
    for (const FlagSwitch &row : FlagSwitches) {
        if (name.compare(row.name, row.matching) == 0) {
            m_state.*row.flag = true;
            return true;
        }
    }
    for (const TextSwitch &row : TextSwitches) {
        if (const auto value = switchValue(name, row.prefix, row.form)) {
            m_state.*row.text = *value;
            if (row.flag)
                m_state.*row.flag = true;
            return true;
        }
    }
    return false;
}

void CommandLineParser::takeOtherSwitch(const QString &name)
{
    const QString lowerName = name.toLower();
    if (lowerName == "h") {
        m_checkSharePoint = true;
    } else if (lowerName == "nostartpage") {
        m_state.enableStartPage = false;
    } else if (lowerName == "-skiaprogramcache") {
        // The next argument is this switch's value and would otherwise be opened as a file.
        m_skipNext = true;
    } else if (lowerName.startsWith("jsautomation")) {
        m_state.jsAutomation = true;
    } else if (name.startsWith(Channel::TargetPosition)) {
        m_state.targetPosition = name.mid(Channel::TargetPosition.size());
        if (m_state.targetPosition.compare("option_page", Qt::CaseInsensitive) == 0)
            m_state.enableStartPage = false;
    } else if (const auto source = switchValue(name, "from=")) {
        // One switch serves both centres, because it may come before or after the one that picks
        // the page.
        m_state.msgCenterSource = m_state.skinCenterSource = *source;
    } else if (const auto pid = switchValue(name, "cpid=")) {
        if (ZDrovBackupManager *backups = State::backupManager())
            backups->setRecoverPid(*pid);
    } else if (const auto type = switchValue(name, "prestart-type=")) {
        // toInt() gives 0 for text that is not a number. enterPrestart() runs right here, while
        // later arguments are still unread.
        m_state.prestartType = ZDrovStartup::PrestartType(type->toInt());
        if (m_state.prestartType != ZDrovStartup::NotPrestarted)
            m_state.enterPrestart();
    } else if (const auto templatePath = switchValue(name, "newfile_not_createins", ValueForm::KeptCase)) {
        // The value is a template's path, which keeps its case as every path does.
        if (!templatePath->isEmpty() || m_state.independentMode)
            add(FileCommand::NewDocument, *templatePath);
    } else if (const auto storeTemplate = switchValue(name, "openplexatemp=")) {
        add(FileCommand::StoreTemplate, *storeTemplate);
    }
}

void CommandLineParser::takePlain(const QString &argument)
{
    // Claims exactly one plain argument, since the exchange clears the request. It is tested first
    // so that a pipe's name is not mistaken for a file.
    if (const State::PipeSwitch pipe = std::exchange(m_state.pendingPipeSwitch, State::NoPipe)) {
        (pipe == State::ChartPipe ? m_state.chartPipeName : m_state.webShapePipeName) = argument;
    } else if (!m_state.extCmd.isEmpty()) {
        // With "extcmd=foo", the argument "a|b" adds two entries, for "foo&a" and "foo&b".
        for (const QString &file : argument.split(u'|'))
            add(FileCommand::Extended, m_state.extCmd + u'&' + file);
    } else if (m_state.instanceRequest == State::FromTemplate) {
        addFile(FileCommand::NewFromTemplate, argument);
    } else if (m_state.printMode) {
        addFile(FileCommand::Print, argument);
    } else {
        takeLinkOrFile(argument);
    }
}

void CommandLineParser::takeLinkOrFile(const QString &argument)
{
    if (FileCommand::isOfficeProtocolLink(argument)) {
        add(FileCommand::OfficeProtocolLink, argument);
    } else if (const AppType type = suiteLinkType(argument); type != AppType::None) {
        if (argument.contains("newinstance=true", Qt::CaseInsensitive))
            m_state.instanceRequest = State::NewInstanceLink;
        // The first suite link settles the application; later ones do not change it.
        if (m_state.independentMode && m_state.independentAppType == AppType::None)
            m_state._setIndependAppType(type);
        add(FileCommand::SuiteLink, argument);
    } else if (argument.startsWith("plugin://")) {
        add(FileCommand::PluginLink, argument);
    } else if (argument.startsWith(Channel::WebStartup)) {
        // Kept out of fileList, so a launch with nothing but this link does not count as opening
        // files.
        m_state.webStartupLink = argument;
    } else if (argument.startsWith(Channel::StartupIpc)) {
        m_state.startupIpcArg = argument;
    } else if (m_checkSharePoint) {
        add(FileCommand::OpenWithSharePointCheck, argument);
    } else {
        addFile(FileCommand::Open, argument);
    }
}

void CommandLineParser::addFile(FileCommand::Mode mode, const QString &argument)
{
    // The prefix has to go before the lookup, which is to see a bare path. When the lookup finds
    // nothing, the path is still added as given, so the entry is not lost.
    const QString path = withoutCustomProtocol(argument);
    const QString file = FileCommand::resolveFile(path);
    add(mode, file.isEmpty() ? path : file);
}

} // namespace

void ZDrovStartupPrivate::_doParseCmdLine(const QStringList &arguments)
{
    // Fields not reset here, fileList among them, keep what they held, and the parser adds to
    // them.
    instanceRequest = NoRequest;
    pendingPipeSwitch = NoPipe;
    openMode = OpenMode::None;
    appMode = 0;
    // Filled from the host before parsing, so its print mode works as if "p" came before the first
    // argument.
    printMode = hostLaunchInfo && hostLaunchInfo->printMode;
    drovQuickstart = hostLaunchInfo && hostLaunchInfo->quickStart;

    CommandLineParser parser(*this);
    // The first argument is the program's own name.
    for (const QString &argument : arguments.mid(1))
        parser.take(argument);
    updateNeedOpenFile();
}

// Has to run again whenever fileList is replaced, as handOver does with the entries that were not
// taken.
void ZDrovStartupPrivate::updateNeedOpenFile()
{
    const bool servesNoApplication = independentMode && independentAppType == IndependentAppType::None;
    // all_of() is true for an empty list, so a start without entries gets false. Of two entries,
    // one missing and one not, the result is true.
    needOpenFile =
        !servesNoApplication && !std::all_of(fileList.cbegin(), fileList.cend(), FileCommand::namesMissingFile);
}
