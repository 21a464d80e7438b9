/*
 * Adds an optional line editor to the content dialog, and closes the dialog when the login status
 * changes unless it was told to stay. The editor exists only from the first setEditorText() on, so
 * restrictions and selection have to come after that call, while a theme class may come before it.
 * A user's edit is first cut to the restrictions, then decides the confirm button if the check is
 * on, and is reported last. The shadow comes either from the system or from paintEvent(), and
 * m_systemShadow keeps margins and painting in step.
 */
#include "zdrovmessagecontentdlg.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovaerolayerpainter.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovcontenteditor.h"

#include <QFrame>
#include <QLineEdit>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr int DialogStyledBackground = 1;
// The last value is the alpha: 51 of 255 makes the border one fifth opaque.
const QColor DefaultBorder(17, 19, 23, 51);
} // namespace

ZDrovMessageContentDlg::ZDrovMessageContentDlg(QWidget *parent, IconType iconType)
    : ZLiteContentDlg(parent, iconType)
{
    setTitleHitTest(true);
    // Without the application object or its cloud service nothing is connected, and the dialog is
    // still usable.
    if (const ZCloudSvrProxy *cloud = zcoreApp ? zcoreApp->cloudService() : nullptr)
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this,
                &ZDrovMessageContentDlg::on_cloudSvr_loginStatusChanged);
}

void ZDrovMessageContentDlg::setEditorText(const QString &text)
{
    if (!m_editor)
        createEditor();
    // setText() emits no textEdited, so onEditorTextEdited() doesn't run for a text set here: it
    // is not reported, and the confirm button isn't touched.
    m_editor->lineEdit()->setText(text);
}

QString ZDrovMessageContentDlg::editorText() const
{
    return m_editor ? m_editor->lineEdit()->text() : QString();
}

void ZDrovMessageContentDlg::selectAllEditorText()
{
    if (m_editor)
        m_editor->selectAll();
}

void ZDrovMessageContentDlg::setEditorRestriction(EditorRestrictType type, const QVariant &value)
{
    if (!m_editor)
        return;
    ZDrovContentEditor::Restrictions &restrictions = m_editor->restrictions();
    // A value that can't be converted becomes 0, which the maximums ignore but a minimum accepts,
    // and that lifts the minimum.
    const int number = value.toInt();
    switch (type) {
    case RestrictCheck:
        restrictions.check = value.toBool();
        break;
    case RestrictMaxLength:
        if (number > 0)
            m_editor->lineEdit()->setMaxLength(number);
        break;
    case RestrictMaxBytes:
        if (number > 0)
            restrictions.maxBytes = number;
        break;
    case RestrictMinLength:
        if (number >= 0)
            restrictions.minLength = number;
        break;
    case RestrictMinBytes:
        if (number >= 0)
            restrictions.minBytes = number;
        break;
    case RestrictExcludePattern:
        restrictions.excluded = value.toRegExp();
        break;
    }
}

void ZDrovMessageContentDlg::setEditorThemeClass(const QString &themeClass)
{
    if (themeClass.isEmpty())
        return;
    // Kept for an editor that is yet to be created; createEditor() applies it.
    m_editorThemeClass = themeClass;
    if (m_editor)
        m_editor->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
}

void ZDrovMessageContentDlg::setStayWhileUserStateChangeFlag(bool stay)
{
    m_stayWhileUserStateChange = stay;
}

QMargins ZDrovMessageContentDlg::shadowMargins() const
{
    return m_systemShadow ? QMargins() : ZLiteContentDlg::shadowMargins();
}

bool ZDrovMessageContentDlg::event(QEvent *event)
{
    // The attachments belong to the native window, so they are made anew whenever its handle
    // changes.
    if (event->type() == QEvent::WinIdChange)
        attachToAero();
    return ZLiteContentDlg::event(event);
}

void ZDrovMessageContentDlg::paintEvent(QPaintEvent *)
{
    ZDrovAeroLayerPainter painter(this, 1.0);
    QStyleOption option;
    option.initFrom(this);
    // Fixed, so that hover, focus or disabling doesn't change how the plate looks.
    option.state = QStyle::State_Enabled;

    ZDrawHelper::ZDrawBackGroundExArgs args;
    args.defaultBackground = Qt::white;
    args.defaultBorder = DefaultBorder;
    args.radius = borderRadius();

    QRect plate = option.rect;
    if (!m_systemShadow) {
        const QMargins margins = mainLayout()->contentsMargins();
        // With margins of 20 at the left and top and a frame of 300 by 200, the plate starts at
        // (20, 20) and is 300 by 200; the shadow is drawn in the margins around it.
        plate = QRect(QPoint(margins.left(), margins.top()), getFrame()->size());
        ZDrawHelper::drawShadowBorder(&painter, getThemeClassName(), rect(), margins);
    }
    ZDrawHelper::drawBackGround(&painter, plate, getThemeClassName(), &option, args);
}

void ZDrovMessageContentDlg::on_cloudSvr_loginStatusChanged()
{
    if (!m_stayWhileUserStateChange)
        onCloseButtonClicked();
}

void ZDrovMessageContentDlg::onEditorTextEdited(const QString &text)
{
    if (!m_editor)
        return;
    const QRect editorRect(m_editor->mapToGlobal(QPoint()), m_editor->size());
    const QString current = m_editor->enforceRestrictions(text);
    if (m_editor->restrictions().check)
        setButtonEnable(ConfirmButton, m_editor->isValid(current));
    emit editorTextEdited(current, editorRect);
}

void ZDrovMessageContentDlg::createEditor()
{
    m_editor = new ZDrovContentEditor(this);
    setEditorThemeClass(m_editorThemeClass);
    connect(m_editor->lineEdit(), &QLineEdit::textEdited, this, &ZDrovMessageContentDlg::onEditorTextEdited);
    setCustomContentWidget(m_editor);
}

void ZDrovMessageContentDlg::attachToAero()
{
    ZDrovAero *aero = drovApp ? drovApp->aero() : nullptr;
    if (!aero)
        return;
    ZDrovMainWindow *mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (mainWindow && aero->hasStandaloneWindow(mainWindow))
        aero->addSubordinateWindow(this, mainWindow, DialogStyledBackground);

    // Has to be set before the margins are reset, because shadowMargins() reads it.
    m_systemShadow = aero->tryAttachSystemShadowBorder(this, false);
    // Without margins, this also fixes the dialog to its frame's size.
    if (m_systemShadow)
        resetContentsMargins();
}
