/*
 * Checks which buttons a deployment's XML file puts into the tab bar. The one test function runs
 * in two roles, told apart by an environment variable. The parent writes the file beside a
 * temporary installation, starts a copy of this program there for the same data row and compares
 * the answer. The copy loads the list, makes and clicks the buttons and writes what it saw as
 * JSON.
 */
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/buttons/customtabbuttons.h"
#include "tabs/buttons/zdrovcustomtabbutton.h"
#include "zrt/dirs.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Set in the copy of this program that runs beside a deployment file; names the file for its answer.
constexpr char AnswerVariable[] = "DROV_CUSTOM_BUTTONS_ANSWER";

// An icon that can be decoded. The table sets it against two texts that give none.
QString pictureData()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(bytes.data().toBase64());
}

QString button(const QString &text, const QString &onStart, const QString &icon = {})
{
    // A null text leaves the attribute out, while an empty one writes _OnStart="". The table
    // expects different results for the two.
    const QString start = onStart.isNull() ? QString() : QString(" _OnStart=\"%1\"").arg(onStart);
    return QString("<key id=\"%1\"%2 _Text=\"%1\" _Url=\"https://example.invalid/%1\" _Icon=\"%3\"/>")
        .arg(text, start, icon);
}

QString group(const QString &id, const QStringList &buttons)
{
    // The extra element has _OnStart="1" but is no key, so it must not become a button.
    return QString("<key id=\"%1\">%2<other id=\"x\" _OnStart=\"1\"/></key>").arg(id, buttons.join(QString()));
}

/// The configured buttons as the copy saw them: text and whether an icon came with it.
QJsonObject readButtons()
{
    loadCustomTabButtonConfig();
    QWidget window;
    QJsonArray buttons;
    for (int index = 0; index < customTabButtonListSize(); ++index) {
        auto *made = qobject_cast<ZDrovCustomTabButton *>(createCustomTabButton(index, &window));
        buttons.append(QJsonArray{made->text(), !made->icon().isNull()});
        // Outside a main window a click opens nothing, and the button stays.
        const QPointer<ZDrovCustomTabButton> kept = made;
        made->click();
        // A plain pass of the event loop might leave a deferred deletion waiting. Sending it here
        // makes sure that a button which closed itself is really gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!kept)
            return {};
    }
    // The index equal to the size is the first one past the end and has to give null.
    const bool beyondTheList = createCustomTabButton(customTabButtonListSize(), &window) != nullptr;

    // The list is read once per process.
    const int size = customTabButtonListSize();
    // The new file lists no button, so a second reading would empty the list. In the first row
    // four buttons have to stay four.
    test::writeFile(QDir(zrt::dirs::resources() + "/../oem").filePath("config.xml"), "<r/>");
    loadCustomTabButtonConfig();
    return {{"buttons", buttons}, {"beyond", beyondTheList}, {"readOnce", customTabButtonListSize() == size}};
}

} // namespace

/// The tab-like buttons that a deployment lists beside the installation. Each case runs in a copy of this program
/// installed beside its own file, since the list is read once per process.
class TestCustomTabButtons : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowTheDeploymentFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QJsonArray>("buttons");
        const QString picture = pictureData();
        // A button is listed when its _OnStart is present and is not exactly "0". So "0 ", "false"
        // and an empty value count as set, and "skipped" and "unstarted" drop out. Groups with
        // another id than StartUpUrl are passed over, and several with that id add up in document
        // order.
        const QString root = "<config>%1</config>";
        QTest::newRow("two groups in document order")
            << root.arg(group("StartUpUrl", {button("a", "1", picture), button("skipped", "0"), button("spaced", "0 "),
                                             button("unstarted", {})})
                        + group("Other", {button("elsewhere", "1")})
                        + group("StartUpUrl", {button("b", "false", "no comma"), button("c", "", "data:,%%%")}))
                   .toUtf8()
            << QJsonArray{QJsonArray{"a", true}, QJsonArray{"spaced", false}, QJsonArray{"b", false},
                          QJsonArray{"c", false}};
        QTest::newRow("not XML") << QByteArray("StartUpUrl _OnStart=1") << QJsonArray{};
        // The first 60 bytes end inside the tag of the button, just after _Text=, with its
        // _OnStart already complete. A broken file must give no buttons, not even those begun
        // before the break.
        QTest::newRow("cut short") << root.arg(group("StartUpUrl", {button("a", "1")})).toUtf8().left(60)
                                   << QJsonArray{};
        QTest::newRow("no file") << QByteArray() << QJsonArray{};
    }

    void buttonsFollowTheDeploymentFile()
    {
        // Has to come first: without it the copy would install and start a further copy of itself,
        // and so on.
        if (qEnvironmentVariableIsSet(AnswerVariable)) {
            const QJsonObject answer = readButtons();
            test::writeFile(qEnvironmentVariable(AnswerVariable), QJsonDocument(answer).toJson());
            return;
        }
        QFETCH(QByteArray, file);
        QFETCH(QJsonArray, buttons);
        QTemporaryDir place;
        // One level down, so that the "oem" folder lies beside the installation and not in it.
        const QString install = place.filePath("install");
        QVERIFY(QDir().mkpath(install));
        // A null array stands for no file at all, which is not the same as an empty file.
        if (!file.isNull())
            test::writeFile(place.filePath("oem/config.xml"), file);
        // The copy finds the installation by its own place, and the rest of it through links.
        const QString program = install + '/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        const QDir built(QCoreApplication::applicationDirPath());
        // The program's own name is there already as a real copy and is skipped; everything else
        // is linked.
        for (const QFileInfo &entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!QFileInfo::exists(install + '/' + entry.fileName()))
                QFile::link(entry.filePath(), install + '/' + entry.fileName());
        }

        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(AnswerVariable, place.filePath("answer.json"));
        environment.insert("LD_LIBRARY_PATH", QString::fromLocal8Bit(test::peerLibraryPath()));
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::ForwardedChannels);
        // The form "function:tag" limits the copy to this function and the current row.
        copy.start(program, {"buttonsFollowTheDeploymentFile:" + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(copy.waitForFinished(test::Patience));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);

        const QJsonObject answer = QJsonDocument::fromJson(test::readFile(place.filePath("answer.json"))).object();
        QCOMPARE(answer.value("buttons").toArray(), buttons);
        // A value missing from the answer is undefined and differs from false. An answer left
        // empty because a button vanished therefore fails here too.
        QCOMPARE(answer.value("beyond"), QJsonValue(false));
        QCOMPARE(answer.value("readOnce"), QJsonValue(true));
    }
};

DROV_APP_TEST_MAIN(TestCustomTabButtons, test::ShellApplication)
#include "tst_customtabbuttons.moc"
