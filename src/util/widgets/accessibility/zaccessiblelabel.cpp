#include "zaccessiblelabel.h"

#include "dozovov/accessibility/mnemonics.h"

#include <QDialog>
#include <QLabel>
#include <QPicture>
#include <QTextDocument>

namespace {

QString spokenText(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return label->buddy() ? accStripAmp(text) : text;
}

// Whether \a label shows the title of the dialog that it lies in, as a dialog without a frame of the window manager's
// draws its own: the dialog is named by its title, and a screen reader that reads the dialog through would hear the
// title again from the label.
bool showsItsDialogsTitle(const QLabel *label)
{
    const auto *dialog = qobject_cast<const QDialog *>(label->window());
    if (!dialog || label->isWindow() || label->buddy())
        return false;
    const QString title = accStripAmp(dialog->windowTitle()).trimmed();
    return !title.isEmpty() && spokenText(label).trimmed() == title;
}

} // namespace

ZAccessibleLabel::ZAccessibleLabel(QWidget *widget)
    : ZAccessibleWidget(widget, QAccessible::StaticText)
{
}

QString ZAccessibleLabel::text(QAccessible::Text kind) const
{
    if (!label())
        return {};
    QString text;
    if (kind == QAccessible::Name)
        text = label()->accessibleName().isEmpty() ? spokenText(label()) : label()->accessibleName();
    return text.isEmpty() ? ZAccessibleWidget::text(kind) : text;
}

QAccessible::Role ZAccessibleLabel::role() const
{
    if (const QAccessible::Role declared = declaredRole(); declared != QAccessible::NoRole)
        return declared;
    if (const QLabel *label = this->label()) {
        if (!pixmap().isNull() || !label->picture(Qt::ReturnByValue).isNull())
            return QAccessible::Graphic;
        if (label->movie())
            return QAccessible::Animation;
    }
    return ZAccessibleWidget::role();
}

QAccessible::State ZAccessibleLabel::state() const
{
    QAccessible::State state = ZAccessibleWidget::state();
    // A label that is worked as a control is not read only.
    state.readOnly = declaredRole() == QAccessible::NoRole;
    // A picture that says nothing by a name of its own, as a status icon beside the words that say the status, is
    // decoration: a screen reader passes over it, where it would say "image" and nothing more.
    const QAccessible::Role role = this->role();
    if (declaredRole() == QAccessible::NoRole && (role == QAccessible::Graphic || role == QAccessible::Animation)
        && text(QAccessible::Name).trimmed().isEmpty())
        state.invisible = true;
    if (declaredRole() == QAccessible::NoRole && label() && label()->accessibleName().isEmpty()
        && showsItsDialogsTitle(label()))
        state.invisible = true;
    return state;
}

void *ZAccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface *>(this);
    return ZAccessibleWidget::interface_cast(type);
}

QString ZAccessibleLabel::imageDescription() const
{
    return label() ? accToolTipText(label()->toolTip()) : QString();
}

QSize ZAccessibleLabel::imageSize() const
{
    return pixmap().isNull() ? QSize() : pixmap().size();
}

QPoint ZAccessibleLabel::imagePosition() const
{
    return pixmap().isNull() ? QPoint() : label()->mapToGlobal(QPoint());
}

QLabel *ZAccessibleLabel::label() const
{
    return qobject_cast<QLabel *>(object());
}

QPixmap ZAccessibleLabel::pixmap() const
{
    return label() ? label()->pixmap(Qt::ReturnByValue) : QPixmap();
}
