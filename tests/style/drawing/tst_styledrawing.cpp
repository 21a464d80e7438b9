#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/ztheme.h"
#include "dozovov/theme/zthemeloader.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/metrics/zdrovstyle.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QPainter>
#include <QtTest>

namespace {

QIcon solidIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

/// The strongest opacity in a part of the picture.
int strongestInk(const QImage &image, const QRect &rect)
{
    int alpha = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            alpha = qMax(alpha, qAlpha(image.pixel(x, y)));
    }
    return alpha;
}

/// The columns that hold any ink, from the first to the last.
QPair<int, int> inkedColumns(const QImage &image)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

/// The default tab bar at 100 %.
class TestStyleDrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(ZLiteStyle::dpi(), 1.0);
        m_widget.setStyle(&m_style);
    }

    void tabOutline_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<bool>("bottomLeftInside");
        QTest::addColumn<bool>("closed");
        QTest::newRow("round top") << 0x03 << QRectF(10, 10, 40, 20) << true << true;
        QTest::newRow("flared") << 0xC3 << QRectF(5, 10, 50, 20) << true << false;
        QTest::newRow("round left, flared right") << 0x84 << QRectF(10, 10, 45, 20) << false << true;
        QTest::newRow("round wins over flared") << 0x44 << QRectF(10, 10, 40, 20) << false << true;
    }

    void tabOutline()
    {
        QFETCH(int, flags);
        const QPainterPath path = ZDrovStyle::getTabPath({10, 10, 40, 20}, 4, flags);
        QTEST(QRectF(path.boundingRect().toRect()), "bounds");
        QTEST(path.contains(QPointF(10.3, 29.7)), "bottomLeftInside");
        QTEST(path.currentPosition() == path.elementAt(0), "closed");
        QCOMPARE(path.contains(QPointF(49.7, 10.3)), !(flags & ZDrawHelper::RoundTopRight));
    }

    void smallCornersAreSteps()
    {
        const QPolygon outline = ZDrovStyle::getTabPath({0, 0, 10, 10}, 2, 3).toFillPolygon().toPolygon();
        QCOMPARE(outline, QPolygon({{10, 10}, {10, 2}, {9, 1}, {8, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 10}, {10, 10}}));
    }

    void tabIconFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("iconOnly");
        QTest::addColumn<QRect>("icon");
        QTest::newRow("widest") << 244 << false << QRect(14, 11, 16, 16);
        QTest::newRow("half way") << 172 << false << QRect(12, 11, 16, 16);
        QTest::newRow("narrowest") << 20 << false << QRect(2, 11, 16, 16);
        QTest::newRow("icon only") << 100 << true << QRect(42, 11, 16, 16);
        QTest::newRow("no room") << 4 << false << QRect();
    }

    void tabIconFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, iconOnly);
        ZDrovStyleTab option = tab(width);
        option.iconOnly = iconOnly;
        QTEST(m_style.subElementRect(ZDrovStyle::SE_DrovTabIcon, &option, &m_widget), "icon");
    }

    void onlyTheCurrentTabHasAShadow()
    {
        ZDrovStyleTab option = tab(200);
        option.drawShadow = true;
        QCOMPARE(strongestInk(draw(option), {0, 34, 200, 4}), 0);
        option.state |= QStyle::State_Sunken;
        const QImage image = draw(option);
        QCOMPARE(image.pixelColor(100, 19), ZDrawHelper::paletteColor("tab"));
        QVERIFY(qAlpha(image.pixel(100, 34)) > 0);
        QVERIFY(qAlpha(image.pixel(2, 4)) < 100);
    }

    // It is shortened to the room that the close button leaves, a gap before the button.
    void longTitleEndsBeforeTheCloseButton()
    {
        ZDrovStyleTab option = tab(244, QString(60, 'M'));
        option.closeButtonRect = {218, 11, 16, 16};
        option.closeButtonVisible = true;
        const QImage image = draw(option);
        const int background = qAlpha(draw(tab(244)).pixel(100, 19));
        QVERIFY(strongestInk(image, {150, 0, 30, 38}) > 180);
        QCOMPARE(strongestInk(image, {212, 0, 32, 38}), background);
    }

    void newDocumentLosesItsExtension()
    {
        const auto drawNew = [this](const QString &title) {
            ZDrovStyleTab option = tab(244, title);
            option.newDocument = true;
            return draw(option);
        };
        QCOMPARE(drawNew("Plan.v2.docx"), draw(tab(244, "Plan.v2")));
        QCOMPARE(drawNew("Plan.docx (copy)"), draw(tab(244, "Plan (copy)")));
        QVERIFY(drawNew("Plan.docx") != draw(tab(244, "Plan.docx")));
    }

    void saveNoteNeedsAWideTab()
    {
        for (const int width : {170, 200}) {
            ZDrovStyleTab option = tab(width, "Plan");
            option.extraText = " Saved";
            QCOMPARE(draw(option) != draw(tab(width, "Plan")), width == 200);
        }
    }

    void iconFadesUnderTheCloseButton()
    {
        ZDrovStyleTab option = tab(244);
        option.closeButtonVisible = true;
        option.paletteBackground = true;
        option.palette.setColor(QPalette::Window, Qt::transparent);
        for (const auto &[overlap, alpha] : {std::pair(0, 255), {4, 159}, {11, 0}}) {
            option.closeButtonRect = {30 - overlap, 11, 16, 16};
            QVERIFY(qAbs(qAlpha(draw(option).pixel(16, 19)) - alpha) <= 2);
        }
    }

    void wrongOptionsAreRefused()
    {
        ZDrovStyleOptionRestoreMaximizeButton button;
        button.rect = {0, 0, 40, 30};
        button.icon = solidIcon(Qt::red);
        QVERIFY(strongestInk(draw(button, ZDrovStyle::CE_DrovRestoreMaximizeButton), button.rect) > 0);
        button.version = 1;
        QCOMPARE(strongestInk(draw(button, ZDrovStyle::CE_DrovRestoreMaximizeButton), button.rect), 0);
        QCOMPARE(strongestInk(draw(button), button.rect), 0);
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovStartPageEntryIcon, &button), QRect());
    }

    void standaloneButtonBackground_data()
    {
        QTest::addColumn<QString>("themeClass");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("background");
        const int hovered = QStyle::State_Enabled | QStyle::State_MouseOver;
        QTest::newRow("plain") << "Greyed" << int(QStyle::State_Enabled) << QColor(Qt::red);
        QTest::newRow("grey hover is no colour") << "Greyed" << hovered << QColor(Qt::red);
        QTest::newRow("own hover colour") << "Tinted" << hovered << QColor(Qt::green);
    }

    void standaloneButtonBackground()
    {
        QFETCH(QString, themeClass);
        QFETCH(int, state);
        QTemporaryDir root;
        QDir().mkpath(root.filePath("buttons"));
        for (const auto &[name, content] :
             {std::pair("theme.ini", QByteArray()),
              {"all.theme", "[Greyed]\nbackground = #ff0000\nbackground-hover = #c0c0c0\n"
                            "[Tinted]\nbackground = #ff0000\nbackground-hover = #00ff00\n"}}) {
            QFile file(root.filePath("buttons/") + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const std::optional<ZTheme> theme = ZTheme::load("buttons", {root.path()});
        QVERIFY(theme);
        ZThemeLoader::instance()->setTheme(*theme);
        const auto restore = qScopeGuard([] { ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultLightTheme); });

        QWidget button;
        button.setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
        ZDrovStyleOptionWindowTitleButton option;
        option.rect = {0, 0, 32, 24};
        option.state = QStyle::State(state);
        QTEST(draw(option, ZDrovStyle::CE_DrovStandaloneWindowButton, &button).pixelColor(16, 12), "background");
    }

    void scrollSlider_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QRect>("slider");
        QTest::newRow("two thirds") << 0 << 10 << QRect(0, 100, 6, 200);
        QTest::newRow("no range") << 5 << 5 << QRect(0, 0, 6, 300);
        QTest::newRow("huge range") << 0 << INT_MAX << QRect(0, 270, 6, 30);
    }

    void scrollSlider()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QStyleOptionSlider bar;
        bar.rect = {0, 0, 6, 300};
        bar.orientation = Qt::Vertical;
        bar.minimum = minimum;
        bar.maximum = bar.sliderPosition = maximum;
        QTEST(m_style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider), "slider");
    }

    void comboBoxParts()
    {
        QStyleOptionComboBox box;
        box.rect = {0, 0, 100, 24};
        box.direction = Qt::LeftToRight;
        QCOMPARE(m_style.subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField), QRect(3, 3, 78, 18));
        QCOMPARE(m_style.subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow), QRect(82, 0, 18, 24));
        box.direction = Qt::RightToLeft;
        QCOMPARE(m_style.subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow), QRect(0, 0, 18, 24));
    }

    void avatarsAreRound()
    {
        ZDrovStyleOptionDrovHeaderAvatar header;
        header.rect = {0, 0, 40, 40};
        header.avatar = solidIcon(Qt::blue).pixmap(16);
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovHeaderAvatarIcon, &header), QRect(2, 12, 16, 16));
        header.isLogin = true;
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovHeaderAvatarIcon, &header), QRect(2, 2, 36, 36));
        QImage image = draw(header, ZDrovStyle::CE_DrovHeaderAvatar);
        QCOMPARE(image.pixelColor(20, 4), QColor(Qt::blue));
        QCOMPARE(qAlpha(image.pixel(4, 4)), 0);

        ZDrovStyleOptionDrovStartPageAvatar framed;
        framed.rect = {0, 0, 100, 100};
        framed.avatar = header.avatar;
        framed.avatarMargins = {4, 4, 4, 4};
        framed.frame = solidIcon(Qt::transparent).pixmap(16);
        image = draw(framed, ZDrovStyle::CE_DrovStartPageAvatar);
        QCOMPARE(image.pixelColor(50, 82), QColor(Qt::blue));
        QCOMPARE(qAlpha(image.pixel(50, 88)), 0);
        QCOMPARE(qAlpha(image.pixel(18, 18)), 0);
    }

    void startPageEntryParts()
    {
        ZDrovStyleOptionStartPageEntryWidget entry;
        entry.rect = {0, 0, 56, 60};
        entry.icon = solidIcon(Qt::red);
        entry.iconSize = {24, 24};
        entry.text = "Apps";
        entry.textHeight = 16;
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovStartPageEntryIcon, &entry), QRect(16, 8, 24, 24));
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovStartPageEntryText, &entry), QRect(0, 36, 56, 16));
        entry.vertical = false;
        QCOMPARE(m_style.subElementRect(ZDrovStyle::SE_DrovStartPageEntryText, &entry), QRect(28, 22, 28, 16));
    }

    void tabCountStaysInsideTheListIcon_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("iconSide");
        // The bars give the button an icon of 16 or 24.
        for (const int side : {16, 24}) {
            for (const char *count : {"1", "4", "10", "18", "29", "88", "99"})
                QTest::newRow(qPrintable(QString("%1 in %2").arg(count).arg(side))) << QString(count) << side;
        }
    }

    void tabCountStaysInsideTheListIcon()
    {
        QFETCH(QString, count);
        QFETCH(int, iconSide);
        ZDrovTabFileListButton button;
        button.setStyle(&m_style);
        button.setIconSize({iconSide, iconSide});
        const auto picture = [this, &button](const QString &text, bool withIcon) {
            button.setText(text);
            ZStyleOptionLiteButton option;
            option.initFrom(&button);
            option.rect = {{}, button.size()};
            option.text = text;
            option.iconSize = button.iconSize();
            if (withIcon)
                option.icon = button.icon();
            return draw(option, ZDrovTabFileListButton::StyleElement, &button);
        };

        // The box's left and right sides are the first two runs of ink across its middle.
        const QImage icon = picture({}, true);
        QVector<int> sides;
        for (int x = 0, y = icon.height() / 2; x < icon.width() && sides.size() < 2; ++x) {
            if (qAlpha(icon.pixel(x, y)) > 0 && (x == 0 || qAlpha(icon.pixel(x - 1, y)) == 0))
                sides.append(x);
        }
        QCOMPARE(sides.size(), 2);

        // A clear column stays between the digits and each side of the box.
        const auto [first, last] = inkedColumns(picture(count, false));
        QVERIFY2(
            first > sides[0] + 1 && last < sides[1] - 1,
            qPrintable(QString("digits %1-%2, box sides %3 and %4").arg(first).arg(last).arg(sides[0]).arg(sides[1])));
    }

private:
    ZDrovStyleTab tab(int width, const QString &title = {})
    {
        ZDrovStyleTab option;
        option.styleObject = &m_widget;
        option.state = QStyle::State_Enabled;
        option.rect = {0, 0, width, 38};
        option.pageType = ZDrovPluginWidget::pageArdo;
        option.icon = solidIcon(Qt::red);
        option.text = title;
        return option;
    }

    QImage draw(const QStyleOption &option, QStyle::ControlElement element = ZDrovStyle::CE_DrovTab,
                const QWidget *widget = nullptr)
    {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_style.drawControl(element, &option, &painter, widget ? widget : &m_widget);
        painter.end();
        return image;
    }

    ZDrovStyle m_style;
    ZDrovTab m_widget{nullptr};
};

DROV_APP_TEST_MAIN(TestStyleDrawing, test::ShellApplication)
#include "tst_styledrawing.moc"
