/*
 * Works out what a new tab should hold from the page that is showing. The type name is fixed for
 * some page types, is the choice made on a new-documents page, or is read from the properties of
 * an online page. An empty name stands throughout for no known type and turns the result into a
 * request for a blank tab.
 */
#include "newtaboptions.h"

#include "dozovov/core/callbyname.h"
#include "pages/model/zdrovpage.h"
#include "zrt/product.h"

namespace {

QString getPageProperty(ZDrovPage *page, const QString &name)
{
    // Stays empty if the call does not fill it, which the callers treat as no value.
    QString value;
    dozovov::callByName(page, "getPageProperty", Q_RETURN_ARG(QString, value), Q_ARG(QString, name));
    return value;
}

QString onlineFileType(ZDrovPage *page)
{
    static const QHash<QString, QString> types{{"o", "otl"}, {"d", "dbt"}, {"z", "zsheet"}, {"f", "form"}};
    const QString hint = getPageProperty(page, "fileType").toLower();
    // A form is told apart by its id: the hint "O" with an id starting "FORM:" gives "form", while
    // "mo" without that prefix is not in the table and gives an empty name.
    const bool isForm =
        (hint == "o" || hint == "mo") && getPageProperty(page, "fileId").startsWith("form:", Qt::CaseInsensitive);
    return types.value(isForm ? "f" : hint);
}

QString chosenFileType(ZDrovPage *newDocumentsPage)
{
    QVariantMap choice;
    dozovov::callByName(newDocumentsPage, "getPageTabFileType", Q_RETURN_ARG(QVariantMap, choice));
    return choice.value("fileType").toString();
}

QString fileTypeOf(ZDrovPage *page)
{
    switch (page->type()) {
    case ZDrovPage::pageNewDocs:
        return chosenFileType(page);
    case ZDrovPage::pageArdo:
        return "ardo";
    case ZDrovPage::pageCalq:
        return "calq";
    case ZDrovPage::pageSlyd:
        return "slyd";
    case ZDrovPage::pageBrowser:
    case ZDrovPage::pageNimbraPreview:
        return onlineFileType(page);
    case ZDrovPage::pageMarrel:
        return zrt::componentTypeName(zrt::ComponentPdf);
    case ZDrovPage::pageProcesson_Flow:
        return "pom";
    case ZDrovPage::pageProcesson_Mind:
        return "pof";
    case ZDrovPage::pageChuangKit:
        return "chuangkit";
    default:
        return {};
    }
}

} // namespace

QVariantMap newTabOptionsFor(ZDrovPage *page)
{
    // A page without an initial sub-page also gives an empty map, which is not the same as asking
    // for a blank tab.
    if (!page || !page->initialSubPage())
        return {};
    const QString fileType = fileTypeOf(page);
    QVariantMap options{{"isNewFile", !fileType.isEmpty()}, {"isNewBlank", fileType.isEmpty()}};
    if (!fileType.isEmpty())
        options.insert("fileType", fileType);
    return options;
}
