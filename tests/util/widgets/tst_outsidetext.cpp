/*
 * Passes text that looks like markup into the shell's widgets, each by its own route, and checks
 * that a label or tooltip would show it character for character. Places pairs a row name with a
 * function that builds the widget and gives the verdict, and the single test runs one entry per
 * row. No pictures are compared: render works out from a text and its format what Qt would draw.
 * Entries that change the login, settings or remote configuration clear them after looking, since
 * later rows run in the same process.
 */
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/panels/zdrovdockpanelerrorpage.h"
#include "dockpanel/script/zdrovlocalhandler.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/theme/zliteui.h"
#include "headeravatar/menus/zdrovloginmenuvipinfoitem.h"
#include "headeravatar/remind/zdrovvipconsumetips.h"
#include "mainwindow/masks/zdrovtogglemodeloadingtip.h"
#include "startup/shortcuts/zdrovcreatefastlinkdialog.h"
#include "style/customui/zappentrywidget.h"
#include "style/customui/zappui.h"
#include "style/customui/zcategory.h"
#include "style/customui/zdrovcustomui_customui.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "util/widgets/zdrovstyledialog.h"
#include "zrt/settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

// Texts from outside (names of accounts and files, pages' messages, what an update or a plug-in describes) in the
// shell's labels, tooltips and message boxes: each shows them as they read, however much they look like markup.

namespace {

// Underlined and red where it is taken for markup.
const QString Name = QStringLiteral("<u>Eve</u><font color=red>X</font>");
// For the places that cut a long text short or into pieces.
const QString ShortName = QStringLiteral("<u>Eve</u><i>!</i>");

/// What a widget in the automatic text format draws of \a text: its characters, and whether any of them has a look
/// or a meaning of its own.
struct Rendered
{
    // The characters left once markup is resolved: Name taken as markup leaves "EveX", while its
    // escaped form gives Name back in full.
    QString text;
    bool formatted = false;
};

Rendered render(const QString &text, Qt::TextFormat format)
{
    // For the automatic format this asks the same Qt function that a label uses to choose between
    // plain and rich text. The remaining formats are all read as HTML below.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return {text, false};
    QTextDocument document;
    document.setHtml(text);
    Rendered rendered{document.toPlainText(), false};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of characters with one format, so a single styled letter is enough
        // to mark the whole text as formatted.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat look = fragment.fragment().charFormat();
            // Underline, italics and a text colour are what Name and ShortName would produce as
            // markup. Bold or a larger size is not counted, so a label may still use those around
            // an escaped text.
            rendered.formatted = rendered.formatted || look.isImageFormat() || look.isAnchor() || look.fontUnderline()
                                 || look.fontItalic() || look.hasProperty(QTextFormat::ForegroundBrush);
        }
    }
    return rendered;
}

/// Whether a label of \a widget, or \a widget itself, draws \a text as it reads.
bool aLabelShows(const QWidget *widget, const QString &text)
{
    // findChildren leaves out the widget itself, so a widget that is a label is added by hand.
    QList<const QLabel *> labels;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        labels << label;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        labels << label;
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
        const Rendered rendered = render(label->text(), label->textFormat());
        // Containing the text is enough, so a label may put words around it, as in "ID:" before a
        // name. Formatting anywhere in that label still rules it out.
        return rendered.text.contains(text) && !rendered.formatted;
    });
}

/// Whether the tooltip of \a widget shows \a text as it reads, and assistive clients read it out so.
bool theToolTipShows(QWidget *widget, const QString &text)
{
    // A tooltip has no format property of its own and Qt shows it in the automatic format.
    const Rendered rendered = render(widget->toolTip(), Qt::AutoText);
    const QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(widget);
    // Unlike a label, a tooltip must equal the text. The description is compared raw, so escapes
    // such as &lt; left in it for the screen would fail here.
    return rendered.text == text && !rendered.formatted && seen && seen->text(QAccessible::Description) == text;
}

/// The text that the next message box shows, which is closed as soon as it is seen.
class MessageBoxWatch : public QObject
{
public:
    MessageBoxWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The labels are read before done() ends the box's loop, after which the box may no
            // longer exist.
            m_shows = aLabelShows(box, Name);
            m_timer.stop();
            box->done(QMessageBox::Ok);
        });
        // A zero interval fires on each pass of whichever event loop is running, including the one
        // that a modal box starts inside the blocked call.
        m_timer.start(0);
    }

    // Stays false when no message box came up, so a missing box fails the row as well.
    bool shows() const { return m_shows; }

private:
    QTimer m_timer;
    bool m_shows = false;
};

QString popContent(const QJsonObject &notice)
{
    QByteArray encoded = QJsonDocument(notice).toJson(QJsonDocument::Compact).toBase64();
    // This is not the usual URL-safe alphabet, which maps plus to minus and slash to underscore:
    // here the two are the other way round and padding becomes a dot. "a+b/c=" turns into
    // "a_b-c.".
    encoded.replace('+', '_').replace('/', '-').replace('=', '.');
    return QString::fromLatin1(encoded);
}

struct Place
{
    const char *name;
    /// Shows Name where it belongs, and whether it comes out as it reads.
    std::function<bool()> showsTheName;
};

// The table is built before main runs, when no application exists yet, so widgets may be created
// only inside the functions, which run later.
const Place Places[] = {
    {"side panel's error",
     [] {
         ZDrovDockPanelErrorPage page;
         page.setErrorText(Name);
         return aLabelShows(&page, Name);
     }},
    {"collaboration mode's wait",
     [] {
         ZDrovToggleModeLoadingTip tip(nullptr);
         tip.updateTipText(0, Name);
         return aLabelShows(&tip, Name);
     }},
    {"member reminder",
     [] {
         const ZDrovVipConsumeNoneBtnTip tip(nullptr, {{"hover_text", ShortName}});
         return aLabelShows(&tip, ShortName);
     }},
    {"shortcut's document",
     [] {
         ZDrovFastLink::FastLinkInfo info;
         info.pageType = 0;
         info.displayName = ShortName;
         const ZDrovCreateFastLinkDialog dialog(info, nullptr);
         return aLabelShows(&dialog, ShortName);
     }},
    {"styled dialog's titles",
     [] {
         ZDrovStyleDialog dialog;
         dialog.setTitle(Name);
         // The added mark sets the subtitle apart from the title, so the second check below can be
         // met only by the subtitle.
         dialog.setSubTitle(Name + "!");
         return aLabelShows(&dialog, Name) && aLabelShows(&dialog, Name + "!");
     }},
    {"app entry's tooltip",
     [] {
         ZDrovCustomUi_CustomUI ui(nullptr, nullptr);
         const QJsonObject entry{{"type", "entry"}, {"id", "e"}, {"label", Name}, {"visible", true}};
         const QJsonObject category{{"type", "category"}, {"id", "c"}, {"items", QJsonArray{entry}}};
         // A failed load ends the entry here, before the category and entry are looked up by the
         // ids "c" and "e" given above.
         if (!ui.load(QJsonDocument(QJsonObject{{"appui", QJsonObject{{"items", QJsonArray{category}}}}})))
             return false;
         ZAppEntryWidget widget(nullptr, ui.getAppUI()->getCategory("c")->getEntry("e"));
         return theToolTipShows(&widget, Name);
     }},
    {"page's alert",
     [] {
         // The watch must exist before the call, which does not return until the box is answered;
         // its verdict is read afterwards.
         const MessageBoxWatch watch;
         ZDrovLocalHandler().onJsDialog({}, Name, IZJSLocalHandler::Alert, {});
         return watch.shows();
     }},
    {"page's question",
     [] {
         const MessageBoxWatch watch;
         ZDrovLocalHandler().onJsDialog({}, Name, IZJSLocalHandler::Question, {});
         return watch.shows();
     }},
    {"account menu",
     [] {
         // A name too long for the menu is told in full by its tooltip.
         const QString longName = ShortName.repeated(10);
         bool shows = true;
         // ShortName has 18 characters and the long name 180. The ID label must hold either one in
         // full, while the long name itself is looked for in some label's tooltip.
         for (const QString &name : {ShortName, longName}) {
             ZLumoIpcLoginCache login;
             login.isLogined = true;
             login.userName = name;
             login.userID = name;
             // The login has to be in place before updateUserInfo fills the item.
             drovApp->cloudService()->setLoginInfo(login);
             ZDrovLoginMenuVipInfoItem item;
             item.updateUserInfo();
             const QList<QLabel *> labels = item.findChildren<QLabel *>();
             shows = shows && aLabelShows(&item, "ID:" + name)
                     && (name == ShortName ? aLabelShows(&item, name)
                                           : std::any_of(labels.begin(), labels.end(),
                                                         [&](QLabel *label) { return theToolTipShows(label, name); }));
         }
         drovApp->cloudService()->setLoginInfo({});
         return shows;
     }},
    {"language pack's notice",
     [] {
         const test::TabbedWindow window;
         // The slot is called by name, so the compiler does not check it; renaming it or changing
         // its argument makes invokeMethod return false and the row fail.
         if (!QMetaObject::invokeMethod(window.get(), "onOnlineLangPackDownloadFailed", Q_ARG(QString, Name)))
             return false;
         QWidget *notice = nullptr;
         // The notice is a window of its own, so it is searched for among the top-level widgets
         // and told by its property.
         for (QWidget *widget : QApplication::topLevelWidgets()) {
             if (widget->property("qtspyName") == "drovOnlineLangPackNotice" && widget->isVisible())
                 notice = widget;
         }
         const bool shows = notice && aLabelShows(notice, Name);
         if (notice)
             notice->close();
         return shows;
     }},
    {"update notice",
     [] {
         zrt::ZCommonSettings settings;
         settings.setValue("updateinfo/cacheStatusInfo/isUpgradeOptimize", "false");
         settings.setValue("updateinfo/Pop/PopContent", popContent({{"title", Name}, {"content", Name + "!"}}));
         // The panel is created after both settings are written, and they are removed only once
         // its labels have been read.
         const ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
         const QWidget *page = panel.pageWidget(UpgradePageMain);
         const bool shows = page && aLabelShows(page, Name) && aLabelShows(page, Name + "!");
         settings.remove("updateinfo/Pop/PopContent");
         settings.remove("updateinfo/cacheStatusInfo/isUpgradeOptimize");
         return shows;
     }},
    {"update notice's second button",
     [] {
         // The remote configuration shows the button and names it, too long for it: the tooltip tells it in full.
         const QString longName = ShortName.repeated(10);
         constexpr qint64 Switches = 70227;
         constexpr qint64 MainPage = 68720;
         ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
         if (!test::deliverRemoteGroup(Switches, {{"mainPageLeftBtnShow", true}})
             || !test::deliverRemoteGroup(MainPage, {{"i18n_Manual_Upgrade_LeftButton", longName}}))
             return false;
         // The proxy is told to read the configuration after both groups have arrived and before
         // the panel is built from it.
         updates->getUpgradeOptimizeConfigByLantrel();
         bool shows = false;
         {
             // The inner scope destroys the panel before the configuration is cleared. If no
             // button carries the property, shows stays false.
             const ZDrovUpgradeBtnPopPanel panel(nullptr, UpgradePopTitleBar, Qt::Tool);
             for (QWidget *button : panel.findChildren<QAbstractButton *>()) {
                 if (button->property(ZLiteUi::Prop_QtSpyName) == "ZDrovUpgradeBtnPopPanel_main_nextTimeBtn")
                     shows = theToolTipShows(button, longName);
             }
         }
         // Clearing counts towards the result, so a row that leaves its configuration behind fails
         // instead of disturbing a later one.
         const bool cleared = test::deliverRemoteGroup(Switches, {{"mainPageLeftBtnShow", false}})
                              && test::deliverRemoteGroup(MainPage, {});
         updates->getUpgradeOptimizeConfigByLantrel();
         return shows && cleared;
     }},
};

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT

private slots:
    // Installed once before the rows, because theToolTipShows asks for accessible descriptions.
    void initTestCase() { ZAccessibleFactory::install(); }

    void showsTheTextAsItReads_data()
    {
        QTest::addColumn<int>("place");
        // Rows carry an index instead of the function, as an int needs no metatype declaration.
        for (int index = 0; index < int(std::size(Places)); ++index)
            QTest::newRow(Places[index].name) << index;
    }

    void showsTheTextAsItReads()
    {
        QFETCH(int, place);
        QVERIFY(Places[place].showsTheName());
    }
};

DROV_APP_TEST_MAIN(TestOutsideText, test::ShellApplication)
#include "tst_outsidetext.moc"
