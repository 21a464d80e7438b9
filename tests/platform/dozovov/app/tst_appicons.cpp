/*
 * Exercises ZAppMgr's icon handling with small generated pictures whose pixels can be compared
 * exactly. Each test builds its own manager, registers addresses under one shared key with
 * addIconUrl, then asks getIcon for the result and samples two pixels of it. Picture files live in
 * a temporary folder that belongs to the test object, so they are shared by all tests and each
 * test uses its own file names. The flag given to getIcon matters: with true the icon is kept
 * until setupIconLoader is called, with false the file is read again.
 */
#include "dozovov/app/zappmgr.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr int Side = 16;
const QString Key = QStringLiteral("appcmd_tabcontextmenu_convert");

// The coloured square covers pixels 4 to 11 both ways, so the middle at (8, 8) is opaque and the
// corner at (0, 0) stays transparent. colours() relies on both.
QImage picture(const QColor &color)
{
    QImage image(Side, Side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, color);
    }
    return image;
}

QString dataAddress(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

/// The middle and a corner of the icon's picture.
std::pair<QColor, QColor> colours(const QIcon &icon)
{
    const QImage image = icon.pixmap(Side, Side).toImage();
    return {image.pixelColor(Side / 2, Side / 2), image.pixelColor(0, 0)};
}

} // namespace

/// The app manager's icons: registered by address under a key, read on request, and given one colour.
class TestAppIcons : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // Gives an empty string when the picture can't be written, so a caller can tell a failed setup
    // from a wrong icon.
    QString saved(const QString &name, const QColor &color) const
    {
        const QString path = folder.filePath(name);
        return picture(color).save(path) ? path : QString();
    }

private slots:
    void theFirstAddressThatGivesAPictureIsTheIcon_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QColor>("shown");
        const QString red = saved("red.png", Qt::red);
        const QString blue = saved("blue.png", Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        test::writeFile(folder.filePath("broken.png"), "no picture");
        // These 2 MiB (2,097,152 bytes) of 'x' are no picture either, so the row that uses them
        // expects the address to be passed over.
        test::writeFile(folder.filePath("huge.png"), QByteArray(2 * 1024 * 1024, 'x'));

        QTest::newRow("path") << QStringList{red, blue} << QColor(Qt::red);
        QTest::newRow("file address") << QStringList{QUrl::fromLocalFile(blue).toString()} << QColor(Qt::blue);
        QTest::newRow("data address") << QStringList{dataAddress(picture(Qt::green))} << QColor(Qt::green);
        // The readable address comes last, so blue appears only if all six before it are skipped
        // without ending the search.
        QTest::newRow("unreadable ones passed over") << QStringList{"https://icons.example/convert.png",
                                                                    folder.filePath("missing.png"),
                                                                    folder.filePath("broken.png"),
                                                                    folder.filePath("huge.png"),
                                                                    "data:image/png;base64,@@",
                                                                    "relative.png",
                                                                    blue}
                                                     << QColor(Qt::blue);
        // An invalid QColor stands for "no icon expected"; the test turns it into a check for a
        // null icon.
        QTest::newRow("none readable") << QStringList{"https://icons.example/convert.png"} << QColor();
        QTest::newRow("no address") << QStringList{} << QColor();
    }

    void theFirstAddressThatGivesAPictureIsTheIcon()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QColor, shown);
        ZAppMgr apps;
        for (const QString &address : addresses)
            apps.addIconUrl(Key, address);
        // An empty address must change nothing: in the "no address" row it is the only one added,
        // and the icon must still be null.
        apps.addIconUrl(Key, {});
        for (const bool themed : {true, false}) {
            const QIcon icon = apps.getIcon(Key, themed);
            QCOMPARE(icon.isNull(), !shown.isValid());
            if (shown.isValid())
                QCOMPARE(colours(icon).first, shown);
        }
        // A key with no registered address gives a null icon, even while another key has one.
        QVERIFY(apps.getIcon("appcmd_tabcontextmenu_other", true).isNull());
    }

    void anUnreadableAddressIsLoggedOnce()
    {
        ZAppMgr apps;
        // The address is registered twice and requested twice, yet one log line is expected. Its
        // file name, once.png, appears in no other test, so their messages can't add to the count.
        apps.addIconUrl(Key, "https://icons.example/once.png");
        apps.addIconUrl(Key, "https://icons.example/once.png");
        apps.getIcon(Key, false);
        apps.getIcon(Key, false);
        QCOMPARE(test::logText().count("cannot be read from https://icons.example/once.png"), 1);
    }

    // A themed icon is kept until the skin changes; any other is read anew.
    void aSkinChangeDrawsTheIconsAnew()
    {
        ZAppMgr apps;
        const QString path = saved("changing.png", Qt::red);
        apps.addIconUrl(Key, path);
        QCOMPARE(colours(apps.getIcon(Key, true)).first, QColor(Qt::red));

        // The new picture replaces the old one under the same path, so red afterwards can only
        // come from a kept icon and blue from a fresh read.
        QVERIFY(picture(Qt::blue).save(path));
        QCOMPARE(colours(apps.getIcon(Key, true)).first, QColor(Qt::red));
        QCOMPARE(colours(apps.getIcon(Key, false)).first, QColor(Qt::blue));
        apps.setupIconLoader();
        QCOMPARE(colours(apps.getIcon(Key, true)).first, QColor(Qt::blue));
    }

    void aBoundIconTakesOneColour()
    {
        ZAppMgr apps;
        apps.addIconUrl(Key, saved("bound.png", Qt::blue));
        const QIcon icon = apps.getIcon(Key, true);

        const auto [middle, corner] = colours(apps.bindIconColor(icon, "#1f8040"));
        QCOMPARE(middle, QColor("#1f8040"));
        // Recolouring must leave transparency alone: the corner keeps alpha 0 instead of becoming
        // part of a filled square.
        QCOMPARE(corner.alpha(), 0);
        // An empty colour, or a name that resolves to none, leaves the icon's own blue in place.
        QCOMPARE(colours(apps.bindIconColor(icon, {})).first, QColor(Qt::blue));
        QCOMPARE(colours(apps.bindIconColor(icon, "NoSuchThemeClass")).first, QColor(Qt::blue));
        QVERIFY(apps.bindIconColor(QIcon(), "#1f8040").isNull());
    }
};

DROV_GUI_TEST_MAIN(TestAppIcons)
#include "tst_appicons.moc"
