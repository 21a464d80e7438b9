/*
 * Shows a waiting text while the domain manager checks the cloud environment, then the result, and
 * closes itself. The answer can come from the manager's signal, from a delayed call when the
 * configuration is already loaded, or from the timeout; they meet in onConfigsCheckFinished(). The
 * first accepted one wins through m_finished, which showResult() sets. The rest of the code fits
 * the dialog's frame and shadow to the window it gets.
 */
#include "zdrovchecknetdialog.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/edition.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovaerolayerpainter.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QFrame>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int ResultShownMs = 1000;
constexpr int LoadedCheckDelayMs = 1000;
constexpr int DefaultCheckTimeoutMs = 30000;
constexpr char DocumentCentre[] = "/devarazizuzor.exe";

ZDomainMgr *domainManager()
{
    return drovApp ? drovApp->getDomainMgr() : nullptr;
}

QString reachableText()
{
    return ZDrovCheckNetDialog::tr(
        "The detection is complete and the cloud service environment has been successfully accessed");
}

QString unreachableText()
{
    return ZDrovCheckNetDialog::tr("The detection is complete and the cloud service environment cannot be accessed");
}

} // namespace

int ZDrovCheckNetDialog::checkTimeoutMs()
{
    // A stored value that is no number or is negative falls back to the default: "abc" and -5 both
    // give 30000. Zero is accepted and ends the wait as soon as the event loop runs.
    ZDrovSettings settings;
    settings.beginGroup("Application Settings");
    bool ok = false;
    const int timeout = settings.value("CheckCloudEnvTimeoutMs", DefaultCheckTimeoutMs).toInt(&ok);
    settings.endGroup();
    return ok && timeout >= 0 ? timeout : DefaultCheckTimeoutMs;
}

ZDrovCheckNetDialog::ZDrovCheckNetDialog(QWidget *parent, ZLiteContentDlg::IconType iconType)
    : ZLiteContentDlg(parent, iconType)
{
    setTitleHitTest(true);
    setTitle(tr("Check Cloud Service Env"));
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet("background: transparent;");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setContent(tr("The cloud service environment is being tested, please wait..."));
    // No button is left to press: the dialog ends through accept() in onDelayClose(), so each path
    // out of the constructor has to lead to showResult().
    for (const ButtonType type : {ConfirmButton, AlternativeButton, CancelButton})
        setButtonVisible(type, false);
    setCloseButtonVisible(false);

    ZDomainMgr *domains = domainManager();
    if (!domains) {
        // Nothing could ever answer: the environment counts as out of reach.
        QTimer::singleShot(0, this, [this] { showResult(unreachableText()); });
        return;
    }
    connect(domains, &ZDomainMgr::configsCheckFinished, this, &ZDrovCheckNetDialog::onConfigsCheckFinished);
    // With the configuration already loaded the dialog does not rely on a further signal and calls
    // the handler itself. The manager is fetched anew when the timer fires, since it may be gone
    // by then.
    if (domains->isDomainCfgLoad()) {
        QTimer::singleShot(LoadedCheckDelayMs, this, [this] {
            const ZDomainMgr *domains = domainManager();
            onConfigsCheckFinished(false, domains && domains->isNeedRestart());
        });
    }
    // A domain manager that never answers would hold the start for ever.
    QTimer::singleShot(checkTimeoutMs(), this, [this] { onConfigsCheckFinished(false, false); });
}

void ZDrovCheckNetDialog::onConfigsCheckFinished(bool ignore, bool needRestart)
{
    // An ignored answer leaves the wait running. After an accepted one, later answers stop here,
    // so the login data is cleared and the programs are started at most once.
    if (ignore || m_finished)
        return;
    // Without a manager the result is negative. With one, it is negative only if "ForceIntranet"
    // is supported and neither intranet check holds.
    const ZDomainMgr *domains = domainManager();
    const bool reachable =
        domains && (domains->isIntranetV7() || domains->isIntranet() || !zrt::zcmc::support("ForceIntranet"));
    showResult(reachable ? reachableText() : unreachableText());
    if (!needRestart)
        return;
    clearDefaultLoginData();
    if (dozovov::isSupported(dozovov::FeatureV7Cloud))
        zrt::zsafe::ZProcess::StartDetach(os::nativeFileName(zrt::dirs::frameworks() + DocumentCentre),
                                          {"/start_from:autorestart"}, QString());
}

void ZDrovCheckNetDialog::showResult(const QString &text)
{
    // Tests and sets the flag in one step, so the text is not replaced and a second closing timer
    // is not started.
    if (std::exchange(m_finished, true))
        return;
    setContent(text);
    QTimer::singleShot(ResultShownMs, this, &ZDrovCheckNetDialog::onDelayClose);
}

void ZDrovCheckNetDialog::onDelayClose()
{
    accept();
}

void ZDrovCheckNetDialog::clearDefaultLoginData()
{
    ZAccountDefaultDataSettings settings;
    settings.beginGroup(ZAccountDefaultDataSettings::Group);
    settings.remove("Default");
    settings.remove("LastLoginUserId");
    settings.endGroup();
    const QString host = zrt::dirs::backgroundHostExePath();
    if (QFile::exists(host))
        zrt::zsafe::ZProcess::StartDetach(host, {"/ardocloudlaunch", "/force_exit"}, QString());
}

void ZDrovCheckNetDialog::showEvent(QShowEvent *event)
{
    // Centres the dialog on the screen that has the pointer, or on the primary one if the pointer
    // is on none. A 400 by 200 dialog on a 1920 by 1080 screen at 0,0 goes to 760,440.
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.topLeft() + QPoint((area.width() - width()) / 2, (area.height() - height()) / 2));
    }
    ZLiteContentDlg::showEvent(event);
}

bool ZDrovCheckNetDialog::event(QEvent *event)
{
    // Ties to the native window are lost when its id changes, so the link to the main window and
    // the system shadow are set up again for each new id.
    if (event->type() == QEvent::WinIdChange && drovApp) {
        if (ZDrovAero *aero = drovApp->aero()) {
            ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
            if (window && aero->hasStandaloneWindow(window))
                aero->addSubordinateWindow(this, window, true);
            // Set before the margins are reset, because shadowMargins() reads it and answers with
            // empty margins once the system draws the shadow.
            m_systemShadow = aero->tryAttachSystemShadowBorder(this, false);
            if (m_systemShadow) {
                resetContentsMargins();
                if (QFrame *frame = getFrame())
                    setFixedSize(frame->size());
            }
        }
    }
    return QWidget::event(event);
}

QMargins ZDrovCheckNetDialog::shadowMargins() const
{
    return m_systemShadow ? QMargins() : ZLiteContentDlg::shadowMargins();
}

void ZDrovCheckNetDialog::paintEvent(QPaintEvent *)
{
    const ZDrovAeroLayerPainter layer(this, 1.0);
    QFrame *frame = getFrame();
    if (!frame || !layout())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame starts where the layout's margins end. The left margin also serves as the width
    // and blur of the painted shadow, so a margin of 20 gives a shadow of 20.
    const QRect frameRect(QPoint(layout()->contentsMargins().left(), layout()->contentsMargins().top()), frame->size());
    const int radius = borderRadius();
    if (!m_systemShadow) {
        ZDrawHelper::ZDrawShadowArgs shadow;
        shadow.rect = rect();
        shadow.margin = frameRect.left();
        shadow.radius = radius;
        shadow.blur = frameRect.left();
        shadow.color = QColor(17, 19, 23, 51);
        ZDrawHelper::drawShadowBorder(&painter, shadow);
    }
    ZDrawHelper::ZDrawBackGroundExArgs args;
    // A radius below 1 means square corners, and the round flags have to agree with it.
    args.radius = radius < 1 ? 0 : radius;
    args.roundFlags = radius < 1 ? ZDrawHelper::RoundNone : ZDrawHelper::RoundAll;
    args.opacity = 0.7;
    args.defaultBackground = Qt::white;
    ZDrawHelper::drawBackGround(&painter, frameRect, ZDrawHelper::getObjectThemeClassName(this), nullptr, args);
}
