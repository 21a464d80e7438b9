#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

/// What a promotion tab shows and opens, as the map handed to `createPromotionTab` describes it, and the records that
/// both tab bars report of such a tab through `promotionTabClicked`. Keys of other names in the map are ignored.
struct PromotionTabConfig
{
    // The dynamic properties of a promotion tab's button.
    static constexpr char UrlProperty[] = "url";
    static constexpr char IdProperty[] = "id";
    static constexpr char AutoActivateProperty[] = "autoActivate";

    /// The type of the tab-launch statistics of promotion tabs.
    static constexpr char StatisticsType[] = "faketab";

    static PromotionTabConfig fromMap(const QVariantMap &config);

    /// A tab is made only with a title and an address.
    bool isComplete() const { return !title.isEmpty() && !url.isEmpty(); }

    /// The widest a promotion tab of the bar may be: a document's tab's width, so that however long its title (which
    /// is then elided), it never pushes the tabs out of view.
    static int maximumWidth(const QWidget *bar);

    /// The user or the bar clicked the tab.
    static QVariantMap clickRecord(const QString &id);
    /// The tab's own close control was used.
    static QVariantMap closeRecord(const QString &id);
    /// The tab that a click opened asks to close.
    static QVariantMap openedTabCloseRecord(const QString &id);

    QString title;
    QString url;
    QString id;
    /// Clicks the tab at once when the start page is current.
    bool autoActive = true;
};
