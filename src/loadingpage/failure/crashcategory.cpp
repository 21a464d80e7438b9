/*
 * Turns the crash numbers of the writer and presentation applications into a message, a help
 * address and a statistics key. Presentation numbers are looked up in one table that holds all
 * three; the writer has a small map of help links and a single message. The public methods keep no
 * result and repeat the lookup on each call, so they follow any change of pageType or number. Help
 * links are stored as configuration keys, which zrt::zcmc turns into addresses.
 */
#include "crashcategory.h"

#include "diagnostics/stats/relateid.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>

namespace {

// Selects the sentence in presentationCategoryText(). Rows marked Unnamed have none and give an
// empty message, though they still have a help link and a statistics key.
enum Cause { Unnamed, InputMethod, Plugin, Program, Disk };

struct PresentationCategory
{
    // Compared for equality from the top, so the order of rows is free, but a repeated number
    // would hide the later row.
    int number;
    const char *key;
    Cause cause;
    // A configuration key whose url entry helpUrl() reads, not an address.
    const char *helpLink;
    // Null where the message names no product. Plugin and Program rows need a name, because their
    // sentences insert it without a check.
    const char *name;
};

// Number 2 from a presentation page gives the general input method sentence, the help entry
// SlydCrashTextInputHelpLink and the key link_inputmethod; number 3 has the same cause but also a
// name, so its sentence includes it.
constexpr PresentationCategory PresentationCategories[] = {
    {1, "link_hardwareacceleration", Unnamed, "SlydCrashHardAccHelpLink", nullptr},
    {2, "link_inputmethod", InputMethod, "SlydCrashTextInputHelpLink", nullptr},
    {3, "link_sogou", InputMethod, "SlydCrashSougouInputHelpLink", "Sogou Input"},
    {4, "link_thirdaddon", Unnamed, "SlydCrashClrExceptionHelpLink", nullptr},
    {5, "link_processoom", Unnamed, "SlydCrashProcessOOMHelpLink", nullptr},
    {6, "link_systemlimit", Unnamed, "SlydCrashSystemLimitHelpLink", nullptr},
    {7, "link_wetype", InputMethod, "SlydCrashTextInputHelpLink", "WeType"},
    {8, "link_sodapdf", Plugin, "SlydCrashClrExceptionHelpLink", "Soda PDF"},
    {9, "link_chatppt", Plugin, "SlydCrashClrExceptionHelpLink", "ChatPPT"},
    {10, "link_rainclassroom", Plugin, "SlydCrashClrExceptionHelpLink", "Rain Classroom"},
    {11, "link_islide", Plugin, "SlydCrashClrExceptionHelpLink", "iSlide"},
    {12, "link_cloudviewteach", Plugin, "SlydCrashClrExceptionHelpLink", "CloudView Teach"},
    {13, "link_eduaddin", Plugin, "SlydCrashClrExceptionHelpLink", "Education PPT Add-in"},
    {14, "link_onekeytools", Plugin, "SlydCrashClrExceptionHelpLink", "OneKeyTools"},
    {15, "link_wiseoffice", Plugin, "SlydCrashClrExceptionHelpLink", "WiseOffice"},
    {16, "link_pocketanimation", Plugin, "SlydCrashClrExceptionHelpLink", "Pocket Animation"},
    {17, "link_fastpdf", Plugin, "SlydCrashClrExceptionHelpLink", "FastPDF"},
    {18, "link_mcafeeardo", Plugin, "SlydCrashClrExceptionHelpLink", "McAfee Ardo Plugin"},
    {19, "link_maxhub", Plugin, "SlydCrashClrExceptionHelpLink", "MAXHUB"},
    {20, "link_xgkernel", Program, "SlydCrashClrExceptionHelpLink", "HuaTu DLP"},
    {21, "link_lvuaagent", Program, "SlydCrashClrExceptionHelpLink", "LVUAAgent"},
    {22, "link_ruijiercc", Program, "SlydCrashClrExceptionHelpLink", "Ruijie RCC"},
    {23, "link_ruijieestva", Program, "SlydCrashClrExceptionHelpLink", "Ruijie ESTVA"},
    {24, "link_zfhook", Program, "SlydCrashClrExceptionHelpLink", "ZfHook"},
    {25, "link_esafenet", Program, "SlydCrashClrExceptionHelpLink", "Cobra DocGuard"},
    {26, "link_mythware", Program, "SlydCrashClrExceptionHelpLink", "Mythware E-classroom"},
    {27, "link_qihoo360", Program, "SlydCrashClrExceptionHelpLink", "360 Security"},
    {28, "link_threatbook", Program, "SlydCrashClrExceptionHelpLink", "ThreatBook Agent"},
    {29, "link_asiainfosec", Program, "SlydCrashClrExceptionHelpLink", "OfficeScan"},
    {30, "link_mcafeesec", Program, "SlydCrashClrExceptionHelpLink", "McAfee Endpoint Security"},
    {31, "link_esetsec", Program, "SlydCrashClrExceptionHelpLink", "ESET Security"},
    {32, "link_huaweipcmgr", Program, "SlydCrashClrExceptionHelpLink", "Huawei PC Manager"},
    {33, "link_antengcore", Program, "SlydCrashClrExceptionHelpLink", "Anteng Core32"},
    {34, "link_badsector", Disk, "SlydCrashBadSectorHelpLink", nullptr},
};

// The result points into the static table and stays valid; null means that no presentation row
// applies.
const PresentationCategory *findPresentationCategory(const CrashCategory &category)
{
    for (const PresentationCategory &row : PresentationCategories) {
        // The page type has to be tested as well, because the numbers overlap: 3 is the system
        // limit for the writer but an input method in this table.
        if (category.pageType == ZDrovPluginWidget::pageSlyd && row.number == category.number)
            return &row;
    }
    return nullptr;
}

// Free functions have no translation context of their own. Translations are found under this exact
// name, so changing it would lose them.
QString tr(const char *text)
{
    return QCoreApplication::translate("ZDrovWindowCrashCenterWidget", text);
}

QString inputMethodText()
{
    return tr("The current input method affects file operations. Please switch to another input method or update to "
              "the latest version, then restart Ardo.");
}

QString presentationCategoryText(const PresentationCategory &row)
{
    switch (row.cause) {
    case InputMethod:
        if (!row.name)
            return inputMethodText();
        return tr("The current input method \"%1\" affects file operations. Please switch to another input method or "
                  "update to the latest version, then restart Ardo.")
            .arg(tr(row.name));
    case Plugin:
        return tr("The current plugin \"%1\" affects file operations. Please disable it and restart Ardo.")
            .arg(tr(row.name));
    case Program:
        return tr("The current \"%1\" affects file operations. Please close it and restart Ardo.").arg(tr(row.name));
    case Disk:
        return tr("The program exited unexpectedly (Error Code C0000006). This is usually related to disk reading "
                  "issues on your computer. Click \"How to Fix\" to check the disk.");
    // With no default label, a compiler can warn when a Cause is added without a case here.
    case Unnamed:
        break;
    }
    return {};
}

} // namespace

bool CrashCategory::isWriter(int category) const
{
    return pageType == ZDrovPluginWidget::pageArdo && number == category;
}

bool CrashCategory::isResolvable() const
{
    // None and Other point to no particular cause. Passing this test does not promise an address:
    // a writer number such as 99 passes, yet helpUrl() returns an empty string for it.
    return number != None && number != Other
           && (pageType == ZDrovPluginWidget::pageArdo || pageType == ZDrovPluginWidget::pageSlyd);
}

QString CrashCategory::message() const
{
    // A row that is found settles the matter even when its text is empty; the writer's case below
    // is reached only without one.
    if (const PresentationCategory *row = findPresentationCategory(*this))
        return presentationCategoryText(*row);
    return isWriter(WriterInputMethod) ? inputMethodText() : QString();
}

QString CrashCategory::helpUrl() const
{
    static const QMap<int, QString> writerLinks{
        {WriterInputMethod, "ArdoCrashTextInputHelpLink"},   {WriterOutOfMemory, "ArdoCrashProcessOOMHelpLink"},
        {WriterSystemLimit, "ArdoCrashSystemLimitHelpLink"}, {WriterOpeningDocument, "ArdoCrashOpenDocsHelpLink"},
        {WriterPlugin, "ArdoCrashPluginHelpLink"},
    };
    QString link;
    if (const PresentationCategory *row = findPresentationCategory(*this))
        link = QLatin1String(row->helpLink);
    else if (pageType == ZDrovPluginWidget::pageArdo)
        link = writerLinks.value(number);
    // QMap::value() gives an empty string for an unlisted writer number, which ends here without a
    // configuration lookup.
    return link.isEmpty() ? QString() : zrt::zcmc::value(link, "url");
}

QString CrashCategory::resolveLinkKey() const
{
    if (pageType != ZDrovPluginWidget::pageSlyd || number == None)
        return {};
    const PresentationCategory *row = findPresentationCategory(*this);
    // A number in the table gives its own key, 512 gives link_other, and a number without a row,
    // such as 40, gives link_unknown.
    return QLatin1String(row ? row->key : number == Other ? "link_other" : "link_unknown");
}

bool hasOpenDocRelateId(const QString &appName)
{
    // Lower case makes Ardo and ardo look for the same mark.
    return !readOpenDocRelateId(appName.toLower()).isEmpty();
}
