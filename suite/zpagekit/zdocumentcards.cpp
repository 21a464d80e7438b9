/*
 * Builds a row of cards from a table of document kinds and turns a click into a request to the
 * main window that holds the row. Each application name serves twice: it names the card's object,
 * by which card() and selectCard() find it again, and createDocument() turns it back into a page
 * type. Opening a file goes through the application's dialog instead. Both paths pass the source
 * text along.
 */
#include "zdocumentcards.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "zcardbutton.h"

#include <QBoxLayout>

ZDocumentCards::ZDocumentCards(const QString &source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(ZLiteStyle::scaled(12));

    const std::pair<ZDrovPage::WidgetType, QString> kinds[] = {
        {ZDrovPage::pageArdo, tr("Document")},     {ZDrovPage::pageCalq, tr("Spreadsheet")},
        {ZDrovPage::pageSlyd, tr("Presentation")}, {ZDrovPage::pageMarrel, tr("PDF")},
        {ZDrovPage::pageOfd, tr("OFD")},
    };
    for (const auto &[type, text] : kinds) {
        const QString appName = ZDrovPage::pageTypeToAppName(type);
        // The lambda needs its own copy of appName, which ends with this pass of the loop.
        addCard("new-" + appName, ZDrawHelper::loadFileIconByType(appName), text,
                [this, appName] { createDocument(appName); });
    }
    addCard("open", ZDrawHelper::loadIcon("ZDocumentCards_Open"), tr("Open…"), [this] { openFile(); });
}

void ZDocumentCards::addCard(const QString &name, const QIcon &icon, const QString &text,
                             const std::function<void()> &action)
{
    auto *card = new ZCardButton(icon, text, this);
    card->setObjectName(name);
    connect(card, &ZCardButton::clicked, this, action);
    layout()->addWidget(card);
}

bool ZDocumentCards::createDocument(const QString &appName)
{
    const ZDrovPage::WidgetType type = ZDrovPage::appNameToPageType(appName.toLower());
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    // A missing main window gives false as well, and documentCreated() is then not emitted.
    if (!window || !ZDrovPage::isDocumentPage(type))
        return false;

    // The two fixed-layout applications take a template's name even for a blank document.
    const QString entry = type == ZDrovPage::pageMarrel || type == ZDrovPage::pageOfd ? "blank" : "";
    window->notifyNewFiles({entry}, type, ZDrovPage::ActivateLast, {{ZDrovPage::notify_cmd_soucre, m_source}}, false);
    emit documentCreated();
    return true;
}

void ZDocumentCards::selectCard(const QString &appName)
{
    if (QWidget *card = this->card(appName))
        card->setFocus(Qt::TabFocusReason);
}

QWidget *ZDocumentCards::card(const QString &appName) const
{
    // The match is exact, unlike in createDocument(), which lowers the case first. "open" looks
    // for "new-open" and so does not find the card that opens files.
    return findChild<QWidget *>("new-" + appName);
}

void ZDocumentCards::openFile()
{
    drovApp->showOpenFileDialog(ZDrovApplication::findRelativeDrovMainWindow(this),
                                {{ZDrovPage::notify_cmd_soucre, m_source}});
}
