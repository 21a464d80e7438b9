#include "exceptionkinds.h"

#include "crashclassification.h"
#include "exceptionactions.h"
#include "loadingpage/failure/failureactions.h"
#include "zrt/zcmc.h"

#include <QObject>

using namespace ExceptionKey;

namespace {

constexpr char ServiceTitle[] = "Ardo Sevrine Service Exception";
constexpr char ComponentPlaceholder[] = "{component_name}";

QString tr(const char *text)
{
    return QObject::tr(text);
}

bool flag(const QVariantMap &properties, const char *key, bool defaultValue = false)
{
    return properties.value(key, defaultValue).toBool();
}

ZExceptionPredicate when(const char *key)
{
    return [key](const QVariantMap &properties) { return flag(properties, key); };
}

bool isDocumentMode(const QVariantMap &properties)
{
    return !isSevrineMode(properties);
}

ZExceptionPredicate forDocumentsWhen(const char *key, bool defaultValue = false)
{
    return [=](const QVariantMap &properties) {
        return isDocumentMode(properties) && flag(properties, key, defaultValue);
    };
}

ZExceptionPredicate forDocumentsUnless(const char *key)
{
    return [key](const QVariantMap &properties) { return isDocumentMode(properties) && !flag(properties, key); };
}

ZExceptionConfig makeConfig(ZExceptionKind kind, ZExceptionPresentation presentation, const QString &title,
                            const QString &text)
{
    ZExceptionConfig config;
    config.kind = kind;
    config.presentation = presentation;
    config.iconPath = "placeholder_errorpage";
    config.title = title;
    config.text = text;
    return config;
}

template <typename Item>
Item &add(QList<Item> &items, const QString &text, const ZExceptionPredicate &visible = {})
{
    items.append(Item());
    items.last().text = text;
    items.last().visible = visible;
    return items.last();
}

QString crashCategoryText(const QVariantMap &properties)
{
    const int type = properties.value(ResolveType).toInt();
    const QString component = properties.value(ComponentName).toString();
    const auto naming = [name = properties.value(ResolveName).toString()](const char *text, const char *fallback) {
        return tr(text).arg(name.isEmpty() ? tr(fallback) : name);
    };

    switch (crashResolveCategory(type, component)) {
    case CrashResolveCategory::TextInput:
        return tr("The current input method has a compatibility issue. It is recommended to switch input methods and "
                  "restart Ardo, or view detailed repair instructions.");
    case CrashResolveCategory::NamedInput:
        return naming("The current input method \"%1\" has a compatibility issue. It is recommended to switch input "
                      "methods and restart Ardo, or view detailed repair instructions.",
                      "unknown input method");
    case CrashResolveCategory::Plugin:
        if (isAddInRuntimeCrash(type, component))
            break;
        return naming("The current plugin \"%1\" has a compatibility issue. It is recommended to disable it and "
                      "restart Ardo, or view detailed repair instructions.",
                      "unknown plugin");
    case CrashResolveCategory::SecuritySoftware:
        return naming("The current \"%1\" has a compatibility issue. It is recommended to close it and restart Ardo.",
                      "unknown software");
    case CrashResolveCategory::BadSector:
        return tr("The program exited unexpectedly (Error Code C0000006). This is usually related to disk reading "
                  "issues on your computer, or view detailed repair instructions.");
    case CrashResolveCategory::Other:
        return tr("Document editing was unexpectedly interrupted. You can try to reload to restore your work");
    case CrashResolveCategory::HardwareAcceleration:
    case CrashResolveCategory::OutOfMemory:
    case CrashResolveCategory::SystemLimit:
        break;
    }
    return tr("Document editing was unexpectedly interrupted. You can try to reload to restore your work, or view "
              "detailed repair instructions.");
}

QString crashText(const QVariantMap &properties)
{
    if (flag(properties, IsBadSector))
        return tr("This interruption was caused by a damaged disk sector. It is recommended to reinstall Ardo to "
                  "another disk to fix this issue.");
    if (isSevrineMode(properties))
        return ServiceUnavailableText;
    if (flag(properties, IsSupportX64))
        return tr("Insufficient system memory caused a file exception. You can try to reload for a quick recovery. It "
                  "is recommended to upgrade to a higher version to fix this issue.");
    if (flag(properties, IsOpenReinstall))
        return tr("The document was unexpectedly interrupted multiple times while opening. You can try to reload for a "
                  "quick recovery, or reinstall Ardo to fix this issue.");
    return crashCategoryText(properties);
}

bool canResolve(const QVariantMap &properties)
{
    return !properties.value(CrashHelpUrl).toString().isEmpty()
           && !(flag(properties, IsBadSector) && isSevrineMode(properties));
}

bool needsReinstall(const QVariantMap &properties)
{
    return flag(properties, IsBadSector) || flag(properties, IsOpenReinstall);
}

bool offersInstaller(const QVariantMap &properties)
{
    return isDocumentMode(properties) && (flag(properties, IsSupportX64) || needsReinstall(properties));
}

void openHelpUrl(const QVariantMap &properties)
{
    const QString url = properties.value(HelpUrl).toString();
    openExceptionUrl(url.isEmpty() ? zrt::zcmc::value("CrashRecoveryHelpLink", "url") : url);
}

} // namespace

bool isSevrineMode(const QVariantMap &properties)
{
    return flag(properties, IsSevrine);
}

ZExceptionConfig buildCrashConfig(const QVariantMap &properties, QWidget *)
{
    const bool service = isSevrineMode(properties);
    ZExceptionConfig config =
        makeConfig(ZExceptionKind::Crash, ZExceptionPresentation::Immersive,
                   service ? ServiceTitle : "{component_name}Application Interrupted", crashText(properties));
    add(config.buttons, tr("Reload"), std::not_fn(when(IsBadSector))).primary = service;
    add(config.buttons, tr("Resolve"), canResolve);
    add(config.buttons, needsReinstall(properties) ? tr("Reinstall Ardo") : tr("Upgrade Version"), offersInstaller)
        .primary = true;

    add(config.solutions, tr("Please enable auto-backup to recover recent backup files in case of unexpected errors."),
        forDocumentsUnless(AutoBackupEnabled))
        .hasButton = true;

    add(config.links, tr("View Backups"), forDocumentsUnless(IsNoLand));
    add(config.links, tr("Diagnose & Fix"), isDocumentMode);
    const QString mail = properties.value(FeedbackMail).toString();
    const QString feedback = mail.isEmpty() ? tr("Report Issue") : tr("Problem Feedback Email: %1").arg(mail);
    add(config.links, feedback, forDocumentsWhen(ShowFeedback, true)).plainText = !mail.isEmpty();
    return config;
}

ZExceptionConfig buildNotFoundConfig(const QVariantMap &, QWidget *)
{
    ZExceptionConfig config = makeConfig(
        ZExceptionKind::NotFound, ZExceptionPresentation::Immersive, ComponentPlaceholder + tr("File not found"),
        tr("The file \"{file_name}\" may have been moved or deleted, or you don't have permission to access it."));
    add(config.buttons, tr("Try Recover File"), when(HasRecovery)).action = startDataRecovery;

    auto &openFolder = add(config.buttons, tr("Open File Path"), [](const QVariantMap &properties) {
        return !properties.value(FilePath).toString().isEmpty();
    });
    openFolder.primary = true;
    openFolder.actionWithProps = [](const QVariantMap &properties) {
        exploreToFileFolder(properties.value(FilePath).toString());
    };

    add(config.links, tr("View Backups")).action = [] { openBackupCenterAtEntry("drov_notfoundpage"); };
    return config;
}

ZExceptionConfig buildLaunchFailConfig(const QVariantMap &properties, QWidget *)
{
    ZExceptionConfig config = makeConfig(
        ZExceptionKind::LaunchFail, ZExceptionPresentation::Immersive,
        isSevrineMode(properties) ? ServiceTitle : "{component_name}Document Temporarily Unavailable", "{description}");
    add(config.buttons, tr("More Solutions"), forDocumentsWhen(ShowSolutionLink));
    add(config.buttons, tr("Reinstall Ardo"), forDocumentsWhen(ShowReinstall)).primary = true;
    add(config.buttons, tr("Reload"), isSevrineMode).primary = true;

    auto &online =
        add(config.solutions, tr("Edit online via Ardo Docs for urgent tasks"), forDocumentsWhen(ShowOnlineDocs, true));
    online.buttonText = tr("Open Ardo Docs");
    online.hasButton = true;
    online.keepRow = true;

    add(config.links, tr("Diagnose & Fix"), isDocumentMode);
    add(config.links, tr("Report Issue"), isDocumentMode);
    return config;
}

ZExceptionConfig buildCannotCloseConfig(const QVariantMap &properties, QWidget *)
{
    const QString text = flag(properties, IsRepeated)
                             ? tr("The window has failed to close multiple times due to unresponsiveness. You can view "
                                  "more solutions or force close it directly.")
                             : tr("Ardo cannot be closed normally. Please ensure your document is saved before "
                                  "selecting \"Force Close\".");
    ZExceptionConfig config =
        makeConfig(ZExceptionKind::CannotClose, ZExceptionPresentation::Dialog, tr("Ardo Cannot Close"), text);

    auto &forceClose = add(config.buttons, tr("Force Close"));
    forceClose.primary = true;
    forceClose.spyName = "forceCloseDlg_forceCloseBtn";
    auto &solutions = add(config.buttons, tr("More Solutions"), when(IsRepeated));
    solutions.closeDialog = false;
    solutions.spyName = "forceCloseDlg_moreSolutionsBtn";

    add(config.links, tr("Issue persists?"), when(IsRepeated)).plainText = true;
    add(config.links, tr("Report Issue"), when(IsRepeated)).spyName = "forceCloseDlg_feedbackBtn";
    return config;
}

ZExceptionConfig buildCorruptedConfig(const QVariantMap &, QWidget *)
{
    ZExceptionConfig config =
        makeConfig(ZExceptionKind::Corrupted, ZExceptionPresentation::Dialog,
                   ComponentPlaceholder + tr("File is corrupted"), tr("The file format is abnormal or damaged."));
    add(config.buttons, tr("OK")).primary = true;
    return config;
}

ZExceptionConfig buildCannotStartConfig(const QVariantMap &, QWidget *)
{
    ZExceptionConfig config =
        makeConfig(ZExceptionKind::CannotStart, ZExceptionPresentation::Dialog, tr("Application Cannot Start"),
                   tr("An exception caused the application to exit unexpectedly. It is recommended to reinstall Ardo "
                      "to fix this issue."));
    add(config.buttons, tr("More Solutions")).actionWithProps = openHelpUrl;
    add(config.buttons, tr("Reinstall Ardo")).primary = true;
    add(config.links, tr("Diagnose & Fix"));
    add(config.links, tr("Report Issue"));
    return config;
}
