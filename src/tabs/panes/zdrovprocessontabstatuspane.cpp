/*
 * Fills a diagram tab's status pane with a name and a source that it asks the tab's page for by
 * method name at run time. The same two questions serve describe, which joins the answers into one
 * text, and updateContent, which puts them into the labels. Both need both answers: if one is
 * empty, describe gives an empty text and updateContent gives false.
 */
#include "zdrovprocessontabstatuspane.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/zautowraplabel.h"
#include "zdrovprocessonfilepane.h"

#include <QHBoxLayout>

namespace {

/// Empty when the page has no such method or no answer.
QString askPage(ZDrovSubPage *subPage, const char *method)
{
    QString answer;
    // The lookup wants the full signature with its parentheses, the call below the bare name.
    // Looking first avoids Qt's runtime warning for an unknown method.
    const QByteArray signature = QByteArray(method) + "()";
    if (subPage && subPage->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(subPage, method, Qt::DirectConnection, Q_RETURN_ARG(QString, answer));
    return answer;
}

} // namespace

ZDrovProcessonTabStatusPane::ZDrovProcessonTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    initUi();
}

void ZDrovProcessonTabStatusPane::initUi()
{
    setUpFrame(ContentWidth);
    m_filePane = new ZDrovProcessonFilePane(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins() + m_margin);
    layout->addWidget(m_filePane);
}

QString ZDrovProcessonTabStatusPane::describe(ZDrovSubPage *subPage)
{
    const QString source = askPage(subPage, "getProcessonFileSrc");
    const QString name = askPage(subPage, "getProcessonFileName");
    return source.isEmpty() || name.isEmpty() ? QString() : name + QStringLiteral(", ") + source;
}

bool ZDrovProcessonTabStatusPane::updateContent()
{
    if (!m_tab)
        return false;
    ZDrovSubPage *subPage = m_tab->subPage();
    if (subPage)
        m_filePane->setSubPage(subPage);
    // On a false return the labels keep their earlier texts, though the file pane may already hold
    // the new page.
    const QString source = askPage(subPage, "getProcessonFileSrc");
    const QString name = askPage(subPage, "getProcessonFileName");
    if (source.isEmpty() || name.isEmpty())
        return false;
    m_filePane->fileNameLabel()->setSourceText(name);
    ZLiteClickableLabel *sourceLabel = m_filePane->sourceLabel();
    sourceLabel->setText(
        sourceLabel->fontMetrics().elidedText(source, Qt::ElideMiddle, ZLiteStyle::scaled(SourceWidth)));
    return true;
}
