/*
 * Exercises the theme layer from description to pixel: themes are written into temporary folders
 * or taken from the program's resources, loaded through ZTheme or made current through
 * ZThemeLoader, and their values, icons and painted pictures are compared with what is expected.
 * The light theme is put back before each test, so a test may leave another one current. Several
 * tests take their expectation from an independent reader, such as QSettings, QXmlStreamReader or
 * QSvgRenderer, rather than from fixed numbers. The current theme, the pictures in memory and the
 * drawing thread belong to the whole process, which is why tests of the kept pictures first move
 * to a process and a cache folder of their own.
 */
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zpicturestore.h"
#include "dozovov/theme/zresourceloader.h"
#include "dozovov/theme/zthemedicon_p.h"
#include "dozovov/theme/zthemeloader.h"
#include "os/damagedfile.h"
#include "os/inifile.h"
#include "os/paths.h"
#include "support/desktop.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/info.h"

#include <QSvgRenderer>
#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <optional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace ZDrawHelper;

namespace {

// An empty description still makes an empty theme.ini. Writing to a folder that already holds a
// theme replaces both files, which layersComeAndGo uses to edit a theme that is already loaded.
// QVERIFY returns from this helper alone: the test counts as failed, but its caller runs on.
void writeTheme(const QString &folder, const QByteArray &description, const QByteArray &values)
{
    QDir().mkpath(folder);
    // The folder comes without a slash at its end, so the names bring their own. Each QFile is
    // closed, and thereby flushed, at the end of its round, so both files are complete when the
    // function returns.
    for (const auto &[name, content] : {std::pair("/theme.ini", description), std::pair("/all.theme", values)}) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
}

// Asks for a square of the given side. The picture that comes back need not measure exactly that,
// so callers that go on to look up or render the same picture take its size() instead of repeating
// the side.
QImage picture(const QIcon &icon, QIcon::Mode mode = QIcon::Normal, int side = 16)
{
    return icon.pixmap(side, mode).toImage();
}

// Compares with a wholly transparent image of the same size and format, since images of different
// formats do not compare equal. A null image counts as blank too, so an icon that gives no picture
// at all is caught as well.
bool isBlank(const QImage &image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image == blank;
}

// Names come without folder or last suffix, so two drawings of one name in different subfolders
// appear twice; shippedThemesAreSound relies on that to find clashes. Sorting makes the result
// independent of the order in which the folders are walked.
QStringList drawingNames()
{
    QStringList names;
    for (QDirIterator files(":/icons_svg", QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        names << QFileInfo(files.next()).completeBaseName();
    names.sort();
    return names;
}

// Set for the child process. It stops the child's runAlone() from starting yet another child, so
// that the body of the test is run there.
constexpr char AloneVariable[] = "DROV_TEST_PICTURES_ALONE";

/// Runs the current test again in a process of its own, for a test that watches the kept pictures: this process's
/// drawing thread saves what the tests before drew a while after they drew it, into whatever cache folder is current
/// by then, and may write a picture again after the test has put another one in its place. Nothing in that process;
/// here, how it ended.
std::optional<int> runAlone()
{
    if (qEnvironmentVariableIsSet(AloneVariable))
        return std::nullopt;
    // QtTest takes "function:row" on the command line, so the child repeats one row of a
    // data-driven test and not the whole table. A test without data has no tag and is named by its
    // function alone.
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag())
        test += u':' + QString::fromLatin1(row);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(AloneVariable, "1");
    child.setProcessEnvironment(environment);
    // The child's output goes straight to this process's output, so the message of a check that
    // fails there is still seen, while the parent itself reports only the exit code.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {test});
    // One test in the child may wait up to test::Patience at several places, so the parent allows
    // more than a single such wait before it gives up.
    if (!child.waitForFinished(3 * test::Patience)) {
        // The second wait lets the killed process end before its QProcess is destroyed.
        child.kill();
        child.waitForFinished();
        return -1;
    }
    // After a crash the exit code means nothing, so it is reported as -1. A QtTest program
    // otherwise exits with 0 when nothing failed, which is what callers compare with.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

/// For as long as it lives, the user's cache is a new, empty folder.
class FreshCache
{
public:
    // Members are initialised before the body runs, so m_outer holds the old value and m_folder
    // exists by the time the variable is changed.
    FreshCache()
        : m_outer(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.path()));
    }
    // A variable that was not set before comes back as an empty one, which the XDG base directory
    // rules treat alike. Work still queued on the drawing thread after this point goes to the
    // outer cache.
    ~FreshCache() { qputenv("XDG_CACHE_HOME", m_outer); }

private:
    const QByteArray m_outer;
    // Removed with its content after the destructor's body has run, so the variable no longer
    // points at the folder when it goes.
    const QTemporaryDir m_folder;
};

/// The icon's drawing as the renderer reads it, in the icon's colour.
QByteArray drawingOf(const QString &name)
{
    // Both the file and the colour come from the theme that is current at the call, so the same
    // name gives other bytes after a change of theme. QColor::name() has the form #rrggbb: red
    // turns fill="currentColor" into fill="#ff0000", and an alpha would not show here.
    const ZThemedIcon::Picture drawing = ZThemedIcon::resolve(name);
    return test::readFile(drawing.path).replace("currentColor", drawing.color.name().toLatin1());
}

// The reference picture, drawn by QSvgRenderer directly, without the icon engine, its drawing
// thread or the store. The drawing is stretched over the whole image.
QImage rendered(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds arbitrary pixels, and the renderer paints only where the
    // drawing has shapes.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(drawingOf(name)).render(&painter);
    return image;
}

/// The stored picture of the icon at that size, once it is there.
QImage storedPicture(const QString &name, const QSize &size)
{
    // Looks under the name that belongs to the current theme's colour and to full opacity, 255.
    // Saving happens on another thread some time after painting, so callers poll this until it
    // equals what they saw painted.
    return ZPictureStore::read(ZPictureStore::nameOf(drawingOf(name), size, 255), size);
}

// Shows common controls in their differing states, together with a list of all shipped drawings.
// The widgets are made without a parent and pass to the window when the grid takes them; the list
// owns its items.
void fillWithControls(QWidget *window)
{
    auto *grid = new QGridLayout(window);
    auto *primary = new QPushButton("Save");
    primary->setDefault(true);
    auto *disabled = new QPushButton("Disabled");
    disabled->setEnabled(false);
    auto *check = new QCheckBox("Checked");
    check->setChecked(true);
    auto *radio = new QRadioButton("Chosen");
    radio->setChecked(true);
    auto *combo = new QComboBox;
    combo->addItem("A choice");
    auto *progress = new QProgressBar;
    progress->setValue(40);
    auto *list = new QListWidget;
    list->setViewMode(QListView::IconMode);
    list->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    list->setGridSize(ZLiteStyle::dpiScaledSize(30, 30));
    for (const QString &name : drawingNames())
        new QListWidgetItem(loadIcon(name), {}, list);

    const QList<QWidget *> controls = {primary,      new QPushButton("Cancel"),
                                       disabled,     new QLineEdit("Some text"),
                                       check,        new QCheckBox("Clear"),
                                       radio,        new QRadioButton("Other"),
                                       combo,        progress,
                                       new QSpinBox, new QLabel("A label")};
    // Four to a row: control 5, the clear check box, goes to row 5 / 4 = 1 and column 5 % 4 = 1.
    // The twelve controls fill rows 0 to 2.
    for (int i = 0; i < controls.size(); ++i)
        grid->addWidget(controls[i], i / 4, i % 4);
    // Row 3 is the first free one and the list spans its four columns. A thirteenth control above
    // would land on the same row, so this number has to grow with the controls.
    grid->addWidget(list, 3, 0, 1, 4);
    window->resize(ZLiteStyle::dpiScaledSize(620, 290));
}

} // namespace

// The tests share one application, so pictures already drawn stay in memory from one to the next.
// A test that has to see a picture drawn or read anew calls resetDeviceDependentResources() first.
class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first init(), so the application's font is taken from the theme that the
    // loader holds at the start.
    void initTestCase()
    {
        (new ZLiteStyle)->setStyleToApp();
        QApplication::setFont(getFontFromTheme("ZDrovApplication", Prop_Text));
    }

    // Also takes away themes that a test built itself and made current. If it fails, QtTest does
    // not run the test function that was to follow.
    void init() { QVERIFY(ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultLightTheme)); }

    // A shipped theme's description that is not plain is read as settings from the program's resources.
    void aShippedDescriptionIsReadAsSettings()
    {
        const QString root = QString(ZThemeLoader::BuiltInRoot) + '/';
        // The dark theme names the light one as its base, so it has to state only what differs. A
        // file that does not exist reports Missing, which keeps it apart from one that was opened
        // and says nothing.
        const os::IniValues dark = os::readIniFile(root + ZThemeLoader::DefaultDarkTheme + "/theme.ini", "UTF-8");
        QCOMPARE(dark.state, os::UserFileState::Opened);
        QCOMPARE(dark.values.value("base").toString(), QString(ZThemeLoader::DefaultLightTheme));
        QVERIFY(dark.values.value("dark").toBool());
        QCOMPARE(os::readIniFile(root + "none/theme.ini").state, os::UserFileState::Missing);
    }

    // Makes each built-in theme current in turn, so that icons are resolved and painted with that
    // theme's own colours and aliases.
    void shippedThemesAreSound()
    {
        const QStringList names = QDir(ZThemeLoader::BuiltInRoot).entryList(QDir::Dirs);
        QVERIFY(names.contains(ZThemeLoader::DefaultDarkTheme));
        for (const QString &name : names) {
            QVERIFY(ZThemeLoader::instance()->setTheme(name));
            const ZTheme &theme = ZThemeLoader::instance()->theme();
            QCOMPARE(theme.errors(), QStringList());
            // Ties the folder's name to what the description says: a new theme whose name ends in
            // _dark must also declare itself dark, and a dark theme must carry that ending.
            QCOMPARE(isDarkSkin(), name.endsWith("_dark"));
            for (const QString &icon : theme.iconNames() + drawingNames())
                QVERIFY2(!isBlank(picture(loadIcon(icon), QIcon::Normal, 256)), qPrintable(icon));
        }
        QStringList drawings = drawingNames();
        // removeDuplicates() returns how many entries it took out. Icons are looked up by bare
        // name, without their subfolder, so two drawings of one name could not be told apart.
        QCOMPARE(drawings.removeDuplicates(), 0);
    }

    // Walks the ways in which a missing value is found elsewhere: in the base theme, in a class
    // with a shorter name, in the class inherited from, and in the property without its state.
    void valuesFallBack()
    {
        QTemporaryDir root;
        writeTheme(root.filePath("base"), "",
                   "[palette]\nmain = #0000ff\nsoft = @main/50%\n"
                   "[Tab]\ntext = @main font(13 bold)\ntext-hover = @soft\nradius = 4\nborder = #010203\n"
                   "[Tab-Start]\ntext = #00ff00\n[Button : Tab]\nradius = 6\n");
        // Replaces nothing but one palette colour. The base's "@main" must then give red, so
        // references are resolved after the palettes of both themes are joined.
        writeTheme(root.filePath("derived"), "base = base", "[palette]\nmain = #ff0000\n");
        const auto theme = ZTheme::load("derived", {root.path()});
        QVERIFY(theme);
        ZThemeLoader::instance()->setTheme(*theme);

        QCOMPARE(getColorFromTheme("Tab", "text"), QColor(Qt::red));
        // No class has this name, so its last part is dropped: Tab-Start-Other becomes Tab-Start,
        // whose own green comes before the red of Tab.
        QCOMPARE(getColorFromTheme("Tab-Start-Other", "text"), QColor(Qt::green));
        // Tab-Start has no text-hover and Tab says @soft, which is @main/50%: the red of the
        // derived theme with alpha 255 / 2, rounded to 128.
        QCOMPARE(getColorFromTheme("Tab-Start", "text-hover"), QColor(255, 0, 0, 128));
        // Button inherits from Tab, and neither has border-down, so the plain border of Tab
        // answers. With the last argument false, as in the next check, the same question gives the
        // caller's default instead.
        QCOMPARE(getColorFromTheme("Button", "border-down"), QColor(1, 2, 3));
        QCOMPARE(getColorFromTheme("Button", "border-down", Qt::cyan, false), QColor(Qt::cyan));
        QCOMPARE(getHintFromTheme("Button", "radius"), 6);
        QCOMPARE(getHintFromTheme("Missing", "radius", 9), 9);
        // Neither Tab-Start's text nor Tab's text-hover names a font, so the bold one comes from
        // Tab's text. Colour and font thus fall back separately, each to the nearest value that
        // states it.
        QVERIFY(getFontFromTheme("Tab-Start", "text-hover").bold());
    }

    // A theme whose chain of bases does not end, or whose name leads out of the theme folders, is
    // refused as a whole. Lines that cannot be read cost only themselves and are listed in
    // errors().
    void faultyThemesAreContained()
    {
        QTemporaryDir root;
        writeTheme(root.filePath("loop"), "base = loop", "");
        writeTheme(root.filePath("orphan"), "base = gone", "");
        writeTheme(root.filePath("typos"), "", "[palette]\na = @a\n[A : A]\nx = @gone\nnonsense\ny = font(big) 3\n");
        // The second search folder is "loop" itself, so "../typos" would lead to a theme that
        // exists, as "loop/../typos" does from the first folder. Both must be refused for their
        // form and not because nothing is there. The empty name would stand for the search folder.
        for (const char *name : {"loop", "orphan", "../typos", "loop/../typos", ""})
            QVERIFY2(!ZTheme::load(name, {root.path(), root.filePath("loop")}), name);

        const auto theme = ZTheme::load("typos", {root.path()});
        QCOMPARE(theme->errors().size(), 4);
        // The 3 that follows font(big) is still read: one term of a value does not take the others
        // down with it.
        QCOMPARE(theme->value("A", "y").number.value_or(0), 3);
    }

    // A skin is read only from files, and without waiting: a pipe in the place of its description holds no start up,
    // and stays. The skin is read without it.
    void aPipeInASkinHoldsNothingUp()
    {
        QTemporaryDir root;
        writeTheme(root.filePath("piped"), "dark = true", "[palette]\nmain = #0000ff\n");
        const QString path = root.filePath("piped/theme.ini");
        // mkfifo() fails where something already exists, so the description just written has to go
        // first.
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // Nobody ever opens the other end of this pipe for writing, so a plain blocking open for
        // reading would never return and the test would hang here.
        const auto theme = ZTheme::load("piped", {root.path()});
        QVERIFY(theme);
        // The removed description said dark = true. False is what a theme gets that has no
        // description, which shows that nothing was kept from it.
        QVERIFY(!theme->isDark());
        // Exists and yet is no regular file: the pipe was neither deleted nor replaced.
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }

    // The description says what the toolkit's INI settings would read from it, in plain and in fancier forms.
    void descriptionsReadAsSettingsWould_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<bool>("dark");
        QTest::newRow("plain") << QByteArray("; a comment\n# another\n\ndark = true\r\n") << true;
        QTest::newRow("false") << QByteArray("dark=false") << false;
        QTest::newRow("number") << QByteArray("dark = 1") << true;
        QTest::newRow("keys keep their case") << QByteArray("Dark = true") << false;
        // This row and the next need the sibling theme "darkbase", which the test writes for all
        // rows: a theme that says nothing of dark takes the base's answer, and its own answer wins
        // over the base's.
        QTest::newRow("from the base") << QByteArray("base = darkbase\ntitle = Night") << true;
        QTest::newRow("over the base") << QByteArray("base = darkbase\ndark = false") << false;
        QTest::newRow("quoted") << QByteArray("dark = \"false\"") << false;
        QTest::newRow("comment after the value") << QByteArray("dark = false ; not yet") << false;
        QTest::newRow("general section") << QByteArray("[General]\ndark = true") << true;
        QTest::newRow("other section") << QByteArray("[Other]\ndark = true") << false;
        // A value with a bare comma becomes a list of strings in QSettings, and a list converts to
        // false.
        QTest::newRow("list") << QByteArray("dark = false, true") << false;
    }

    void descriptionsReadAsSettingsWould()
    {
        QFETCH(QByteArray, description);
        QFETCH(bool, dark);
        QTemporaryDir root;
        writeTheme(root.filePath("darkbase"), "dark = true", "");
        writeTheme(root.filePath("theme"), description, "");
        const auto theme = ZTheme::load("theme", {root.path()});
        QVERIFY(theme);
        QCOMPARE(theme->isDark(), dark);
        // QSettings sees a single file and knows nothing of bases. For "base = darkbase" it would
        // answer false where the theme is rightly dark, so rows that name a base are compared with
        // the expected column alone.
        if (!description.contains("base"))
            QCOMPARE(QSettings(root.filePath("theme/theme.ini"), QSettings::IniFormat).value("dark").toBool(), dark);
    }

    // Generated descriptions, most in the plain form and some with more, read as the toolkit's INI settings read them.
    void generatedDescriptionsReadAsSettingsWould()
    {
        // The plain pieces make up ordinary descriptions; the others hold escapes, quotes, lists,
        // odd spaces and line ends. They are kept apart so that most lines stay plain while each
        // description can still get a piece of the other kind.
        struct Fragments
        {
            QByteArrayList plain;
            QByteArrayList other;
        };
        const Fragments starts{{"", "  ", ";", "#"}, {"[General]\n", "[Other]\n", "\xef\xbb\xbf"}};
        const Fragments keys{{"dark", "base", "Dark", "title", "a.b"}, {"x y", "dark\\x", "%64ark", ""}};
        const Fragments separators{{"=", " = ", "\t=\t"}, {"==", "", "\v=\f"}};
        const Fragments values{{"true", "false", "1", "0", "", "TRUE", " true ", "darkbase", "nosuchbase"},
                               {"\"false\"", "false ; later", "a,b", "%41", "@Invalid()", "tr\\ue", "\xc3\xa9", "x=y",
                                "tr\"ue", "false\v", "0\xc2\xa0"}};
        const Fragments ends{{"\n", "\r\n"}, {"\r", "\\\n", "\n\r"}};
        QTemporaryDir root;
        writeTheme(root.filePath("darkbase"), "dark = true", "");
        // The fixed seed yields the same numbers in each run, so a description that fails comes up
        // again when the test is repeated.
        std::mt19937 random(5);
        const auto any = [&](const Fragments &fragments) {
            // About one piece in five comes from the less plain list. With five pieces to a line,
            // many lines still consist of plain pieces only.
            const QByteArrayList &list = random() % 5 == 0 ? fragments.other : fragments.plain;
            return list[int(random() % unsigned(list.size()))];
        };
        for (int round = 0; round < 4000; ++round) {
            QByteArray description;
            // Counts down to and including 0, so random() % 4 gives one to four lines: 0 makes one
            // line, 3 makes four.
            for (int line = int(random() % 4); line >= 0; --line)
                description += any(starts) + any(keys) + any(separators) + any(values) + any(ends);
            // A folder for each round, so neither reader can meet what an earlier round wrote
            // under the same path.
            const QString name = "theme" + QString::number(round);
            writeTheme(root.filePath(name), description, "");
            const QSettings settings(root.filePath(name + "/theme.ini"), QSettings::IniFormat);
            const QString base = settings.value("base").toString();
            // Of the themes that can be named here only "darkbase" exists, so any other base,
            // "nosuchbase" or "true" for example, has to make load() fail. A base that is a list
            // converts to an empty string and counts as none.
            const bool loads = base.isEmpty() || base == "darkbase";
            const auto theme = ZTheme::load(name, {root.path()});
            QVERIFY2(theme.has_value() == loads, description.constData());
            // The default passed to value() stands in for inheritance. A description without dark
            // but with base = darkbase must come out dark, and one without either must not.
            if (loads)
                QVERIFY2(theme->isDark() == settings.value("dark", !base.isEmpty()).toBool(), description.constData());
        }
    }

    // A term is a word with parentheses up to the first closing one, which may hold spaces, or else runs up to a space.
    void termsOfAValue()
    {
        QTemporaryDir root;
        // Each property shows one rule of the splitting: spaces inside parentheses, a tab between
        // terms, a parenthesis that never closes, a term that follows the closing one directly,
        // and a parenthesis after something other than a plain word.
        writeTheme(root.filePath("terms"), "",
                   "[palette]\nmain = #ff0000\n[A]\nboth = font(13  bold) @main\n"
                   "swept = gradient(down #ff0000 #0000ff)\t4\nopen = abc(def\nglued = font(9)7\nsplit = a-b(c d)\n"
                   "faded = @main/50% 2\n");
        const auto theme = ZTheme::load("terms", {root.path()});
        QVERIFY(theme);
        // The one error is the rest of "a-b(c d)". As "a-b" is no plain word, the term ends at the
        // space and leaves "d)", which is nothing readable. The split line is the eighth of the
        // file, counted from [palette].
        QCOMPARE(theme->errors().size(), 1);
        QVERIFY2(theme->errors().first().endsWith("all.theme:8: cannot read d)"), qPrintable(theme->errors().first()));

        const ZTheme::Value both = theme->value("A", "both");
        QCOMPARE(both.font->pixelSize, 13);
        QCOMPARE(both.font->weight, int(QFont::Bold));
        QCOMPARE(both.brush->color(), QColor(Qt::red));
        const ZTheme::Value swept = theme->value("A", "swept");
        QCOMPARE(swept.brush->style(), Qt::LinearGradientPattern);
        QCOMPARE(swept.number.value_or(0), 4);
        // Without a closing parenthesis the term runs on to the end of the value and is taken as
        // the name of a picture.
        QCOMPARE(theme->value("A", "open").picture.value_or(QString()), QString("abc(def"));
        // font(9)7 ends its first term at the closing parenthesis, so the 7 is a number of its own
        // though no space parts them.
        QCOMPARE(theme->value("A", "glued").font->pixelSize, 9);
        QCOMPARE(theme->value("A", "glued").number.value_or(0), 7);
        QCOMPARE(theme->value("A", "split").picture.value_or(QString()), QString("a-b(c"));
        QCOMPARE(theme->value("A", "faded").brush->color(), QColor(255, 0, 0, 128));
        QCOMPARE(theme->value("A", "faded").number.value_or(0), 2);
    }

    // Values of one colour, however written and in whichever class, hold one brush; another alpha is another colour.
    void valuesOfOneColourShareABrush()
    {
        QTemporaryDir root;
        writeTheme(root.filePath("shared"), "",
                   "[palette]\nmain = #ff0000\n[A]\nplain = #FF0000 3\n[B]\nreferred = @main\n"
                   "faded = @main/50%\nswept = gradient(down #ff0000 #ff0000)\n");
        const auto theme = ZTheme::load("shared", {root.path()});
        QVERIFY(theme);
        QVERIFY(theme->errors().isEmpty());
        // QBrush::color() returns a reference into the brush's shared data, so equal addresses
        // mean one shared brush and not merely equal colours. The Value is a temporary, but the
        // theme's own brush keeps that data alive.
        const QColor *plain = &theme->value("A", "plain").brush->color();
        const ZTheme::Value referred = theme->value("B", "referred");
        const ZTheme::Value faded = theme->value("B", "faded");
        QCOMPARE(referred.brush->color(), QColor(Qt::red));
        QCOMPARE(&referred.brush->color(), plain);
        QCOMPARE(faded.brush->color(), QColor(255, 0, 0, 128));
        QVERIFY(&faded.brush->color() != plain);
        // Both ends of this gradient have the same colour, and it still stays a gradient and is
        // not turned into the plain brush.
        QCOMPARE(theme->value("B", "swept").brush->style(), Qt::LinearGradientPattern);
    }

    // A folder and values laid over a theme take the place of what they name, a palette colour in every class that
    // refers to it too, and each line that cannot be read is reported once, however often the theme is resolved.
    void layersLieOverTheTheme()
    {
        QTemporaryDir root;
        // The base has one line that cannot be read, the eighth. Class C inherits from A, so later
        // changes to A have to reach C as well.
        writeTheme(
            root.filePath("base"), "",
            "[palette]\nmain = #0000ff\n[A, B]\nfill = @main\nradius = 2\n[C : A]\nicon = c.png\nbroken = @gone\n");
        const QString layer = root.filePath("layer");
        QDir().mkpath(layer);
        QFile file(layer + "/over.theme");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[palette]\nmain = #ff0000\n[B]\nradius = 5\n[D]\nnonsense\n");
        // Closed before the theme reads the folder, since the text may still sit in the buffer
        // until then.
        file.close();

        auto theme = ZTheme::load("base", {root.path()});
        QVERIFY(theme);
        QCOMPARE(theme->errors().size(), 1);
        QVERIFY(theme->addFolder(layer));
        // A folder that is not there is refused by the return value. It adds nothing to errors(),
        // as the full list below shows.
        QVERIFY(!theme->addFolder(root.filePath("missing")));
        theme->addValues({{"A", {{"radius", "7"}}}, {"E", {{"fill", "@main/50%"}}}});
        // A second call adds to the first one: A keeps the radius 7 laid over it just before, and
        // now gets a value that cannot be read.
        theme->addValues({{"A", {{"broken", "@gone too"}}}});

        QCOMPARE(theme->value("A", "fill").brush->color(), QColor(Qt::red));
        QCOMPARE(theme->value("C", "fill").brush->color(), QColor(Qt::red));
        QCOMPARE(theme->value("E", "fill").brush->color(), QColor(255, 0, 0, 128));
        // A has 2 in its file and 7 laid over it. B has 2 in its file and 5 from the folder. C
        // states no radius, so it follows A to 7.
        QCOMPARE(theme->value("A", "radius").number.value_or(0), 7);
        QCOMPARE(theme->value("B", "radius").number.value_or(0), 5);
        QCOMPARE(theme->value("C", "radius").number.value_or(0), 7);
        QCOMPARE(theme->value("C", "icon").picture.value_or(QString()), QString("c.png"));
        // A class counts as present even when its only line could not be read.
        QVERIFY(theme->hasClass("D"));
        QVERIFY(!theme->hasClass("F"));
        QCOMPARE(theme->paletteColor("main"), QColor(Qt::red));
        // Errors follow the layers: the theme's file, the folder, then the values. Laid values
        // have no file or line, so their class and property name the place. The theme has been
        // resolved several times by now, and yet each fault is listed once.
        const QStringList expected = {root.filePath("base/all.theme") + ":8: cannot read @gone",
                                      layer + "/over.theme:6: expected [Class] or property = value",
                                      "A broken: cannot read @gone"};
        QCOMPARE(theme->errors(), expected);

        // The look's own files are read again.
        auto shipped = ZTheme::load(ZThemeLoader::DefaultLightTheme, {ZThemeLoader::BuiltInRoot});
        QVERIFY(shipped);
        const QStringList icons = shipped->iconNames();
        const QColor accent = shipped->paletteColor("accent");
        QVERIFY(!icons.isEmpty() && accent.isValid());
        // Laying a value over the theme resolves it anew. Icons and palette must come out as
        // before, though they are not part of what was laid.
        shipped->addValues({{"Extra", {{"radius", "3"}}}});
        QCOMPARE(shipped->iconNames(), icons);
        QCOMPARE(shipped->paletteColor("accent"), accent);
        QCOMPARE(shipped->value("Extra", "radius").number.value_or(0), 3);
        QCOMPARE(shipped->errors(), QStringList());
    }

    // Each property keeps its own value among names that differ only by case, that sort next to each other, or that
    // hold letters beyond ASCII, from a file and laid over the theme alike.
    void namesKeepTheirOwnValues()
    {
        // Chosen to part names that a careless order or comparison would join. U+1F600, for
        // instance, sorts before U+FF41 by its UTF-16 units but after it by its UTF-8 bytes, so a
        // table sorted one way and searched the other would miss it.
        const QStringList names = {"a",      "A",      "a-b",    "a_b",    "ab",         "\u00e9", "E",
                                   "\u00c9", "\u00ff", "\u0100", "\uff41", "\U0001F600", "\uffee", "Z"};
        QByteArray text = "[K]\n";
        QMap<QString, QVariantMap> laid;
        // The name at index i gets i + 1 in class K, from the file, and 100 + i in class L, from
        // the laid values. A mix-up of names or classes thus shows as a wrong number.
        for (int i = 0; i < names.size(); ++i) {
            text += names[i].toUtf8() + " = " + QByteArray::number(i + 1) + "\n";
            laid["L"].insert(names[i], QString::number(100 + i));
        }
        text += "[\u00c9t\u00e9]\nr = 5\n[icons]\n\u00e9 = e.png\ne = f.png\n";
        QTemporaryDir root;
        writeTheme(root.filePath("base"), "", text);
        auto theme = ZTheme::load("base", {root.path()});
        QVERIFY(theme);
        theme->addValues(laid);
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(theme->value("K", names[i]).number.value_or(0), i + 1);
            QCOMPARE(theme->value("L", names[i]).number.value_or(0), 100 + i);
        }
        // Neither name exists. "aa" sorts between "a" and "ab", and U+00E8 lies just before
        // U+00E9, so a search that settles for the nearest entry would wrongly find a number.
        QVERIFY(!theme->value("K", "aa").number);
        QVERIFY(!theme->value("K", "\u00e8").number);
        QCOMPARE(theme->value(QString("\u00c9t\u00e9"), "r").number.value_or(0), 5);
        QCOMPARE(theme->icon(QString("\u00e9")).picture.value_or(QString()), QString("e.png"));
        QCOMPARE(theme->icon("e").picture.value_or(QString()), QString("f.png"));
    }

    // A value laid over the theme and then taken away again, which leaves its class without values, makes no class,
    // and a theme file edited on disk while the theme is in use changes nothing until the theme is read again.
    void layersComeAndGo()
    {
        QTemporaryDir root;
        writeTheme(root.filePath("base"), "", "[A]\nradius = 2\n");
        auto theme = ZTheme::load("base", {root.path()});
        QVERIFY(theme);
        // Rewrites the files after they were loaded. The addValues() below resolves the theme
        // again, and must do so from what was read at loading: a 9 or a class B would mean that
        // the disk had been asked.
        writeTheme(root.filePath("base"), "", "[A]\nradius = 9\n[B]\nradius = 9\n");

        theme->addValues({{"Custom", {}}, {"A", {{"fill", "#ff0000"}}}});
        // Class Custom was given an empty set of values, as remains when its last value is taken
        // away.
        QVERIFY(!theme->hasClass("Custom"));
        QVERIFY(!theme->hasClass("B"));
        QCOMPARE(theme->value("A", "radius").number.value_or(0), 2);
        QCOMPARE(theme->value("A", "fill").brush->color(), QColor(Qt::red));
        QCOMPARE(theme->errors(), QStringList());
    }

    void iconsFollowThemeAndState()
    {
        // The names stand for the states in turn: at rest, under the pointer and selected. Pixel
        // (8, 8) is the middle of a 16 pixel picture, where the dot is filled with its full
        // colour.
        const QIcon icon = loadIcon("dot;dot-hover;ZDrovTab_Dirty-on");
        QCOMPARE(picture(icon).pixelColor(8, 8), paletteColor("icon"));
        QCOMPARE(picture(icon, QIcon::Active).pixelColor(8, 8), paletteColor("icon-hover"));
        QCOMPARE(picture(icon, QIcon::Selected).pixelColor(8, 8), paletteColor("warning"));
        // No name is given for the disabled state, so the picture at rest is thinned to less than
        // half its opacity.
        QVERIFY(picture(icon, QIcon::Disabled).pixelColor(8, 8).alpha() < 128);
        QCOMPARE(picture(bindIconStyleColor(icon, QColor(Qt::red))).pixelColor(8, 8), QColor(Qt::red));

        const QColor light = paletteColor("icon");
        ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultDarkTheme);
        // Makes sure that the two themes differ in this colour, without which the next check would
        // prove nothing. There the same icon object, made under the light theme, is painted in the
        // dark one's colour.
        QVERIFY(paletteColor("icon") != light);
        QCOMPARE(picture(icon).pixelColor(8, 8), paletteColor("icon"));

        QObject owner;
        regIconColorGroup(&owner, "QCheckBox-Checked");
        // The group was registered for the owner, while the icon is loaded for its child, so the
        // colour group is sought up the chain of parents. The child belongs to the owner and goes
        // with it.
        QCOMPARE(picture(loadIcon("dot", new QObject(&owner))).pixelColor(8, 8), paletteColor("on-accent"));
    }

    // An icon loaded by loadIcoIcon keeps the colours of the theme it was made under, unlike one
    // from loadIcon, which takes those current when it is painted. Its pictures must otherwise
    // equal those of the drawing at the same size.
    void windowIconsHoldEachSize()
    {
        const QIcon icon = loadIcoIcon(":/icons/dot.ico");
        QCOMPARE(icon.availableSizes().size(), 6);
        for (const int side : {16, 48, 128})
            QCOMPARE(picture(icon, QIcon::Normal, side), picture(loadIcon("dot"), QIcon::Normal, side));
        const QIcon again = loadIcoIcon(":/icons/dot.ico");
        QCOMPARE(again.availableSizes(), icon.availableSizes());
        QCOMPARE(picture(again, QIcon::Normal, 24), picture(icon, QIcon::Normal, 24));

        // Two made before either is used share the drawing, which outlives the first of them.
        ZResourceLoader().resetDeviceDependentResources();
        auto first = std::make_unique<QIcon>(loadIcoIcon(":/icons/dot.ico"));
        const QIcon second = loadIcoIcon(":/icons/dot.ico");
        // The first icon goes before anything was asked of either, so the drawing they share must
        // not depend on it.
        first.reset();
        QCOMPARE(second.availableSizes(), icon.availableSizes());
        for (const int side : {16, 64, 128})
            QCOMPARE(picture(second, QIcon::Normal, side), picture(loadIcon("dot"), QIcon::Normal, side));

        // One made in another theme while one of the theme before is still being drawn takes the colours of its own.
        ZResourceLoader().resetDeviceDependentResources();
        const QIcon light = loadIcoIcon(":/icons/dot.ico");
        QVERIFY(ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultDarkTheme));
        const QIcon dark = loadIcoIcon(":/icons/dot.ico");
        QCOMPARE(picture(dark, QIcon::Normal, 48), picture(loadIcon("dot"), QIcon::Normal, 48));
        // The dark theme is current by now, yet this icon must match "second", which was painted
        // under the light one. The last check guards against both themes giving the same picture.
        QCOMPARE(picture(light, QIcon::Normal, 48), picture(second, QIcon::Normal, 48));
        QVERIFY(picture(dark, QIcon::Normal, 48) != picture(light, QIcon::Normal, 48));
    }

    // A picture drawn ahead on the pool is the one that painting draws, in the colours of the theme at paint time.
    void preparedIconsPaintWhatTheyWouldHave()
    {
        const QString names = "dot;dot-hover";
        // The expected pictures are painted in the ordinary way first. The reset that follows
        // drops them, so the prepared icon cannot simply be handed these.
        const QImage drawn = picture(loadIcon(names), QIcon::Normal, 48);
        const QImage hovered = picture(loadIcon(names), QIcon::Active, 48);
        const QImage small = picture(loadIcon(names), QIcon::Normal, 20);
        QVERIFY(!isBlank(drawn));
        ZResourceLoader().resetDeviceDependentResources();

        const QIcon icon = loadIcon(names);
        prepareIcon(icon, {48, 48});
        // The same request twice: the second must neither disturb the first nor change what is
        // painted.
        prepareIcon(icon, {48, 48});
        QCOMPARE(picture(icon, QIcon::Normal, 48), drawn);
        // Preparing names a size and no state. Other states, and the 20 pixel size that was never
        // prepared, must come out right all the same.
        QCOMPARE(picture(icon, QIcon::Active, 48), hovered);
        QCOMPARE(picture(icon, QIcon::Normal, 20), small);

        // Prepared, then painted only after the theme has changed.
        ZResourceLoader().resetDeviceDependentResources();
        const QIcon later = loadIcon(names);
        prepareIcon(later, {48, 48});
        ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultDarkTheme);
        // Prepared under the light theme and painted under the dark one: the picture made ahead
        // has the wrong colours by now and must not be used. The reset and fresh icon below show
        // what the right one looks like.
        const QImage dark = picture(later, QIcon::Normal, 48);
        QVERIFY(dark != drawn);
        ZResourceLoader().resetDeviceDependentResources();
        QCOMPARE(picture(loadIcon(names), QIcon::Normal, 48), dark);

        // Icons that are not the theme's are left alone.
        prepareIcon(QIcon(), {16, 16});
        prepareIcon(loadIcoIcon(":/icons/dot.ico"), {16, 16});
    }

    // A process whose application ends while the drawing thread still has pictures before it ends as it should.
    void applicationEndsWhilePicturesAreBeingDrawn()
    {
        constexpr char QueueAndEnd[] = "DROV_TEST_QUEUE_DRAWINGS_AND_END";
        // This branch runs in the child only. It queues forty pictures of different, large sizes
        // and returns at once, so the application ends while drawings are still waiting.
        if (qEnvironmentVariableIsSet(QueueAndEnd)) {
            const QIcon icon = loadIcon("dot");
            for (int side = 1000; side < 1040; ++side)
                prepareIcon(icon, {side, side});
            return;
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QueueAndEnd, "1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"applicationEndsWhilePicturesAreBeingDrawn"});
        QVERIFY(child.waitForFinished(test::Patience));
        // A crash at the end shows here, and a thread that never stops shows as a failed wait
        // above. The exit code then tells whether the child's own checks passed.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // A picture drawn once is what later runs take from the user's cache, pixel for pixel. Whatever is in its place
    // that is not a sound picture of the user's own is drawn again, and then replaced.
    void picturesAreKeptForLaterRuns()
    {
        if (const std::optional<int> alone = runAlone()) {
            QCOMPARE(*alone, 0);
            return;
        }
        const FreshCache cache;
        // Forgets the pictures in memory and paints again, as a later run would: what appears then
        // has to come from the store or be drawn anew.
        const auto drawAgain = [] {
            ZResourceLoader().resetDeviceDependentResources();
            return picture(loadIcon("dot"), QIcon::Normal, 48);
        };
        const QImage drawn = drawAgain();
        QCOMPARE(drawn, rendered("dot", drawn.size()));
        QTRY_COMPARE_WITH_TIMEOUT(storedPicture("dot", drawn.size()), drawn, test::Patience);
        const QString name = ZPictureStore::nameOf(drawingOf("dot"), drawn.size(), 255);
        const QString path = ZPictureStore::folder() + '/' + name + ".picture";
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(drawAgain(), drawn);

        // A sound picture under that name is what a later run shows.
        QImage red(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        // A picture that the drawing could never give, so when it appears it was surely read from
        // the store.
        red.fill(QColor(255, 0, 0, 128));
        QVERIFY(ZPictureStore::write(name, red));
        QCOMPARE(drawAgain(), red);

        const QString elsewhere = ZPictureStore::folder() + "/elsewhere.picture";
        // Each entry spoils the sound red picture at "path" in its own way and reports whether it
        // managed to. Red is no longer acceptable afterwards, so it gives away a store that
        // overlooked the damage.
        const std::pair<const char *, std::function<bool()>> damages[] = {
            {"a changed byte",
             [&] {
                 QByteArray bytes = test::readFile(path);
                 // Flips the lowest bit of the middle byte. The length stays the same, so only a
                 // check of the content can notice it.
                 bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
                 test::writeFile(path, bytes);
                 return true;
             }},
            {"a cut file", [&] { return QFile::resize(path, QFileInfo(path).size() - 1); }},
            {"a link to a sound picture",
             [&] {
                 // What the link leads to is still whole, so it must be refused for being a link
                 // and not for its bytes.
                 return QFile::rename(path, elsewhere)
                        && ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData())
                               == 0;
             }},
        };
        for (const auto &[damage, apply] : damages) {
            // Puts a sound picture back before each damage, so no round depends on how the one
            // before left the file.
            QVERIFY(ZPictureStore::write(name, red));
            QVERIFY2(apply(), damage);
            QVERIFY2(drawAgain() == drawn, damage);
            // Painting returns before the repaired picture is saved, so the replacement has to be
            // waited for.
            QTRY_VERIFY2_WITH_TIMEOUT(ZPictureStore::read(name, drawn.size()) == drawn, damage, test::Patience);
            QVERIFY2(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink(), damage);
        }
        // The red picture moved aside is unchanged: the new one took the link's place and was not
        // written through it.
        QCOMPARE(ZPictureStore::read("elsewhere", drawn.size()), red);

        // Another skin's colour, or the same drawing at another size, is another picture.
        QVERIFY(ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultDarkTheme));
        const QImage dark = drawAgain();
        QVERIFY(dark != drawn);
        QCOMPARE(dark, rendered("dot", drawn.size()));
        const QImage small = picture(loadIcon("dot"), QIcon::Normal, 20);
        QCOMPARE(small, rendered("dot", small.size()));
        QTRY_COMPARE_WITH_TIMEOUT(storedPicture("dot", drawn.size()), dark, test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(storedPicture("dot", small.size()), small, test::Patience);
        // The dark theme's pictures were saved under names of their own, so the light theme's
        // picture is still there for a change back.
        QCOMPARE(ZPictureStore::read(name, drawn.size()), drawn);

        // The name covers all that decides the pixels: the drawing's bytes, its size, its thinning and the version of
        // the suite that draws it.
        const QByteArray drawing = test::readFile(ZThemedIcon::resolve("dot").path);
        const QString first = ZPictureStore::nameOf(drawing, {16, 16}, 255);
        QCOMPARE(ZPictureStore::nameOf(drawing, {16, 16}, 255), first);
        // The version defaults to the running suite's, so passing that one explicitly gives the
        // same name.
        QCOMPARE(ZPictureStore::nameOf(drawing, {16, 16}, 255, zrt::info::version()), first);
        // Each name differs from the first in one thing only: a byte of the drawing, the height,
        // the width, the opacity or the version. Were one of them left out of the name, a stale
        // picture would be shown after it changed.
        for (const QString &other :
             {ZPictureStore::nameOf(drawing + ' ', {16, 16}, 255), ZPictureStore::nameOf(drawing, {16, 17}, 255),
              ZPictureStore::nameOf(drawing, {17, 16}, 255), ZPictureStore::nameOf(drawing, {16, 16}, 102),
              ZPictureStore::nameOf(drawing, {16, 16}, 255, zrt::info::version() + ".1")})
            QVERIFY(other != first);
        ZResourceLoader().resetDeviceDependentResources();
    }

    // The kept pictures stay within their bound: those written longest ago go first, and so does a draft that a
    // stopped writer left, while a writer's fresh draft and anything else in the folder stay.
    void keptPicturesStayWithinTheirBound()
    {
        if (const std::optional<int> alone = runAlone()) {
            QCOMPARE(*alone, 0);
            return;
        }
        const FreshCache cache;
        // All three pictures have the same size and content, so their files are equally long and
        // the bound can be given as a number of pictures.
        const QSize size(4, 4);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        const QStringList names = {ZPictureStore::nameOf("oldest", size, 255),
                                   ZPictureStore::nameOf("older", size, 255),
                                   ZPictureStore::nameOf("newest", size, 255)};
        const auto pathOf = [](const QString &name) { return ZPictureStore::folder() + '/' + name; };
        const QDateTime now = QDateTime::currentDateTime();
        // The time can be set only through an open file, and ReadWrite opens it without cutting
        // its content. Hours count backwards: 3 means three hours ago.
        const auto ageAt = [&](const QString &path, int hours) {
            QFile file(path);
            return file.open(QIODevice::ReadWrite)
                   && file.setFileTime(now.addSecs(-hours * 3600), QFileDevice::FileModificationTime);
        };
        const auto age = [&](const QString &name, int hours) { return ageAt(pathOf(name), hours); };
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(ZPictureStore::write(names[i], image));
            // Ages of 3, 2 and 1 hours for the oldest, the older and the newest, stated outright
            // because files written within the same moment would have no clear order.
            QVERIFY(age(names[i] + ".picture", 3 - i));
        }
        const qint64 pictureBytes = QFileInfo(pathOf(names[0] + ".picture")).size();
        // The two drafts have names of the same form. This one is aged by two hours below and the
        // other keeps the time of its writing, so age alone decides between them.
        const QString staleDraft = names[0] + ".picture.draft-Ab12Cd";
        const QString freshDraft = names[1] + ".picture.draft-Ef34Gh";
        // Named like a picture or a draft by another hand, and as old as a stale draft: none of them is the store's.
        const QStringList foreign = {"notes.txt",
                                     names[0] + ".picture.backup",
                                     names[0] + ".picture.orig12",
                                     names[0] + ".picture.Holida",
                                     names[0] + ".picture.draft-Ab12C",
                                     names[0] + ".picture.draft-Ab12C!",
                                     names[0].toUpper() + ".picture"};
        for (const QString &other : QStringList{staleDraft, freshDraft} + foreign)
            test::writeFile(pathOf(other), "draft");
        for (const QString &old : QStringList{staleDraft} + foreign)
            QVERIFY(age(old, 2));
        // A link named like a picture, the oldest of all, is not the store's, and nor is the user's file it leads to.
        const QString usersFile = QFileInfo(ZPictureStore::folder()).path() + "/essay.txt";
        // Four pictures long, twice the bound used below. If the link counted with the size of its
        // target, the pictures that should stay would be pruned to make room.
        test::writeFile(usersFile, QByteArray(4 * pictureBytes, 'u'));
        QVERIFY(ageAt(usersFile, 5));
        const QString linked = ZPictureStore::nameOf("a link", size, 255) + ".picture";
        QVERIFY(QFile::link(usersFile, pathOf(linked)));

        // Room for exactly two pictures: of the three the oldest has to go, and the other two fill
        // the bound to the last byte. They can stay only if drafts, foreign files and the link are
        // not counted.
        ZPictureStore::prune(2 * pictureBytes);
        QVERIFY(!QFile::exists(pathOf(names[0] + ".picture")));
        QVERIFY(!QFile::exists(pathOf(staleDraft)));
        QCOMPARE(ZPictureStore::read(names[1], size), image);
        QCOMPARE(ZPictureStore::read(names[2], size), image);
        QVERIFY(QFile::exists(pathOf(freshDraft)));
        for (const QString &other : foreign)
            QVERIFY2(QFile::exists(pathOf(other)), qPrintable(other));
        QVERIFY(QFileInfo(pathOf(linked)).isSymLink());
        QCOMPARE(test::readFile(usersFile), QByteArray(4 * pictureBytes, 'u'));

        // Keeping what a run drew prunes the folder as well.
        test::writeFile(pathOf(staleDraft), "draft");
        QVERIFY(age(staleDraft, 2));
        ZResourceLoader().resetDeviceDependentResources();
        const QImage drawn = picture(loadIcon("dot"), QIcon::Normal, 40);
        QTRY_COMPARE_WITH_TIMEOUT(storedPicture("dot", drawn.size()), drawn, test::Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(pathOf(staleDraft)), test::Patience);
        QCOMPARE(ZPictureStore::read(names[2], size), image);
        ZResourceLoader().resetDeviceDependentResources();
    }

    // Only the store's own folder gets pictures and loses them: a link in its place to a folder of the user's, or
    // anything else there, is left as it is and named, and the user's pictures in their own folder stay.
    void thePicturesFolderIsOnlyTheStoresOwn_data() { test::inPlaceRows(); }

    void thePicturesFolderIsOnlyTheStoresOwn()
    {
        if (const std::optional<int> alone = runAlone()) {
            QCOMPARE(*alone, 0);
            return;
        }
        QFETCH(test::InPlace, inPlace);
        const FreshCache cache;
        const QTemporaryDir home;
        const QSize size(4, 4);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        const QString name = ZPictureStore::nameOf("kept", size, 255);
        // Named just as the store names its pictures, and a day old, so pruning would take it at
        // once if the store ever worked in this folder.
        const QString usersPicture = home.filePath("Shared/" + ZPictureStore::nameOf("old", size, 255) + ".picture");
        test::writeFile(usersPicture, "the user's");
        QFile old(usersPicture);
        QVERIFY(old.open(QIODevice::ReadWrite)
                && old.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        old.close();
        const test::UsersThings users(home.path());
        QVERIFY(test::putInPlace(ZPictureStore::folder(), inPlace, users));
        // In place before the store is first called, so that what it says while writing and
        // pruning is caught.
        test::NoticesOfFile notices(os::cacheDir(), test::NoticesOfFile::Prefix);
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");

        // Only the row with a true folder lets the store work. For all others the write must
        // report failure and one of the store's notices must name the folder.
        const bool own = inPlace == test::InPlace::Folder;
        QCOMPARE(ZPictureStore::write(name, image), own);
        // A bound of 0 leaves room for no picture at all, so whatever the store believed to be its
        // own would be deleted here.
        ZPictureStore::prune(0);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(ZPictureStore::folder() + ".gone"));
        const QStringList told = notices.told();
        QCOMPARE(told.isEmpty(), own);
        if (!own)
            QVERIFY2(told.first().contains(ZPictureStore::folder()), qPrintable(told.first()));
    }

    // Each shipped drawing is found by its name and measures what the drawing itself says, in every folder.
    void drawingsResolveWithTheirOwnSize()
    {
        QDirIterator files(":/icons_svg", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
        int measured = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            const QString name = files.fileInfo().completeBaseName();
            QVERIFY2(hasIcon(name), qPrintable(name));
            // A theme may give a drawing's name to another picture. The icon then has that
            // picture's size, so such names are left out of the comparison.
            const std::optional<QString> alias = ZThemeLoader::instance()->theme().icon(name).picture;
            if (alias && *alias != name)
                continue;
            const QSize size = ZLiteStyle::dpiScaledSize(QSvgRenderer(path).defaultSize());
            QCOMPARE(loadIcon(name).availableSizes(), QList<QSize>{size});
            ++measured;
        }
        // Without this the test would pass with nothing compared, were the folder empty or nearly
        // all names given to other pictures.
        QVERIFY(measured > 50);
    }

    // A drawing that opens plainly is measured without the XML reader; any other start still gets its reading.
    void drawingsStateTheirSize_data()
    {
        // An invalid QSize stands for a drawing that states no usable size.
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QSize>("size");
        const QByteArray rest = "<path d=\"M0 0h1\"/></svg>";
        QTest::newRow("plain") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"16\">" + rest
                               << QSize(24, 16);
        QTest::newRow("single quotes, spaces") << QByteArray("<svg\n  width = '24'\theight='16'/>") << QSize(24, 16);
        QTest::newRow("declaration") << "<?xml version=\"1.0\"?>\n<svg width=\"24\" height=\"16\">" + rest
                                     << QSize(24, 16);
        // The size inside the comment must not be taken: the first svg that counts is the element
        // after it.
        QTest::newRow("comment") << "<!-- <svg width=\"9\" height=\"9\"> --><svg width=\"24\" height=\"16\">" + rest
                                 << QSize(24, 16);
        // The reference &#50; is the character 2, so the width reads 24 once the XML reader has
        // resolved it.
        QTest::newRow("reference") << QByteArray("<svg width=\"&#50;4\" height=\"16\"/>") << QSize(24, 16);
        QTest::newRow("percent") << QByteArray("<svg width=\"100%\" height=\"16\"/>") << QSize();
        QTest::newRow("zero") << QByteArray("<svg width=\"0\" height=\"16\"/>") << QSize();
        QTest::newRow("no height") << QByteArray("<svg width=\"24\"/>") << QSize();
        QTest::newRow("other element") << QByteArray("<html width=\"24\" height=\"16\"/>") << QSize();
        // XML demands a space between attributes. Both numbers could be read, but the tag is not
        // well formed, so no size is stated. The same goes for the unquoted attribute in the next
        // row, though it comes after the size.
        QTest::newRow("attributes run together") << QByteArray("<svg width=\"24\"height=\"16\"/>") << QSize();
        QTest::newRow("broken tag") << QByteArray("<svg width=\"24\" height=\"16\" x=1/>") << QSize();
    }

    void drawingsStateTheirSize()
    {
        QFETCH(QByteArray, drawing);
        QFETCH(QSize, size);
        QTemporaryDir folder;
        const QString path = folder.filePath("drawing.svg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(drawing) == drawing.size());
        file.close();
        QCOMPARE(ZThemedIcon::statedSize(path).value_or(QSize()), size);
    }

    // Generated heads of drawings, most of them plain, measure as the XML reader alone measures them.
    void generatedDrawingsStateTheirSizeAsTheXmlReaderReadsIt()
    {
        const QByteArrayList starts{"<svg", "<svg", "<svg", "<svgs", " <svg", "<SVG", "<?xml version=\"1.0\"?><svg"};
        // Joined at random, these also give tags with an attribute twice or with none of use.
        // Numbers range from signed and padded ones to one beyond the range of int, for which
        // toInt() reports failure and no size is expected.
        const QByteArrayList attributes{" width=\"24\"",
                                        " height=\"16\"",
                                        " width='8'",
                                        "\twidth = \"24\"",
                                        "\nheight=\"016\"",
                                        " width=\"+3\"",
                                        " width=\" 5 \"",
                                        " width=\"0\"",
                                        " height=\"1e2\"",
                                        " height=\"99999999999\"",
                                        " width=\"123456789\"",
                                        " xmlns=\"http://www.w3.org/2000/svg\"",
                                        " xmlns:x=\"u\"",
                                        " xmlns:x=\"\"",
                                        " xmlns:=\"u\"",
                                        " x:y=\"1\"",
                                        " a=\"&amp;\"",
                                        " a=\"<\"",
                                        " a=\"\xc3\xa9\"",
                                        " a=\"x'y>\"",
                                        " 1a=\"x\"",
                                        " -b=\"x\"",
                                        " .c=\"x\"",
                                        "width=\"4\"",
                                        " a=x",
                                        " a"};
        const QByteArrayList ends{">", "/>", " >", "", " /x>", "><path d=\"M0 0h1\"/></svg>"};
        QTemporaryDir folder;
        const QString path = folder.filePath("drawing.svg");
        std::mt19937 random(3);
        const auto any = [&](const QByteArrayList &list) { return list[int(random() % unsigned(list.size()))]; };
        for (int round = 0; round < 3000; ++round) {
            QByteArray drawing = any(starts);
            // Zero to four attributes, so some drawings state no size at all and others state one
            // twice.
            for (int count = int(random() % 5); count > 0; --count)
                drawing += any(attributes);
            drawing += any(ends);
            QFile file(path);
            // One path serves all rounds, so the file is cut first: a short drawing must not keep
            // the tail of a longer one.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(drawing) == drawing.size());
            file.close();

            QXmlStreamReader reader(drawing);
            // Stops at the first element, or at a fault before or within its tag, as atEnd() is
            // true after an error too. Faults further on do not matter, since the size stands in
            // the first tag.
            while (!reader.atEnd() && !reader.isStartElement())
                reader.readNext();
            bool wide = false;
            bool high = false;
            QSize expected;
            if (reader.isStartElement() && reader.name() == QLatin1String("svg"))
                expected = QSize(reader.attributes().value("width").toInt(&wide),
                                 reader.attributes().value("height").toInt(&high));
            // Both numbers must be whole and positive. A width without a height, or a width of 0,
            // states no size.
            if (!wide || !high || expected.isEmpty())
                expected = QSize();
            QVERIFY2(ZThemedIcon::statedSize(path).value_or(QSize()) == expected, drawing.constData());
        }
    }

    void namesThatDoNotResolve()
    {
        // The name is unknown both as it stands and without its "-hover".
        QVERIFY(!hasIcon("no_such_icon-hover"));
        QVERIFY(loadIcon("").isNull());
        // Equal cache keys mean that the unknown suffix gets the very icon kept for "other" and
        // not one that merely looks like it.
        QCOMPARE(loadFileIconBySuffix("xyz").cacheKey(), loadFileIconByType("other").cacheKey());
        // Only the last suffix counts, in small letters: a.b.DOCX is looked up as docx.
        QCOMPARE(loadIcon(QFileInfo("a.b.DOCX"), false, false).name(), QString("filetype_docx"));
    }

    void pathsCoverWhatTheyShould()
    {
        const QRect rect(10, 10, 40, 20);
        const QPainterPath path = getBoundPath(rect, 8, RoundTopLeft | RoundBottomRight);
        QCOMPARE(path.boundingRect().toRect(), rect);
        // The rounded corners curve around (18, 18) and (42, 22) with radius 8. Both points lie
        // 7.5 from their centre each way, about 10.6 in all, and so fall outside; the same spots
        // in the two square corners are inside.
        QVERIFY(!path.contains(QPointF(10.5, 10.5)) && !path.contains(QPointF(49.5, 29.5)));
        QVERIFY(path.contains(QPointF(49.5, 10.5)) && path.contains(QPointF(10.5, 29.5)));

        const QPainterPath fillet = getOutterCornerArcPath(rect, 4, Qt::BottomLeftCorner);
        // The fillet fills a 4 by 4 square to the left of the rectangle's bottom left corner. Its
        // arc is centred on (6, 26): (9.5, 29.5) is about 4.9 away, beyond the radius 4, and
        // belongs to the fillet, while (7, 27) is about 1.4 away and does not.
        QCOMPARE(fillet.boundingRect().toRect(), QRect(6, 26, 4, 4));
        QVERIFY(fillet.contains(QPointF(9.5, 29.5)) && !fillet.contains(QPointF(7, 27)));
    }

    void openWindowsTakeTheNewTheme()
    {
        QWidget window;
        fillWithControls(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu;
        menu.addAction(loadIcon("save"), "&Save\tCtrl+S");
        menu.addAction("Unavailable")->setEnabled(false);
        menu.addSeparator();
        QAction *checked = menu.addAction("Checked");
        checked->setCheckable(true);
        checked->setChecked(true);
        menu.addMenu("More")->addAction("Inner");
        QMessageBox box(QMessageBox::Warning, "Title", "Save the changes?", QMessageBox::Save | QMessageBox::Cancel);
        box.show();

        // Dark comes first because init() has set the light theme, so each step is a real change
        // for the open windows.
        for (const QString name : {ZThemeLoader::DefaultDarkTheme, ZThemeLoader::DefaultLightTheme}) {
            ZThemeLoader::instance()->setTheme(name);
            // Open windows may take the new colours only once events are processed, so this is
            // tried repeatedly. Pixel (2, 2) lies in the margin of the layout, where no control
            // covers the window's background.
            QTRY_COMPARE(window.grab().toImage().pixelColor(2, 2), paletteColor("surface"));
            // The menu is never shown, so it has to be given its size here before it is grabbed,
            // and again for each theme.
            menu.adjustSize();
            menu.setActiveAction(checked);
            QCOMPARE(menu.grab().toImage().pixelColor(3, 20), paletteColor("popup"));
            test::savePicture(window.grab().toImage(), "controls-" + name);
            test::savePicture(menu.grab().toImage(), "menu-" + name);
            test::savePicture(box.grab().toImage(), "messagebox-" + name);
        }
    }
};

DROV_GUI_TEST_MAIN(TestTheme)
#include "tst_theme.moc"
