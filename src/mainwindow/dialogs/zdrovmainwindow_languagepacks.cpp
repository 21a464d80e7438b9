/*
 * Keeps the downloaded language pack in step with the settings and reports how a download ended.
 * checkOnLineLanguagePlugin compares the recorded pack version with the installed one and, on a
 * difference, has the zlangmanager library download silently. When a notice is wanted, the
 * library's plug-in object reports back through the two download slots, which both end in
 * showOnlineLangPackNotice. That places one small window in the corner of the screen and closes
 * the one before it.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "zdesign/zdlabel.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {

constexpr char LogTag[] = "ZDrovMainWindow";
constexpr char FromDownloaderKey[] = "isFromDownloaderLang";
constexpr char OnlineLangPathKey[] = "onlineLangPath";
constexpr char LangManager[] = "zlangmanager";
constexpr char SilentSwitchEntry[] = "SilentSwitch";
constexpr char NoticeSpyName[] = "drovOnlineLangPackNotice";
constexpr int NoticeMargin = 16;
constexpr int OkResult = 1;

// One notice at a time in the process.
QPointer<ZLiteContentDlg> &currentNotice()
{
    // QPointer falls back to null once the closed notice is destroyed, so a stale pointer is not
    // closed again.
    static QPointer<ZLiteContentDlg> Notice;
    return Notice;
}

QString installedPluginVersion(const QString &plugin)
{
    // Without an application or plug-in manager the version is a null string, which compares equal
    // to an empty expected version.
    ZPluginManager *plugins = drovApp ? drovApp->getPluginMgr() : nullptr;
    return plugins ? plugins->queryPluginCurrentAttr(plugin, QStringLiteral("version")).toString() : QString();
}

} // namespace

void ZDrovMainWindow::checkOnLineLanguagePlugin()
{
    zrt::ZCommonSettings settings;
    if (settings.value(FromDownloaderKey, false).toBool()) {
        // The mark is used up on the first read, whatever the code below decides, so a later start
        // does not act on it again.
        settings.remove(FromDownloaderKey);
        const QString locale = resolveApplicationLanguageLocale();
        if (!locale.isEmpty() && !zrt::i18n::installedLanguages().contains(locale, Qt::CaseSensitive)) {
            invokeZlangManagerSilentDownload(locale, true);
            return;
        }
    }
    const QString installed = settings.value(OnlineLangPathKey).toString();
    if (installed.isEmpty())
        return;
    // The setting holds plug-in and version around the first underscore: "abc_1.2" gives "abc" and
    // "1.2". Without an underscore indexOf returns -1, left(-1) keeps the whole text, and the
    // expected version is empty.
    const int separator = installed.indexOf(u'_');
    const QString plugin = installed.left(separator);
    const QString expected = separator < 0 ? QString() : installed.mid(separator + 1);
    if (installedPluginVersion(plugin) != expected)
        invokeZlangManagerSilentDownload(zrt::i18n::language(zrt::i18n::UnderscoreFormat), false);
}

bool ZDrovMainWindow::invokeZlangManagerSilentDownload(const QString &locale, bool showNotice)
{
    const QString path = zrt::dirs::getLibRelativePath(LangManager);
    ZLibraries *libraries = drovApp ? drovApp->libraries() : nullptr;
    if (!libraries || !libraries->load(path, QString())) {
        ZxLoggerLite::writeWarning(
            LogTag,
            QStringLiteral("invokeZlangManagerSilentDownload failed: prepare zlangmanager failed, path=%1 locale=%2")
                .arg(path, locale));
        return false;
    }
    zrt::zsafe::ZLibrary *library = libraries->item(path);
    if (!library) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("invokeZlangManagerSilentDownload failed: library item null, path=%1 locale=%2")
                        .arg(path, locale));
        return false;
    }
    // The signals are connected before the download is started, so that an early result is not
    // missed. UniqueConnection keeps a repeated request from showing the notice twice. Without a
    // manager object the download still goes ahead, just without a notice.
    if (showNotice) {
        if (QObject *manager = ZPluginManager::getPluginInstanceObject(LangManager)) {
            connect(manager, SIGNAL(sigLangDownloadFinished(QString)), this,
                    SLOT(onOnlineLangPackDownloadFinished(QString)), Qt::UniqueConnection);
            connect(manager, SIGNAL(sigLangDownloadFailed(QString)), this,
                    SLOT(onOnlineLangPackDownloadFailed(QString)), Qt::UniqueConnection);
        }
    }
    const auto silentSwitch = library->resolve<void(const char *)>(SilentSwitchEntry);
    if (!silentSwitch) {
        ZxLoggerLite::writeError(
            LogTag, QStringLiteral("invokeZlangManagerSilentDownload failed: resolve SilentSwitch failed, locale=%1")
                        .arg(locale));
        return false;
    }
    // For "fr_FR" the command reads "downloadlang fr_FR silentDownload". The UTF-8 buffer is a
    // temporary that lives only until this statement ends. True afterwards means that the command
    // was handed over, not that the pack has arrived.
    silentSwitch((QStringLiteral("downloadlang ") + locale + QStringLiteral(" silentDownload")).toUtf8().constData());
    return true;
}

void ZDrovMainWindow::onOnlineLangPackDownloadFinished(const QString &language)
{
    showOnlineLangPackNotice(
        true, tr("The %1 language pack has been downloaded. Please restart Ardo Rizoze to apply.").arg(language));
}

void ZDrovMainWindow::onOnlineLangPackDownloadFailed(const QString &language)
{
    showOnlineLangPackNotice(false, tr("Failed to download the %1 language pack. Please click [Global Settings] - "
                                       "[Change Language] to change the language manually.")
                                        .arg(language));
}

void ZDrovMainWindow::showOnlineLangPackNotice(bool success, const QString &text)
{
    if (currentNotice())
        currentNotice()->close();
    auto *notice = new ZLiteContentDlg(this);
    notice->setProperty(ZLiteUi::Prop_QtSpyName, NoticeSpyName);
    // The notice is not modal and nobody waits for it, so closing it also has to free it.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setTitle(success ? tr("Tips") : tr("Warning"));
    notice->setOnlyButton(ZLiteContentDlg::ConfirmButton);
    notice->setButtonText(ZLiteContentDlg::ConfirmButton, tr("OK"));
    notice->setButtonResult(ZLiteContentDlg::ConfirmButton, OkResult);
    auto *label = new zd::ZDLabel(notice);
    label->setTextFormat(Qt::PlainText);
    // The text contains a language name that came in with the signal; as plain text it is not read
    // as markup.
    label->setText(text);
    label->setWordWrap(true);
    notice->setCustomContentWidget(label);
    currentNotice() = notice;
    notice->show();
    // The size has to be settled before the corner position is computed from it below.
    notice->adjustSize();

    QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    // If the window's centre lies on no screen, the notice stays where show() put it.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int margin = ZLiteStyle::dpiScaled(NoticeMargin);
    QRect placed(QPoint(), notice->size());
    // QRect's bottom right is the last pixel inside. With an area of 1920 x 1040 at the origin, a
    // margin of 16 and a notice of 400 x 200, the corner goes to (1903, 1023) and the top left to
    // (1504, 824).
    placed.moveBottomRight(area.bottomRight() - QPoint(margin, margin));
    notice->setGeometry(ZRTLHelper::toVisualRect(placed, area, layoutDirection()));
}

QString ZDrovMainWindow::resolveApplicationLanguageLocale()
{
    return {};
}
