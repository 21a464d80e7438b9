#include "dozovov/widgets/plainautotext.h"
#include "support/testmain.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

/// What a widget in the automatic text format makes of \a shown: its characters, and whether any of them has a look
/// or a meaning of its own (underlined, coloured, a picture, a link).
struct Rendered
{
    QString text;
    bool formatted = false;
};

Rendered render(const QString &shown)
{
    if (!Qt::mightBeRichText(shown))
        return {shown, false};
    QTextDocument document;
    document.setHtml(shown);
    Rendered rendered{document.toPlainText(), false};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            rendered.formatted = rendered.formatted || format.isImageFormat() || format.isAnchor()
                                 || format.fontUnderline() || format.fontWeight() != QFont::Normal
                                 || format.fontItalic() || format.hasProperty(QTextFormat::ForegroundBrush);
        }
    }
    return rendered;
}

int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90;
        }
    }
    return red;
}

} // namespace

class PlainAutoTextTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextAsItReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("plain") << "Eve" << true;
        QTest::newRow("ampersand") << "Tom & Jerry" << true;
        QTest::newRow("less than") << "1 < 2" << true;
        // The toolkit reads "< b and c >" as a tag.
        QTest::newRow("comparison") << "a < b and c > d" << false;
        QTest::newRow("markup") << "<u>Eve</u><font color=red>ADMIN</font>" << false;
        QTest::newRow("picture") << "<img src=\"/nonexistent.png\">" << false;
        QTest::newRow("link") << "<a href=\"https://example.org\">click</a>" << false;
        QTest::newRow("entity") << "&lt;b&gt;bold&lt;/b&gt;" << false;
        QTest::newRow("spaces and lines") << "<b>a</b>   b\nsecond  line" << false;
        QTest::newRow("leading blank") << "  <i>x</i> &amp; \"y\"" << false;
    }

    void showsTheTextAsItReads()
    {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        const QString shown = dozovov::plainAutoText(text);
        QCOMPARE(shown == text, unchanged);
        const Rendered rendered = render(shown);
        QCOMPARE(rendered.text, text);
        QVERIFY(!rendered.formatted);
    }

    // A label in the automatic format draws the name as characters in its own colour, not in the red that it asks for.
    void aLabelDrawsNoMarkup()
    {
        const QString name = "<u>Eve</u><font color=red>ADMIN</font>";
        QLabel raw(name);
        QLabel escaped(dozovov::plainAutoText(name));
        for (QLabel *label : {&raw, &escaped}) {
            label->setAutoFillBackground(true);
            label->setPalette(QPalette(Qt::black, Qt::white));
            label->adjustSize();
        }
        QVERIFY2(redPixels(raw.grab().toImage()) > 0, "the markup is not drawn where it is not escaped");
        QCOMPARE(redPixels(escaped.grab().toImage()), 0);
        QVERIFY(escaped.sizeHint().width() > raw.sizeHint().width());
    }
};

DROV_GUI_TEST_MAIN(PlainAutoTextTest)
#include "tst_plainautotext.moc"
