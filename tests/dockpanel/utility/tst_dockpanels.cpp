/*
 * Runs Qt Test cases against a real main window and checks how its right-hand dock area is
 * created, sized, shown, hidden and reported to statistics. Every case builds a fresh window
 * through makeWindow, then drives the public utility in m_utility or reaches into its private
 * object in m_dock to read and set internal state. Width policies enter as JSON text through the
 * configuration handler's signal, and company policies through stored settings and a fake account,
 * so these have to be in place before the step that reads them. After each case cleanup drops the
 * window and detaches the account, while settings written along the way stay behind.
 */
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockmainwindow.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QSignalSpy>

using ZDrovPanel::ForceVisibleState;

namespace {

// initTestCase checks that the handler maps the configuration name to this same id. One more than
// it serves as a foreign project whose updates have to be ignored.
constexpr qint64 PolicyProject = 84311;

/// A panel's policy as the remote configuration writes it: tiers of (main window's width, dock width).
QJsonObject policy(const QString &panelId, const QJsonValue &enabled, const QList<QPair<int, int>> &tiers = {})
{
    // Tiers are written in the order given, without sorting, so a case can list them from wide to
    // narrow or the other way round.
    QJsonArray widthTiers;
    for (const auto &[mwMin, preferred] : tiers)
        widthTiers.append(QJsonObject{{"widthTier", QJsonObject{{"mwMin", mwMin}, {"preferred", preferred}}}});
    QJsonObject data{{"dockPanelId", panelId}, {"widthTiers", widthTiers}};
    // An undefined value leaves the key out altogether. Any other value is written with the type
    // it has, which lets a case send the string "true" where a boolean is expected.
    if (!enabled.isUndefined())
        data.insert("enabled", enabled);
    return {{"dockPanelWidthPolicyData", data}};
}

// The configuration map carries the policy array as one compact JSON string, not as nested JSON,
// so it is serialized here first.
QString text(const QJsonArray &policies)
{
    return QString::fromUtf8(QJsonDocument(policies).toJson(QJsonDocument::Compact));
}

// Builds a stored company policy with a bare JSON boolean: policyText("webIM_visible", true) gives
// {"data": [{"key": "webIM_visible", "value": true}]}. The key is inserted without escaping, so it
// must hold no quotes or backslashes.
QString policyText(const QString &key, bool value)
{
    return QString(R"({"data": [{"key": "%1", "value": %2}]})").arg(key, value ? "true" : "false");
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once at the start, cleanup after every
// test function and data row, and a slot ending in _data to fill the rows of its namesake.
class TestDockPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZDrovMainWindow> m_window;
    // Both raw pointers are fetched anew by makeWindow and belong to the window it made. Once
    // m_window is reset they must not be used until the next makeWindow.
    ZDrovDockPanelUtility *m_utility = nullptr;
    ZDrovDockPanelUtilityPrivate *m_dock = nullptr;

    // Pass false when a case has to deliver policies or a preferred width first, because a new
    // container takes its width and limits at the moment it is created.
    void makeWindow(bool withContainer = true)
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_utility = m_window->getDockPanelUtility();
        // The private object is found by type among the window's descendants, which gives the
        // cases access to state that the public utility does not expose.
        m_dock = m_window->findChild<ZDrovDockPanelUtilityPrivate *>();
        m_window->setGeometry(100, 50, 1300, 700);
        m_window->show();
        // Spins the event loop until the window has handled its first show, so that the container
        // is added to a window that is already laid out.
        QTRY_VERIFY(m_window->hasFirstShown());
        if (withContainer)
            m_dock->ensureDockContainerWidget(coworkDockPanelId());
    }

    // Emits the handler's signal directly, as if a remote update had arrived. A window has to
    // exist by then to receive it. Callers check the outcome on the next line without running the
    // event loop, so the update has to be handled within the emit.
    void deliverPolicies(const QJsonArray &policies)
    {
        emit drovApp->getLantrelConfigHandler()->sigLantrelConfigUpdateNotify(
            PolicyProject, {{"dockPanelWidthPolicyConfig", text(policies)}});
    }

private slots:
    void initTestCase()
    {
        // The widths below are those of a display at 96 dots per inch.
        QCOMPARE(ZLiteStyle::dpiScaled(100), 100.0);
        // If the id differed, deliverPolicies would address the wrong project and the width cases
        // would fail for no visible reason.
        QCOMPARE(ZDrovLantrelHandler::lantrelProjectIdByName("dockPanelWidthPolicyConfig"), PolicyProject);
        // The tab bars make no cowork entry of their own, so that the entries registered below are the tests'.
        zrt::zcc::flushWrite("dockpanel/CoworkInComponentMode", true);
    }

    void cleanup()
    {
        // The window goes before the account is detached, so no window is left to react to that.
        // Detaching keeps one case's account from reaching the next, and
        // policyPushesAndWorkspacesDecideAgain relies on there being none.
        m_window.reset();
        drovApp->getAccountSDK()->attach(nullptr);
    }

    void theInnerWindowAndTheContainerAreMadeOnce()
    {
        makeWindow(false);
        QWidget *inner = m_utility->getMainCentralArea();
        QCOMPARE(inner->objectName(), "dockContainerArea");
        // The inner window has to stay a plain child widget without a native handle of its own,
        // and it leaves the system background unpainted.
        QVERIFY(!inner->testAttribute(Qt::WA_NativeWindow));
        QVERIFY(inner->testAttribute(Qt::WA_NoSystemBackground));
        // A second call with another widget must not replace the central area that the window
        // already has.
        m_utility->ensureMainCentralArea(m_window.get(), new QWidget(m_window.get()));
        QCOMPARE(m_utility->getMainCentralArea(), inner);

        m_dock->ensureDockContainerWidget(ombrelDockPanelId());
        ZDrovDockContainerWidget *container = m_dock->dockContainer;
        QVERIFY(container);
        QCOMPARE(container->parentWidget(), inner);
        QCOMPARE(m_dock->dockMainWindow->dockWidgetArea(container), Qt::RightDockWidgetArea);
        // At 96 dots per inch the configured limits are 380 and 506. The cases below meet these
        // two numbers again as default width, lower bound and upper bound.
        QCOMPARE(container->minimumWidth(), 380);
        QCOMPARE(container->maximumWidth(), 506);
        QVERIFY(container->isHidden());
        // Asking again returns the same container, even though a panel id is passed each time: the
        // panels share one container.
        m_dock->ensureDockContainerWidget(ombrelDockPanelId());
        QCOMPARE(m_dock->dockContainer, container);

        // The container exists but is hidden, so it takes up no width, has no valid geometry and
        // yields no picture.
        QCOMPARE(m_utility->getDockContainerAreaWidth(), 0);
        QVERIFY(!m_utility->getDockContainerGeometry().isValid());
        QVERIFY(m_utility->grabDockContainerPixmap().isNull());
        QVERIFY(!ZDrovDockPanelUtility::findRelativeDrovMainWindow(-1));
    }

    void theContainerDocksLeftInRightToLeftLayouts()
    {
        // The direction is application-wide and is read while the container is made. It is set
        // back right after that and before the check, so a failed comparison cannot leave later
        // cases running right to left.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        makeWindow();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(m_dock->dockMainWindow->dockWidgetArea(m_dock->dockContainer), Qt::LeftDockWidgetArea);
    }

    void widthPolicies_data()
    {
        QTest::addColumn<QJsonArray>("policies");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("preferred");
        // The tier with the largest mwMin not above the window's width wins: 1300 reaches 1200 but
        // not 1400 and gets 420, while 1450 reaches 1400 and gets 560. At 1100 neither is reached
        // and the built-in widths apply, giving 360.
        const QJsonArray tiers{policy(ombrelDockPanelId(), true, {{1400, 560}, {1200, 420}})};
        QTest::newRow("lower tier") << tiers << 1300 << 420;
        QTest::newRow("upper tier") << tiers << 1450 << 560;
        QTest::newRow("below the tiers") << tiers << 1100 << 360;
        // An enabled policy without tiers uses the built-in steps: 480 at 1366, 360 at 1024, 320
        // at 800. At 700 no step is reached, and -1 stands for no preference.
        const QJsonArray none{policy(ombrelDockPanelId(), true)};
        QTest::newRow("built in, wide") << none << 1366 << 480;
        QTest::newRow("built in, 1024") << none << 1024 << 360;
        QTest::newRow("built in, 768") << none << 800 << 320;
        QTest::newRow("built in, narrow") << none << 700 << -1;
        // A window of 1300 reaches the 1200 tier, whose width is 0. The result is the built-in
        // 360, not the 500 of the 1000 tier below it.
        const QJsonArray zero{policy(ombrelDockPanelId(), true, {{1000, 500}, {1200, 0}})};
        QTest::newRow("a tier without a width does not fall back") << zero << 1300 << 360;
        // The tier starting at 0 would match any window, so -1 shows that a policy that is off is
        // not searched at all. The next row shows that the string "true" counts as off too.
        QTest::newRow("disabled") << QJsonArray{policy(ombrelDockPanelId(), false, {{0, 600}})} << 1300 << -1;
        QTest::newRow("enabled only as a boolean")
            << QJsonArray{policy(ombrelDockPanelId(), "true", {{0, 600}})} << 1300 << -1;
    }

    void widthPolicies()
    {
        QFETCH(QJsonArray, policies);
        QFETCH(int, windowWidth);
        makeWindow(false);
        deliverPolicies(policies);
        // The window's width is passed in as an argument, so the rows do not depend on the real
        // window, which is 1300 wide.
        const DockWidthPolicy computed = m_dock->computeDockWidthPolicy(ombrelDockPanelId(), windowWidth);
        QTEST(computed.preferredWidth, "preferred");
        QCOMPARE(computed.minWidth, -1);
        QCOMPARE(computed.maxWidth, -1);
        // Only a width of -1 falls back to the default of 380. A positive one is kept even below
        // the container's minimum, so 360 stays 360.
        QCOMPARE(m_dock->effectivePreferredWidth(computed),
                 computed.preferredWidth > 0 ? computed.preferredWidth : 380);
    }

    void policiesAreParsedLeniently()
    {
        makeWindow(false);
        QVERIFY(!m_utility->isDockContainerWidthPolicyEnabled());
        // The key and the text are well formed and only the project differs, so an empty result
        // proves that the project id is checked.
        drovApp->getLantrelConfigHandler()->sigLantrelConfigUpdateNotify(
            PolicyProject + 1, {{"dockPanelWidthPolicyConfig", text({policy("a", true)})}});
        QVERIFY(m_dock->dockWidthPolicies.isEmpty());

        QJsonObject badTiers = policy("b", true);
        QJsonObject data = badTiers["dockPanelWidthPolicyData"].toObject();
        // Of these three tiers the number and the object without a widthTier are dropped. The
        // third survives, with its unreadable mwMin "x" taken as 0.
        data["widthTiers"] = QJsonArray{3, QJsonObject{{"other", 1}},
                                        QJsonObject{{"widthTier", QJsonObject{{"mwMin", "x"}, {"preferred", 420}}}}};
        badTiers["dockPanelWidthPolicyData"] = data;
        // Three of the five entries are skipped: the empty id, the object without the
        // dockPanelWidthPolicyData wrapper, and the plain number. One bad entry does not discard
        // its neighbours, and the disabled policy "d" is stored like an enabled one.
        deliverPolicies({policy("", true), QJsonObject{{"dockPanelId", "c"}}, 7, badTiers, policy("d", false)});
        QCOMPARE(m_dock->dockWidthPolicies.keys(), QStringList({"b", "d"}));
        const auto &tiers = m_dock->dockWidthPolicies["b"].widthTiers;
        QCOMPARE(tiers.size(), 1);
        QCOMPARE(tiers[0].mwMin, 0);
        QCOMPARE(tiers[0].preferred, 420);
        // One enabled policy, that of "b", is enough to turn the feature on. Once "b" is switched
        // off below, both stored policies are off and so is the feature.
        QVERIFY(m_utility->isDockContainerWidthPolicyEnabled());

        // A later text replaces the policies that it names and keeps the others.
        deliverPolicies({policy("b", false)});
        QCOMPARE(m_dock->dockWidthPolicies.keys(), QStringList({"b", "d"}));
        QVERIFY(!m_utility->isDockContainerWidthPolicyEnabled());
        // An empty list names no panel, so it removes nothing.
        deliverPolicies({});
        QCOMPARE(m_dock->dockWidthPolicies.size(), 2);
    }

    void thePreferredWidthOfANewContainer()
    {
        makeWindow(false);
        // Requests are clamped to the range 380 to 506: 100 becomes 380, 450 stays, 900 becomes
        // 506. A negative width is not clamped but ignored, so -5 leaves the 506 from before.
        m_utility->assignPrefferedDockWidth(100);
        QCOMPARE(m_dock->preferredDockWidth, 380);
        m_utility->assignPrefferedDockWidth(450);
        QCOMPARE(m_dock->preferredDockWidth, 450);
        m_utility->assignPrefferedDockWidth(900);
        QCOMPARE(m_dock->preferredDockWidth, 506);
        m_utility->assignPrefferedDockWidth(-5);
        QCOMPARE(m_dock->preferredDockWidth, 506);
        m_dock->ensureDockContainerWidget(coworkDockPanelId());
        QCOMPARE(m_dock->dockContainer->width(), 506);
    }

    void aPanelOfItsOwnPolicyMayTakeWhatTheWindowSpares()
    {
        makeWindow(false);
        deliverPolicies({policy(ombrelDockPanelId(), true, {{0, 420}}), policy(coworkDockPanelId(), false)});
        // The spare width is what remains when the rest of the window shrinks to its minimum. It
        // raises the upper limit but never lowers it below 506.
        const int spare = m_window->width() - m_window->minimumSizeHint().width();
        QCOMPARE(m_dock->computeDynamicDockMaxWidth(), qMax(spare, 506));

        m_dock->ensureDockContainerWidget(ombrelDockPanelId());
        ZDrovDockContainerWidget *container = m_dock->dockContainer;
        QCOMPARE(container->width(), 420);
        QCOMPARE(container->maximumWidth(), qMax(spare, 506));

        m_dock->updateDockContainerSizeByPolicy(ombrelDockPanelId());
        // The recorded state carries the tier's 420 together with the widened maximum, while the
        // minimum stays at the configured 380.
        const PanelSizeState ombrel = m_dock->panelSizeStates.value(ombrelDockPanelId());
        QCOMPARE(ombrel.width, 420);
        QCOMPARE(ombrel.minWidth, 380);
        QCOMPARE(ombrel.maxWidth, qMax(spare, 506));
        QVERIFY(ombrel.widthPolicyEnabled);
        // The cowork panel's policy is off, so it keeps the configured limits.
        m_dock->updateDockContainerSizeByPolicy(coworkDockPanelId());
        const PanelSizeState cowork = m_dock->panelSizeStates.value(coworkDockPanelId());
        QCOMPARE(cowork.width, 380);
        QCOMPARE(cowork.maxWidth, 506);
        QVERIFY(!cowork.widthPolicyEnabled);
        // The target comes from the state recorded just above. The message center panel has
        // neither a recorded state nor a policy, so its target is -1.
        QCOMPARE(m_dock->getTargetPanelWidth(coworkDockPanelId()), 380);
        QCOMPARE(m_dock->getTargetPanelWidth(msgCenterDockPanelId()), -1);
    }

    void eachPanelGetsItsOwnWidthBack()
    {
        makeWindow();
        ZDrovDockContainerWidget *container = m_dock->dockContainer;
        container->resize(450, container->height());
        m_dock->savePanelSizeState(coworkDockPanelId());
        QVERIFY2(m_dock->panelSizeStates.isEmpty(), "only a width policy keeps widths");

        // Enabling the policy of one panel makes the widths of others worth keeping too: the
        // cowork panel has no policy here, yet its 450 is now saved.
        deliverPolicies({policy(ombrelDockPanelId(), true)});
        m_dock->savePanelSizeState(coworkDockPanelId());
        QCOMPARE(m_dock->panelSizeStates[coworkDockPanelId()].width, 450);
        // Restoring a panel that was never saved creates a state for it.
        m_dock->restorePanelSizeState(ombrelDockPanelId());
        QVERIFY(m_dock->panelSizeStates.contains(ombrelDockPanelId()));

        // Unchanged limits leave the width as it is.
        m_dock->restorePanelSizeState(coworkDockPanelId());
        QCOMPARE(container->width(), 450);
        QVERIFY(test::logText().contains("panelId: dockpanel_cowork, targetW: 450 minW: 380, maxW: 506, "
                                         "bNeedResize: 0"));

        // The saved width of 300 lies below the saved minimum of 320, so both the container and
        // the target width come out as 320.
        m_dock->panelSizeStates[coworkDockPanelId()] = {300, 320, 400, false};
        m_dock->restorePanelSizeState(coworkDockPanelId());
        QCOMPARE(container->minimumWidth(), 320);
        QCOMPARE(container->maximumWidth(), 400);
        QCOMPARE(container->width(), 320);
        QCOMPARE(m_dock->getTargetPanelWidth(coworkDockPanelId()), 320);
    }

    void registries()
    {
        makeWindow(false);
        // Held by pointer so that the button can be destroyed halfway through the case.
        auto first = std::make_unique<ZLiteButton>();
        ZLiteButton second;
        m_utility->addPanelEntryButton(coworkDockPanelId(), first.get());
        // The first button registered for an id stays, and an empty id is not registered at all.
        m_utility->addPanelEntryButton(coworkDockPanelId(), &second);
        m_utility->addPanelEntryButton("", &second);
        QCOMPARE(m_utility->getPanelEntryButton(coworkDockPanelId()), first.get());
        // After the button is gone its id remains taken: a new button is refused, and the lookup
        // yields null instead of a dangling pointer.
        first.reset();
        m_utility->addPanelEntryButton(coworkDockPanelId(), &second);
        QVERIFY(!m_utility->getPanelEntryButton(coworkDockPanelId()));
        QVERIFY(!m_utility->getPanelEntryButton(""));

        QVERIFY(!m_utility->isDockPanelEntryVisible(webIMDockPanelId()));
        m_utility->setDockPanelEntryVisible(webIMDockPanelId(), true);
        QVERIFY(m_utility->isDockPanelEntryVisible(webIMDockPanelId()));
        m_utility->setSupportDockPanel(ombrelDockPanelId(), true);
        QVERIFY(m_utility->isSupportDockPanel(ombrelDockPanelId()));
        QVERIFY(!m_utility->isSupportDockPanel(coworkDockPanelId()));

        // These two panels are registered for automatic creation from the start, and either can be
        // taken out again.
        QVERIFY(m_utility->isAutoCreateDockPanel(ombrelDockPanelId()));
        QVERIFY(m_utility->isAutoCreateDockPanel(coworkDockPanelId()));
        m_utility->registerAutoCreateDockPanel(webIMDockPanelId());
        m_utility->unRegisterAutoCreateDockPanel(ombrelDockPanelId());
        QVERIFY(m_utility->isAutoCreateDockPanel(webIMDockPanelId()));
        QVERIFY(!m_utility->isAutoCreateDockPanel(ombrelDockPanelId()));

        m_utility->setForceVisible(ombrelDockPanelId(), ForceVisibleState::Hidden);
        QCOMPARE(m_utility->getForceVisible(ombrelDockPanelId()), ForceVisibleState::Hidden);
        m_utility->setForceVisible(ombrelDockPanelId(), ForceVisibleState::None);
        // Setting None erases the entry instead of storing it, so the map holds only states that
        // really force something.
        QVERIFY(!m_dock->forceVisibleStates.contains(ombrelDockPanelId()));
        QVERIFY(test::logText().contains("panelId: dockpanel_ombrel, forceVisibleState: 2"));
    }

    void wishesShowAndHideTheContainer()
    {
        makeWindow();
        QSignalSpy changes(m_utility, &ZDrovDockPanelUtility::sigDockContainerVisibilityChanged);
        // A wish is recorded per panel id, and the container is visible as long as at least one
        // remains. No panel has been created here, so the wish alone decides.
        m_dock->updateDockContainerVisibleStatus(msgCenterDockPanelId(), true);
        QVERIFY(m_utility->isDockContainerVisible());
        QVERIFY(!m_utility->isDockVisibilityChanging());
        m_dock->updateDockContainerVisibleStatus(webIMDockPanelId(), true);
        m_dock->updateDockContainerVisibleStatus(msgCenterDockPanelId(), false);
        QVERIFY2(m_utility->isDockContainerVisible(), "another panel still wishes to be shown");
        // Withdrawing a wish removes its key instead of storing false.
        QCOMPARE(m_dock->panelVisibleStates.keys(), QStringList{webIMDockPanelId()});
        m_dock->updateDockContainerVisibleStatus(webIMDockPanelId(), false);
        QVERIFY(!m_utility->isDockContainerVisible());

        // Called directly while the container is hidden, to check the margin of 12 that
        // accompanies a visible container and goes away with it.
        m_dock->onDockContainerVisibilityChanged(true);
        QCOMPARE(m_dock->dockMainWindow->contentsMargins().right(), 12);
        m_dock->onDockContainerVisibilityChanged(false);
        QCOMPARE(m_dock->dockMainWindow->contentsMargins().right(), 0);
        // The container's own showing and hiding announce themselves too, before the two calls above.
        QCOMPARE(changes, QList<QVariantList>({{true}, {false}, {true}, {false}}));
    }

    void aPanelThatCannotBeMadeRecordsNoWish()
    {
        makeWindow(false);
        // An invalid panel type is turned away before a container is made. The next request has a
        // valid type and gets the container, but no panel comes of it, so no wish is stored and
        // the container stays hidden.
        m_utility->setDockPanelVisible(msgCenterDockPanelId(), true, ZDrovPanel::InvalidPanel, {}, {}, true);
        QVERIFY(!m_dock->dockContainer);
        m_utility->setDockPanelVisible(msgCenterDockPanelId(), true, ZDrovPanel::MsgCenterPanel, {}, {}, true);
        QVERIFY(m_dock->dockContainer);
        QVERIFY(!m_utility->isDockPanelCreated(msgCenterDockPanelId()));
        QVERIFY(m_dock->panelVisibleStates.isEmpty());
        QVERIFY(!m_utility->isDockContainerVisible());
    }

    void forcedStatesHoldOverTheRequest()
    {
        makeWindow();
        m_utility->setForceVisible(ombrelDockPanelId(), ForceVisibleState::Hidden);
        m_utility->setDockPanelVisible(ombrelDockPanelId(), false, ZDrovPanel::OmbrelPanel, {}, {}, true);
        QVERIFY(!m_utility->isDockContainerVisible());
    }

    void theNextPanelAfterAHide()
    {
        makeWindow();
        // Read from the proxy because the expected answer depends on the configuration the test
        // runs under.
        const bool coworkActive = ZCoworkDockPanelProxy::instance()->isConfigEnabled();
        for (const QString &id : {webIMDockPanelId(), QString("b"), QString("a"), coworkDockPanelId(),
                                  ombrelDockPanelId(), msgCenterDockPanelId()}) {
            m_dock->panelVisibleStates.insert(id, true);
        }
        // An entry that is present but false is no wish and must not be picked.
        m_dock->panelVisibleStates.insert("c", false);
        // The window's page is neither a document nor one that the collaboration panels stay beside.
        QCOMPARE(m_dock->findNextAllowedPanel(), coworkActive ? msgCenterDockPanelId() : ombrelDockPanelId());
        QVERIFY(!m_dock->panelVisibleStates.contains(coworkDockPanelId()));
        QCOMPARE(m_dock->panelVisibleStates.contains(ombrelDockPanelId()), !coworkActive);

        // Ids without a rank of their own are taken in alphabetical order.
        m_dock->panelVisibleStates = {{"b", true}, {"a", true}};
        QCOMPARE(m_dock->findNextAllowedPanel(), "a");
        // When the only wish is pruned, the result is an empty id and an empty map.
        m_dock->panelVisibleStates = {{coworkDockPanelId(), true}};
        QCOMPARE(m_dock->findNextAllowedPanel(), "");
        QVERIFY(m_dock->panelVisibleStates.isEmpty());
    }

    void theEntryOfTheShownPanelLooksPressed()
    {
        makeWindow();
        ZLiteButton cowork;
        ZLiteButton ombrel;
        m_utility->addPanelEntryButton(coworkDockPanelId(), &cowork);
        m_utility->addPanelEntryButton(ombrelDockPanelId(), &ombrel);
        // Starts out pressed, so that the steps below can tell a button left alone from one that
        // is released.
        ombrel.setClickingStyle(true);

        // No button is registered for this panel, so the existing styles are left untouched.
        m_dock->onDockPanelVisibilityChanged(msgCenterDockPanelId());
        QVERIFY(ombrel.hasClickingStyle());
        m_dock->onDockPanelVisibilityChanged(coworkDockPanelId());
        QVERIFY2(!cowork.hasClickingStyle() && !ombrel.hasClickingStyle(), "the container is hidden");
        m_dock->dockContainer->show();
        m_dock->onDockPanelVisibilityChanged(coworkDockPanelId());
        QVERIFY(cowork.hasClickingStyle());
        QVERIFY(!ombrel.hasClickingStyle());
    }

    void theInstantMessagingEntryFollowsTheCompany_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("navigation");
        QTest::addColumn<bool>("appEntries");
        QTest::addColumn<QString>("webIMPolicy");
        // A list, because it is compared with whatever the signal carries after the panel id.
        QTest::addColumn<QVariantList>("entryShown");
        // A company id of "0" means no company and hides the entry. Otherwise a non-empty
        // navigation list decides by whether it contains "cooperation", even against the app
        // entries, and an empty list leaves the decision to the app entries. In either case the
        // web IM policy must also say true; false, a missing key or an empty text hides the entry.
        const QString visible = policyText("webIM_visible", true);
        QTest::newRow("no company") << "0"
                                    << "home,cooperation" << true << visible << QVariantList{false};
        QTest::newRow("company, navigation") << "9"
                                             << "home,,cooperation" << false << visible << QVariantList{true};
        QTest::newRow("navigation without it") << "9"
                                               << "home" << true << visible << QVariantList{false};
        QTest::newRow("app entries") << "9"
                                     << "" << true << visible << QVariantList{true};
        QTest::newRow("no app entries") << "9"
                                        << "" << false << visible << QVariantList{false};
        QTest::newRow("hidden by policy") << "9"
                                          << "" << true << policyText("webIM_visible", false) << QVariantList{false};
        QTest::newRow("no webIM value") << "9"
                                        << "" << true << policyText("other", true) << QVariantList{false};
        QTest::newRow("no policy") << "9"
                                   << "" << true << "" << QVariantList{false};
    }

    void theInstantMessagingEntryFollowsTheCompany()
    {
        QFETCH(QString, company);
        QFETCH(QString, navigation);
        QFETCH(bool, appEntries);
        QFETCH(QString, webIMPolicy);
        // The user is derived from the row's name, so "company, navigation" becomes
        // "ucompanynavigation". Stored settings outlive a row, and separate users keep one row
        // from reading the values of another.
        const QString user = QString("u%1").arg(QTest::currentDataTag()).remove(' ').remove(',');
        const QString owner = user + "/" + company;
        zrt::zcc::setValue("ardooffice/promopolicy/" + owner + "/companyWebIMEntry", webIMPolicy);
        zrt::zcc::setValue("ardooffice/promopolicy/" + owner + "/companyAppEntry",
                           policyText("tandri_visible", appEntries));
        // This policy and the switch below are on in every row, so they never account for a
        // difference between rows.
        zrt::zcc::setValue("ardooffice/companypolicy/" + owner + "/companyPolicyAppEntry",
                           policyText("pc_navigationbar_ruvo", true));
        zrt::settings::setValue("6.0/plugins/zstartpage/companynavconfig/" + user + "/nav_config", navigation);
        test::setSwitches({{"ARDOCooperationEntry", true}});
        test::FakeAccount account;
        account.user = user;
        account.company = company;
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));

        makeWindow(false);
        // Attached after the window is made, so the single signal expected is the one from the
        // explicit call below.
        QSignalSpy entries(m_utility, &ZDrovDockPanelUtility::sigDockPanelEntryVisibilityChanged);
        m_dock->initDockCompanyEntryStatus();
        QCOMPARE(m_dock->userId, user);
        QCOMPARE(m_dock->companyId, company);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0][0], webIMDockPanelId());
        QTEST(entries[0].mid(1), "entryShown");
    }

    void losingTheEntryHidesThePanel()
    {
        makeWindow();
        m_dock->updateDockContainerVisibleStatus(webIMDockPanelId(), true);
        QVERIFY(m_utility->isDockContainerVisible());
        // The refresh withdraws the panel's wish along with its entry. That was the only wish, so
        // the container hides as well.
        m_dock->refreshDockCompanyEntryStatus(false);
        QVERIFY(!m_utility->isDockContainerVisible());
        QVERIFY(m_dock->panelVisibleStates.isEmpty());
    }

    void policyPushesAndWorkspacesDecideAgain()
    {
        // Without an account the company has no policies, so each decision hides the entry.
        makeWindow(false);
        m_dock->companyId = "9";
        QSignalSpy entries(m_utility, &ZDrovDockPanelUtility::sigDockPanelEntryVisibilityChanged);
        // These three notifications must lead to one announcement in total, and not before control
        // returns to the event loop.
        m_dock->onNotifyActionsMapDefault({{"type", "PromoPolicyUpdate"}, {"innerKey", "companyAppEntry"}});
        m_dock->onNotifyActionsMapDefault({{"type", "Other"}, {"innerKey", "companyWebIMEntry"}});
        m_dock->onNotifyActionsMapDefault({{"type", "PromoPolicyUpdate"}, {"innerKey", "companyWebIMEntry"}});
        QVERIFY2(entries.isEmpty(), "the push is handled after the signal");
        QTRY_COMPARE(entries.size(), 1);
        // One more pass gives a surplus announcement the chance to show up before the count is
        // checked again.
        QCoreApplication::processEvents();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0], QVariantList({webIMDockPanelId(), false}));

        // The first argument becomes the company id. Repeating the same change announces nothing,
        // because the company is already "8".
        m_dock->onCurrentWorkspaceChanged("8", "9", false);
        QCOMPARE(m_dock->companyId, "8");
        QCOMPARE(entries.size(), 2);
        m_dock->onCurrentWorkspaceChanged("8", "9", false);
        QCOMPARE(entries.size(), 2);

        // A push whose window has gone is dropped.
        m_dock->onNotifyActionsMapDefault({{"type", "CompanyPolicyUpdate"}, {"innerKey", "companyPolicyAppEntry"}});
        // The handling is still queued when the window dies. Running the loop afterwards must not
        // touch the destroyed objects.
        m_window.reset();
        QCoreApplication::processEvents();
    }

    void policyKeyPrefix()
    {
        makeWindow(false);
        // Without a user the prefix ends in "default". With one it ends in the user and then the
        // company, where "0" is written out like any other id and only an empty company is left
        // off.
        QCOMPARE(m_dock->getPolicyKeyPrefix("dock"), "ardooffice/dock/default");
        m_dock->userId = "7";
        m_dock->companyId = "0";
        QCOMPARE(m_dock->getPolicyKeyPrefix("dock"), "ardooffice/dock/7/0");
        m_dock->companyId.clear();
        QCOMPARE(m_dock->getPolicyKeyPrefix("dock"), "ardooffice/dock/7");
    }

    void statistics()
    {
        makeWindow(false);
        // Events of the cowork and ombrel panels must not be posted. They are mixed in here, and
        // the last lines search the raw file for their traces.
        m_utility->postDockEntryClickEvent(ZDrovPanel::CoworkPanel, nullptr, true, {});
        // The false makes this a closing click. The extra values are merged into the event, and
        // the null widget yields the page type "invalidWidgetType".
        m_utility->postDockEntryClickEvent(ZDrovPanel::WebIMPanel, nullptr, false,
                                           {{"open_position", "tab"}, {"x", "1"}});
        m_utility->postDockPanelShowEvent(ZDrovPanel::MsgCenterPanel, nullptr);
        m_utility->postDockPanelResizeEvent(ZDrovPanel::MsgCenterPanel, nullptr, {420, 900});
        // Too large for 32 bits, so the exact digits in the posted event prove that the duration
        // is not narrowed.
        m_utility->postDockPanelDurationEvent(ZDrovPanel::WebIMPanel, 12345678901);
        m_utility->postDockPanelDurationEvent(ZDrovPanel::OmbrelPanel, 5);

        QCOMPARE(
            test::postedEvents("document_imentry_click"),
            QList<QVariantMap>(
                {{{"operation", "closeIM"}, {"open_position", "tab"}, {"pagetype", "invalidWidgetType"}, {"x", "1"}}}));
        // Showing and resizing share one event name and differ in their action, so both are found
        // here in the order they were posted.
        const QList<QVariantMap> shown = test::postedEvents("document_mcshow");
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0],
                 QVariantMap({{"action", "show"}, {"open_position", "mainframe"}, {"pagetype", "invalidWidgetType"}}));
        QCOMPARE(shown[1]["action"], "resize");
        QCOMPARE(shown[1]["size"], "420x900");
        QCOMPARE(shown[1]["dpi"], "1");
        QCOMPARE(test::postedEvents("document_imduration"), QList<QVariantMap>({{{"duration", "12345678901"}}}));
        // Reads the whole file because a lookup by event name would miss an entry posted under an
        // unexpected name.
        const QString all = QString::fromUtf8(test::readFile(ZDcInfoC::instance()->filePath()));
        QVERIFY(!all.contains("openCW") && !all.contains("\"duration\":\"5\""));
    }
};

// Supplies main and runs the class inside the shell application that drovApp refers to. The moc
// output is included below because a Q_OBJECT class defined in a source file needs it after the
// class definition.
DROV_APP_TEST_MAIN(TestDockPanels, test::ShellApplication)
#include "tst_dockpanels.moc"
