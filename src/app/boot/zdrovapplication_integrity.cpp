#include "app/zdrovapplication_p.h"

#include "app/boot/setasidenotice.h"
#include "app/boot/zdrovsplashscreen.h"
#include "dozovov/core/damagedfilenotice.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/damagedfile.h"
#include "os/opener.h"
#include "os/process.h"
#include "util/account/logincache.h"
#include "util/widgets/zdrovtoast.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QFontMetrics>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

constexpr char DamageEvent[] = "stability_configs_falsify";
constexpr int DamagedExitCode = -1;
constexpr int DetailsSize = 4096;
constexpr int EventFlushTimeoutMs = 2000;
constexpr int SiteDomainLevels = 2;
// Long enough to read a sentence with two paths in it.
constexpr int SetAsideNoticeMs = 12'000;
// The notice keeps to the window's bottom, clear of what a page shows first at its top, and its lines are wide enough
// for a path to stand on one of them where the window has room.
constexpr int NoticeDistanceFromBottom = 48;
constexpr int NoticeLeastTextWidth = 480;
constexpr int NoticeWindowMargin = 160;

QString configVersionType()
{
    const QString identifier =
        zrt::zcmc::support("ProductIdentifierCollect") ? zrt::zcmc::value("ProductIdentifier", "value") : QString();
    return identifier.isEmpty() ? QString::number(zrt::zcmc::intValue("InfoCollectVersionType", "value")) : identifier;
}

ZDcFields textMembers(const QByteArray &json)
{
    ZDcFields fields;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member.value().isString())
            fields.insert(member.key(), member.value().toString());
    }
    return fields;
}

// What becomes of a file once it is set aside, where the general words are not true: the files that are only
// copies of what is kept elsewhere are written anew, so nothing in them waits to be mended.
struct SetAsideWords
{
    const char *what;
    const char *text;
};

const SetAsideWords SpecialSetAsideWords[] = {
    {LoginCacheName,
     QT_TRANSLATE_NOOP("ZDrovApplication", "%1 could not be read. It is kept as %2 and is not needed: the cloud "
                                           "service writes a new one whenever you are signed in.")},
};

QString setAsideText(const QString &what, const QString &keptAs)
{
    for (const SetAsideWords &words : SpecialSetAsideWords) {
        if (what == QLatin1String(words.what))
            return ZDrovApplication::tr(words.text).arg(dozovov::capitalised(what), keptAs);
    }
    return dozovov::setAsideFileNotice(what, keptAs);
}

// The set-aside and unreadable files that the user is yet to be told of, in one toast, and those told of already. Files
// are set aside before the first window is up, and the cloud service tells of its own each time the shell connects.
// What is known of one file that cannot be read or written, and the line that names it: a file that can be neither
// is named once, for both.
struct FileTrouble
{
    QString what;
    QString unreadable;
    QString unwritable;
    QString line;
};

struct SetAsideNotices
{
    QStringList pending;
    QSet<QString> named;
    QHash<QString, FileTrouble> troubles;
    // Every path that a line names: the files that cannot be read or written, and the copies of those set aside.
    QSet<QString> paths;
    // The lines of the toast that shows: one that comes while they are still on screen names them again, as it takes
    // the place of that toast.
    QStringList showing;
    QPointer<ZDrovToast> toast;
    bool windowUp = false;
};

SetAsideNotices &setAsideNotices()
{
    static SetAsideNotices notices;
    return notices;
}

// Wide enough for the longest word, a path most often, to stand on a line of its own rather than break in its middle,
// as far as the window leaves room.
int noticeTextWidth(const QFont &font, const QStringList &lines, const QSet<QString> &paths, int windowWidth)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : lines) {
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts))
            widest = qMax(widest, metrics.horizontalAdvance(word));
    }
    // A path may hold spaces, and a hyphen, where the toolkit would break it.
    for (const QString &path : paths) {
        if (std::any_of(lines.begin(), lines.end(), [&path](const QString &line) { return line.contains(path); }))
            widest = qMax(widest, metrics.horizontalAdvance(path));
    }
    const int room = windowWidth - ZLiteStyle::scaled(NoticeWindowMargin);
    return qMax(qMin(widest + 1, room), qMin(ZLiteStyle::scaled(NoticeLeastTextWidth), room));
}

// A notice that names files is read to its end, so the user can also close it at once: it has a close button, which
// the manager's toasts lack. Files heard of while it shows join the lines that it shows.
void showSetAsideFiles()
{
    SetAsideNotices &notices = setAsideNotices();
    if (notices.pending.isEmpty())
        return;
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    if (!window)
        return;
    if (notices.toast)
        notices.toast->close();
    else
        notices.showing.clear();
    notices.showing << notices.pending;
    notices.pending.clear();

    // Each file's words stand apart from the next file's.
    auto *toast = new ZDrovToast(window, notices.showing.join(QStringLiteral("\n\n")), ZDrovToast::Error, Qt::Tool);
    toast->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    toast->setDefaultCloseBtnVisible(true);
    toast->setShowStayDuration(SetAsideNoticeMs - ZDrovToast::FadeMs);
    toast->setTextWidth(noticeTextWidth(toast->textFont(), notices.showing, notices.paths, window->width()));
    toast->setWindowEdge(Qt::AlignBottom);
    toast->setWindowOffset(QPoint(0, -ZLiteStyle::scaled(NoticeDistanceFromBottom)));
    notices.toast = toast;
    toast->show(nullptr, Qt::AlignCenter);
    toast->adjustAndMove();
}

void scheduleSetAsideToast()
{
    SetAsideNotices &notices = setAsideNotices();
    if (notices.windowUp && !notices.pending.isEmpty())
        QTimer::singleShot(0, qApp, &showSetAsideFiles);
}

void queueSetAsideNotice(const QString &what, const QString &keptAs)
{
    SetAsideNotices &notices = setAsideNotices();
    if (keptAs.isEmpty() || notices.named.contains(keptAs))
        return;
    notices.named.insert(keptAs);
    notices.paths.insert(keptAs);
    const bool first = notices.pending.isEmpty();
    notices.pending << setAsideText(what, keptAs);
    if (first)
        scheduleSetAsideToast();
}

// A file that cannot be read at all stays where it is; the user hears each time that it is found so.
QString unreadableLine(const FileTrouble &trouble, const QString &path)
{
    return dozovov::unreadableFileNotice(trouble.what, path, trouble.unreadable);
}

QString unusableLine(const FileTrouble &trouble, const QString &path)
{
    return dozovov::unusableFileNotice(trouble.what, path, trouble.unreadable, trouble.unwritable);
}

QString unwritableLine(const FileTrouble &trouble, const QString &path);

// Names the file in its present trouble, in place of the line that named it before, also in the notice that shows.
void nameTrouble(const QString &path)
{
    SetAsideNotices &notices = setAsideNotices();
    notices.paths.insert(path);
    FileTrouble &trouble = notices.troubles[path];
    const QString line = trouble.unreadable.isEmpty()   ? unwritableLine(trouble, path)
                         : trouble.unwritable.isEmpty() ? unreadableLine(trouble, path)
                                                        : unusableLine(trouble, path);
    const QString before = std::exchange(trouble.line, line);
    if (line == before)
        return;
    if (const int at = notices.pending.indexOf(before); !before.isEmpty() && at >= 0) {
        notices.pending[at] = line;
        return;
    }
    if (const int at = notices.showing.indexOf(before); !before.isEmpty() && notices.toast && at >= 0) {
        // The notice that shows is shown again with the line as it is now.
        notices.showing.removeAt(at);
        notices.pending.prepend(line);
        scheduleSetAsideToast();
        return;
    }
    // The shell and the cloud service may both find it so at once.
    if (notices.pending.contains(line) || (notices.toast && notices.showing.contains(line)))
        return;
    const bool first = notices.pending.isEmpty();
    notices.pending << line;
    if (first)
        scheduleSetAsideToast();
}

void queueUnreadableNotice(const QString &what, const QString &path, const QString &why)
{
    FileTrouble &trouble = setAsideNotices().troubles[path];
    trouble.what = what;
    trouble.unreadable = why;
    nameTrouble(path);
}

// What a file that cannot be written costs, where the general words are not true: the programs write some of these
// files themselves, and what the user changes in another is not kept even while the program runs.
const SetAsideWords SpecialUnwritableWords[] = {
    {"your switches file",
     QT_TRANSLATE_NOOP("ZDrovApplication", "%1 %2 cannot be written (%3). It is left as it is, and the cloud service's "
                                           "pages may not open until it can be written.")},
    {"the record of the documents that were open when the program ended",
     QT_TRANSLATE_NOOP("ZDrovApplication", "%1 %2 cannot be written (%3). Should the program end unexpectedly, the "
                                           "documents that are open now are not brought back, unless it can be "
                                           "written before then.")},
    // Each question reads the list from the file, so a change that cannot be stored there is not kept at all.
    {"the list of recent files",
     QT_TRANSLATE_NOOP("ZDrovApplication", "%1 %2 cannot be written (%3). It is left as it is: the files and folders "
                                           "that you open are not added to it, and what you remove from it or pin in "
                                           "it stays as it was, until it can be written.")},
};

// A file that cannot be written keeps what the user changes only in this process: the user hears so, and why.
QString unwritableLine(const FileTrouble &trouble, const QString &path)
{
    for (const SetAsideWords &words : SpecialUnwritableWords) {
        if (trouble.what == QLatin1String(words.what))
            return ZDrovApplication::tr(words.text).arg(dozovov::capitalised(trouble.what), path, trouble.unwritable);
    }
    return dozovov::unwritableFileNotice(trouble.what, path, trouble.unwritable);
}

void queueUnwritableNotice(const QString &what, const QString &path, const QString &why)
{
    FileTrouble &trouble = setAsideNotices().troubles[path];
    trouble.what = what;
    trouble.unwritable = why;
    nameTrouble(path);
}

// What the shell and the cloud service both tell of a file that cannot be written, as the settings, is named once.
QString unwritableKey(const QString &path, const QString &why)
{
    return QStringLiteral("unwritable\n") + path + u'\n' + why;
}

void tellOfSetAsideFiles()
{
    // The switches were read before the log was.
    const QString notice = zrt::zcmc::damagedUserFileNotice();
    if (!notice.isEmpty())
        ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"), notice);
    os::setDamagedFileListener([](const os::DamagedFile &file) {
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application,
                [file] {
                    // Whoever sets a file aside logs it; what cannot be read or written is logged here.
                    if (!file.unwritable.isEmpty()) {
                        // The cloud service, which writes the settings too, need not name it again.
                        setAsideNotices().named.insert(unwritableKey(file.path, file.unwritable));
                        ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"), file.notice);
                        queueUnwritableNotice(file.what, file.path, file.unwritable);
                    } else if (file.keptAs.isEmpty() && !file.path.isEmpty()) {
                        // The cloud service, which reads some of these files too, need not name it again.
                        setAsideNotices().named.insert(file.path + u'\n' + file.unreadable);
                        ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"), file.notice);
                        queueUnreadableNotice(file.what, file.path, file.unreadable);
                    } else {
                        queueSetAsideNotice(file.what, file.keptAs);
                    }
                },
                Qt::QueuedConnection);
    });
    setAsideNotices().windowUp = true;
    scheduleSetAsideToast();
}

void reportDamagedOverrides()
{
    bool intact = false;
    bool backupUsed = false;
    char details[DetailsSize] = {};
    zrt::zcmc::getConfigValid(nullptr, &intact, &backupUsed, details, DetailsSize);
    if (intact || !zrt::zcmc::support("CommonInvalidOemIniReport"))
        return;
    dozovov::postEvent(DamageEvent, {{"file_type", "oem.ini"},
                                     {"versiontype", configVersionType()},
                                     {"backup_result", backupUsed ? "true" : "false"}});
    if (zrt::zcmc::support("OemFileAesSignatureVerification"))
        dozovov::postEvent("oem_aes_verify_result", textMembers(details));
}

void offerFreshInstallation(const ZDomainMgr *domains, QWidget *parent)
{
    const QString url = domains->getDomainUrl("ardocn");
    const QString site = domains->isIntranet() ? zrt::zcmc::value("OfficialWebsite", "host")
                                               : dozovov::getDomainFromUrl(url, SiteDomainLevels);
    const QString text =
        ZDrovApplication::tr("The Ardo Rizoze startup file is damaged") + '\n'
        + ZDrovApplication::tr("Please go to the official website %1 to download the latest installation package to "
                               "install the repair")
              .arg(site);
    // On the heap: a quit during its loop may delete the parent, and the process ends right afterwards.
    auto *box = new QMessageBox(QMessageBox::Warning, ZDrovApplication::tr("Ardo Rizoze prompt"), text,
                                QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Opened from this thread, so that the desktop has the address before the process ends.
    if (box->exec() == QMessageBox::Ok && !url.isEmpty() && zrt::zsafe::ZProcess::checkUrl(url))
        os::openUrl(QUrl(url));
}

} // namespace

void tellOfSetAsideFile(const QString &what, const QString &keptAs)
{
    // From the thread of the cloud service's channel too.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [what, keptAs] { queueSetAsideNotice(what, keptAs); }, Qt::QueuedConnection);
}

void tellOfUnreadableFile(const QString &what, const QString &path, const QString &why)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [what, path, why] {
                // The program that could not read it tells again each time the shell connects to it.
                if (setAsideNotices().named.contains(path + u'\n' + why))
                    return;
                setAsideNotices().named.insert(path + u'\n' + why);
                ZxLoggerLite::writeWarning(
                    QStringLiteral("zdrovane"),
                    QStringLiteral("%1 %2 cannot be read (%3), as another program found").arg(what, path, why));
                queueUnreadableNotice(what, path, why);
            },
            Qt::QueuedConnection);
}

void tellOfRefusedService(const QString &refusal)
{
    if (refusal.isEmpty())
        return;
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [refusal] {
                // The service's own words name its file and how to recover; the proxy has logged them.
                SetAsideNotices &notices = setAsideNotices();
                const QString key = QStringLiteral("refusal\n") + refusal;
                if (notices.named.contains(key))
                    return;
                notices.named.insert(key);
                const bool first = notices.pending.isEmpty();
                notices.pending << refusal;
                if (first)
                    scheduleSetAsideToast();
            },
            Qt::QueuedConnection);
}

void tellOfUnwritableFile(const QString &what, const QString &path, const QString &why)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application,
            [what, path, why] {
                // As the other program tells again each time the shell connects to it.
                const QString key = unwritableKey(path, why);
                if (setAsideNotices().named.contains(key))
                    return;
                setAsideNotices().named.insert(key);
                ZxLoggerLite::writeWarning(
                    QStringLiteral("zdrovane"),
                    QStringLiteral("%1 %2 cannot be written (%3), as another program found").arg(what, path, why));
                queueUnwritableNotice(what, path, why);
            },
            Qt::QueuedConnection);
}

void ZDrovApplication::configsTamperingError()
{
    tellOfSetAsideFiles();
    reportDamagedOverrides();

    bool intact = false;
    zrt::zcmc::getConfigValid(&intact, nullptr, nullptr, nullptr, 0);
    if (intact)
        return;

    dozovov::postEvent(DamageEvent, {{"file_type", "product.dat"}});
    ZDcInfoC::instance()->flush(EventFlushTimeoutMs);
    if (d->splashScreen && !d->splashScreen->isShowFinished())
        d->splashScreen->term();
    // The cloud-service process has nobody to show a message to.
    if (applicationName() != QLatin1String("lumo"))
        offerFreshInstallation(getDomainMgr(), currentDrovMainWindow());
    os::exitImmediately(DamagedExitCode);
}
