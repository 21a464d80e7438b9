// The record changes while the check at a window's show reads it. Each case needs a check that begins the watch of the
// record, so that this program keeps to cases that end with the offer that the record makes.

#include "os/registry.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/updaterecord.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/frontend/zdrovardoupdateproxy.h"

#include <QDateTime>

#include <functional>

namespace {

using namespace test::updaterecord;

const QString Feed = "/srv/updates/feed.json";

/// Changes the record, as the updater may at any moment, once: when the check makes its first object, which is as it
/// sets to work on the record.
class ChangeAtWork : public QObject
{
public:
    ChangeAtWork(QObject *checker, std::function<void()> change)
        : m_checker(checker)
        , m_change(std::move(change))
    {
        checker->installEventFilter(this);
    }

    ~ChangeAtWork() override { m_checker->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && m_change)
            std::exchange(m_change, nullptr)();
        return false;
    }

    bool hasChanged() const { return !m_change; }

private:
    QObject *const m_checker;
    std::function<void()> m_change;
};

} // namespace

class UpdateOfferWatchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TabbedWindow> window;
    ZDrovArdoUpdateProxy *proxy = nullptr;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        QVERIFY(openStartPageWindow(window));
        proxy = ZDrovArdoUpdateProxy::instance();
    }

    void cleanupTestCase() { window.reset(); }

    void init() { clearRecord(); }

    void theOfferIsTheOneThatTheRecordMakesAfterAChangeDuringTheCheck_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("offer");
        // The cases that end without an offer come first: each leaves no watch behind, and the next check begins one.
        QTest::newRow("the version taken back") << StatusKey << "ardoNewVersion" << QVariant() << QString();
        QTest::newRow("the setting names another feed")
            << UpdateInfoKey << "UpdateFeed" << QVariant("/srv/other/feed.json") << QString();
        QTest::newRow("the setting names no feed") << UpdateInfoKey << "UpdateFeed" << QVariant() << QString();
        QTest::newRow("a later version") << StatusKey << "ardoNewVersion" << QVariant("99.0.0.2") << "99.0.0.2";
    }

    // Whether the change lands before the check reads the record or after, the surfaces offer what the record says
    // once its notice has been read, and never offer one version twice.
    void theOfferIsTheOneThatTheRecordMakesAfterAChangeDuringTheCheck()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, offer);
        store(UpdateInfoKey).setValue("UpdateFeed", Feed);
        // As after an earlier run showed the offer's button: the check writes nothing more of its own after it has
        // read the record.
        store(StatusKey).setValues({{"ardoNewVersion", Offered},
                                    {"ardoNewVersionFeed", Feed},
                                    {"upgradeShownLastTime", uint(QDateTime::currentSecsSinceEpoch())}});

        QStringList shown;
        const QMetaObject::Connection offers =
            connect(proxy, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged),
                    [&](const QString &version) { shown << version; });
        const QMetaObject::Connection hides =
            connect(proxy, &ZDrovArdoUpdateProxy::ardoUpdateHideCard, [&] { shown << QString(); });
        const auto disconnect = qScopeGuard([&] {
            QObject::disconnect(offers);
            QObject::disconnect(hides);
        });
        {
            const ChangeAtWork change(proxy, [&] {
                if (value.isValid())
                    store(key).setValue(name, value);
                else
                    store(key).remove(name);
            });
            proxy->checkVerion(QString());
            QVERIFY(change.hasChanged());
        }
        // What shows last is the record's offer, or none.
        EVENTUALLY(shown.value(shown.size() - 1) == offer);
        QCOMPARE(proxy->isOfferStanding(), !offer.isEmpty());
        if (!offer.isEmpty()) {
            QCOMPARE(proxy->getNewVersion(), offer);
            QCOMPARE(shown.count(offer), 1);
        }
        QCOMPARE(shown.count(Offered), shown.count(QString()));
    }
};

DROV_APP_TEST_MAIN(UpdateOfferWatchTest, test::ShellApplication)
#include "tst_updateofferwatch.moc"
