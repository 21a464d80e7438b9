/*
 * Builds tip labels, groups of tip lines and the big error tip in real windows and checks their
 * colours, visibility, signals and reuse. The colour tests call applyLabelColors and read the
 * result back from the label's palette, where each state of the text has a role of its own. The
 * group tests add lines through addTip, then send clicks or hover events to the labels and watch
 * the group's signals and palettes. Enter and Leave events are sent by hand, so the hover checks
 * need no pointer movement. The last test follows an error tip from hidden and empty to built, and
 * through a second show.
 */
#include "dozovov/theme/zdrawhelper.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/panes/applylabelcolors.h"
#include "tabs/panes/zbigerrortipwidget.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/panes/zlitetiplabel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

namespace {

const QColor Red(200, 0, 0);
const QColor Green(0, 200, 0);
const QColor Blue(0, 0, 200);
// The disabled colour expected whenever none is passed. A row that does pass one uses
// Grey.darker(), so that the default and a given colour can be told apart.
const QColor Grey(160, 160, 160);

/// A group on the screen, so that its lines take the pointer and the keyboard.
struct ShownGroup
{
    // The group gets a fixed geometry because no layout places it in the window. Waiting for
    // exposure comes last: clicks need the window on the screen.
    ShownGroup()
    {
        window.setGeometry(100, 100, 400, 300);
        window.show();
        group->setGeometry(0, 0, 400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Lines count from 0 in the order of the addTip calls, and a call with an empty text counts
    // too.
    ZLiteTipLabel *line(int index) const { return group->tipLabels().at(index); }
    ZLiteClickableLabel *other(int index) const { return group->otherLabels().at(index); }

    QWidget window;
    // Declared after window, since its initializer takes the window as parent. The window then
    // deletes the group, so there is no destructor here.
    ZDrovTipGroup *group = new ZDrovTipGroup(&window);
};

// Without a point the click goes to the widget's centre. QPoint(0, 0) is null as well, so it also
// means the centre and not the top left corner.
void click(QWidget *widget, const QPoint &at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data supplies the rows for the
// test of the same name.
class TestTipLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelColorsFillTheRolesThatAreGiven_data()
    {
        // The first four columns are the arguments, where an invalid QColor stands for a colour
        // not given. In the want columns it stands for a role left as it was, except in
        // wantDisabled, which has a real colour in every row.
        QTest::addColumn<QColor>("normal");
        QTest::addColumn<QColor>("hover");
        QTest::addColumn<QColor>("pressed");
        QTest::addColumn<QColor>("disabled");
        QTest::addColumn<QColor>("wantText");
        QTest::addColumn<QColor>("wantHover");
        QTest::addColumn<QColor>("wantPressed");
        QTest::addColumn<QColor>("wantDisabled");
        QTest::newRow("all") << Red << Green << Blue << Grey.darker() << Red << Green << Blue << Grey.darker();
        // The normal colour also serves for hover and pressed when those are missing, but the
        // disabled colour does not follow it and becomes Grey.
        QTest::newRow("normal alone") << Red << QColor() << QColor() << QColor() << Red << Red << Red << Grey;
        // Nothing falls back on the hover colour: text and pressed keep what the label had.
        QTest::newRow("hover alone") << QColor() << Green << QColor() << QColor() << QColor() << Green << QColor()
                                     << Grey;
        QTest::newRow("none") << QColor() << QColor() << QColor() << QColor() << QColor() << QColor() << QColor()
                              << Grey;
    }

    void labelColorsFillTheRolesThatAreGiven()
    {
        QFETCH(QColor, normal);
        QFETCH(QColor, hover);
        QFETCH(QColor, pressed);
        QFETCH(QColor, disabled);
        QFETCH(QColor, wantText);
        QFETCH(QColor, wantHover);
        QFETCH(QColor, wantPressed);
        QFETCH(QColor, wantDisabled);

        ZLiteClickableLabel label;
        const QPalette before = label.palette();
        applyLabelColors(&label, normal, hover, pressed, disabled);
        // A null label has to be accepted without effect. Getting past this call is the whole
        // check.
        applyLabelColors(nullptr, normal, hover, pressed, disabled);
        const QPalette palette = label.palette();
        // An invalid colour wanted is the colour that the label had.
        const auto set = [&](QPalette::ColorRole role) {
            // A role counts as set only if its colour changed, so the colours passed in must
            // differ from those that a new label has.
            const QColor now = palette.color(QPalette::Active, role);
            return now == before.color(QPalette::Active, role) ? QColor() : now;
        };
        QCOMPARE(set(QPalette::WindowText), wantText);
        QCOMPARE(set(QPalette::Text), wantText);
        // Hover and pressed colours are kept in the two link roles, so code that changes a label's
        // link colours changes its hover look too.
        QCOMPARE(set(QPalette::Link), wantHover);
        QCOMPARE(set(QPalette::LinkVisited), wantPressed);
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), wantDisabled);
        QCOMPARE(label.property(ZDrawHelper::ObjectThemeClassName).toString(), "ZDrovDocTabStatusPane");
    }

    // Clearing a group hides its lines and resets their colours but keeps the labels, and the next
    // addTip starts again with the first of them.
    void linesAreMadeOnceAndReused()
    {
        const ShownGroup shown;
        ZDrovTipGroup *group = shown.group;
        group->setLabelColor(Red);
        // The fourth argument becomes the line's object name, the fifth its tipLabelTypeProp, and
        // the last one the object name of the other label beside it.
        group->addTip("Upload failed", 0, 1, "title", 0, "Sync now", 1, "SyncLabel");
        group->addTip({});
        group->addTip("<b>50</b>%", 2, 0, {}, 3);
        QCOMPARE(group->usedCount(), 3);
        QCOMPARE(group->tipLabels().size(), 3);
        QVERIFY(shown.line(0)->isVisible() && shown.other(0)->isVisible());
        QCOMPARE(shown.other(0)->objectName(), "SyncLabel");
        QCOMPARE(shown.line(0)->objectName(), "title");
        // An empty text takes its place all the same.
        QVERIFY(!shown.line(1)->isVisible() && shown.line(2)->isVisible());
        QCOMPARE(shown.line(2)->property("tipLabelTypeProp").toInt(), 3);
        QCOMPARE(shown.line(2)->textFormat(), Qt::RichText);
        QCOMPARE(shown.line(0)->palette().color(QPalette::WindowText), Red);
        QCOMPARE(shown.line(0)->property("qtspyName").toString(), "drovLiteTipLabel_0");

        // Taken while all three lines are in use, for the comparison after the group has been
        // cleared and filled with one line.
        const int tall = group->sizeHint().height();
        group->clear();
        QCOMPARE(group->usedCount(), 0);
        // Checks the lines that were hidden by clear, whose red must be gone: a reused line would
        // otherwise start with the colour of an earlier display.
        for (ZLiteTipLabel *line : group->tipLabels())
            QVERIFY(!line->isVisible() && line->palette().color(QPalette::WindowText) != Red);
        QVERIFY(!shown.other(0)->isVisible());
        QCOMPARE(shown.line(0)->palette().color(QPalette::Disabled, QPalette::WindowText), Grey);

        group->addTip("-");
        QCOMPARE(group->tipLabels().size(), 3);
        QCOMPARE(shown.line(0)->text(), "-");
        // A line keeps the object name that an earlier display gave it.
        QCOMPARE(shown.line(0)->objectName(), "title");
        // Each line not in use takes a pixel off.
        ZDrovTipGroup fresh;
        fresh.addTip("-");
        // Three labels exist and one is in use, so the reused group is 2 pixels lower than a fresh
        // group with the same single line.
        QCOMPARE(group->sizeHint().height(), fresh.sizeHint().height() - 2);
        QVERIFY(group->sizeHint().height() < tall);
    }

    void onlyAnUnderlinedLineOrALinkInItIsClicked()
    {
        const ShownGroup shown;
        ZDrovTipGroup *group = shown.group;
        group->addTip("Plain text");
        group->addTip("Underlined", 1, 0, {}, 0, "Details", 2);
        group->addTip(R"(Go <a href="x">there</a>)");
        // Both signals carry the label that was clicked. The checks below use takeFirst, which
        // also empties the spy, so every later size starts again from 0.
        QSignalSpy clicked(group, &ZDrovTipGroup::labelClicked);
        QSignalSpy otherClicked(group, &ZDrovTipGroup::otherLabelClicked);

        click(shown.line(0));
        QCOMPARE(clicked.size(), 0);
        click(shown.line(1));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.takeFirst().at(0).value<QObject *>(), shown.line(1));
        click(shown.other(1));
        QCOMPARE(otherClicked.size(), 1);
        QCOMPARE(otherClicked.takeFirst().at(0).value<QObject *>(), shown.other(1));

        // A link of the rich text is clicked even on a line without the hand.
        QLabel *withLink = shown.line(2);
        QVERIFY(!shown.line(2)->isHoverCursorMode());
        // The width of "Go th" ends two letters into the word "there", so the point lies inside
        // the link. The left edge of the contents is added below because the text starts there and
        // not at the widget's edge.
        const int linkX = withLink->fontMetrics().horizontalAdvance("Go th");
        click(withLink, QPoint(withLink->contentsRect().left() + linkX, withLink->contentsRect().center().y()));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.takeFirst().at(0).value<QObject *>(), shown.line(2));
    }

    void aClickableGroupShowsTheHandOnlyOnLinesWithText()
    {
        const ShownGroup shown;
        ZDrovTipGroup *group = shown.group;
        group->addTip("Saved locally");
        group->addTip({});
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);

        QApplication::sendEvent(shown.line(0), &enter);
        QVERIFY(!shown.line(0)->isHoverCursorMode());
        // The flag is read when the pointer enters, so setting it after the lines were added is
        // enough, but a line already entered needs a new Enter.
        group->m_bClickable = true;
        QApplication::sendEvent(shown.line(0), &enter);
        QVERIFY(shown.line(0)->isHoverCursorMode());
        QApplication::sendEvent(shown.line(0), &leave);
        QVERIFY(!shown.line(0)->isHoverCursorMode());
        // The second line has no text and is hidden, yet sendEvent still delivers to it. It must
        // refuse the hand although the group is clickable.
        QApplication::sendEvent(shown.line(1), &enter);
        QVERIFY(!shown.line(1)->isHoverCursorMode());
    }

    void onlyAClickableHighlightedGroupRecoloursOnHover()
    {
        const ShownGroup shown;
        ZDrovTipGroup *group = shown.group;
        group->setLabelColor(Red);
        group->setOtherHoverColor(Green);
        group->addTip("One");
        group->addTip("Two");
        // Reads the palettes anew at each call, so the same lambda serves before, during and after
        // the hover.
        const auto colours = [&shown] {
            return QList<QColor>{shown.line(0)->palette().color(QPalette::WindowText),
                                 shown.line(1)->palette().color(QPalette::WindowText)};
        };
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);

        // Each flag is tried alone first: neither clickable nor highlight by itself may turn the
        // lines green.
        for (const auto &[clickable, highlight] : {std::pair(false, true), std::pair(true, false)}) {
            group->m_bClickable = clickable;
            group->m_bHoverHighlight = highlight;
            QApplication::sendEvent(group, &enter);
            QCOMPARE(colours(), (QList<QColor>{Red, Red}));
        }
        group->m_bHoverHighlight = true;
        QApplication::sendEvent(group, &enter);
        QCOMPARE(colours(), (QList<QColor>{Green, Green}));
        QApplication::sendEvent(group, &leave);
        QCOMPARE(colours(), (QList<QColor>{Red, Red}));

        group->setFirstLabelColor(Blue);
        QCOMPARE(colours(), (QList<QColor>{Blue, Red}));
        // The hover colour also reaches the other labels, here one whose line was added without
        // any text for it.
        QCOMPARE(shown.other(1)->palette().color(QPalette::Link), Green);
        // Clearing ends the highlight.
        group->clear();
        // Only the highlight flag is reset by clear; a group that was made clickable stays so for
        // its next lines.
        QVERIFY(!group->m_bHoverHighlight && group->m_bClickable);
    }

    void aFixedColourLineKeepsItsColourUnderThePointer()
    {
        // The using declarations make the two inherited members public, so that the test can ask
        // for a state's colour without painting.
        struct Line : ZLiteTipLabel
        {
            using ZLiteThemeSupports::stateSuffix;
            using ZLiteTipLabel::currentTextColor;
        } line;
        applyLabelColors(&line, Red, Green, Blue, {});
        const QString hovered = Line::stateSuffix(QStyle::State_Enabled | QStyle::State_MouseOver);
        const QString pressed = Line::stateSuffix(QStyle::State_Enabled | QStyle::State_Sunken);
        // Black is the fallback argument; it must not come back here, since the palette holds a
        // colour for the state.
        QCOMPARE(line.currentTextColor(hovered, Qt::black), Green);
        line.setFixedColor(true);
        // With a fixed colour both states give the normal Red, although Green and Blue are still
        // in the palette.
        QCOMPARE(line.currentTextColor(hovered, Qt::black), Red);
        QCOMPARE(line.currentTextColor(pressed, Qt::black), Red);

        QSignalSpy hover(&line, &ZLiteTipLabel::labellMouseHoverStateChanged);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&line, &enter);
        QApplication::sendEvent(&line, &leave);
        line.setEnabled(false);
        QApplication::sendEvent(&line, &enter);
        // Enter and Leave on the enabled line make two signals, true then false. The Enter after
        // setEnabled(false) must add no third. The fixed colour does not silence them.
        QCOMPARE(hover.size(), 2);
        QCOMPARE(hover.at(0).at(0).toBool(), true);
        QCOMPARE(hover.at(1).at(0).toBool(), false);
    }

    void bigErrorTipIsBuiltOnItsFirstShow()
    {
        QWidget window;
        window.resize(400, 200);
        auto *tip = new ZBigErrorTipWidget(&window);
        // Hidden explicitly, so that showing the window does not show the tip with it. The parts
        // must still be null afterwards.
        tip->hide();
        window.show();
        QVERIFY(!tip->m_textLabel && !tip->m_button && !tip->m_iconLabel && !tip->m_frame);

        tip->show();
        QVERIFY(tip->m_textLabel && tip->m_button && tip->m_iconLabel && tip->m_frame);
        QCOMPARE(tip->property("_initializing_").toBool(), false);
        QCOMPARE(tip->m_textLabel->textFormat(), Qt::RichText);
        QVERIFY(tip->m_button->styleSheet().startsWith("QPushButton{background-color:#"));
        QVERIFY(!tip->m_iconLabel->pixmap(Qt::ReturnByValue).isNull());

        // A name from the cloud arrives escaped and reads as it is.
        tip->m_textLabel->setText(QString("<b>x</b>.docx could not be saved").toHtmlEscaped());
        // The label shows rich text, so the test reads its text through a QTextDocument as HTML.
        // Without the escaping, <b> would be taken as a tag and vanish from the name.
        QTextDocument shown;
        shown.setHtml(tip->m_textLabel->text());
        QCOMPARE(shown.toPlainText(), "<b>x</b>.docx could not be saved");

        QSignalSpy clicked(tip, &ZBigErrorTipWidget::buttonClick);
        tip->m_button->click();
        QCOMPARE(clicked.size(), 1);
        // Kept to prove that the second show reuses the first label: building again would replace
        // it and drop the text set on it.
        QLabel *const label = tip->m_textLabel;
        tip->hide();
        tip->show();
        QCOMPARE(tip->m_textLabel, label);
    }
};

DROV_APP_TEST_MAIN(TestTipLabels, test::ShellApplication)
#include "tst_tiplabels.moc"
