/*
 * Turns a failure kind and its facts into a page or a dialog. The builder registered for the kind
 * makes the configuration, the caller's actions are laid over it by position, and its presentation
 * decides which container is made. createWidget() hands the widget back unshown, while
 * showException() runs the dialog to its end or refills a page that the parent already has. Pages
 * are tracked through QPointers, which become null when a page is destroyed elsewhere.
 */
#include "zexceptionuimanager.h"

#include "exceptionkinds.h"
#include "zexceptiondialogcontainer.h"
#include "zexceptionimmersivecontainer.h"

namespace {

// An item without an entry in the hash keeps the action its builder gave it. With three items and
// the single key 1, just the second changes; a key of 3 matches nothing.
template <typename Item, typename Action>
void bindByPosition(QList<Item> &items, const QHash<int, Action> &actions)
{
    for (int index = 0; index < items.size(); ++index)
        items[index].action = actions.value(index, items[index].action);
}

// Has to run on the builder's full list, before a container drops hidden items or reorders
// buttons. Key 1 thus means the second button even when the first is hidden.
ZExceptionConfig withActions(ZExceptionConfig config, const ZExceptionActions &actions)
{
    bindByPosition(config.buttons, actions.buttonActions);
    bindByPosition(config.links, actions.linkActions);
    bindByPosition(config.solutions, actions.solutionActions);
    return config;
}

} // namespace

ZExceptionUIManager::ZExceptionUIManager()
{
    registerBuiltinKinds();
}

ZExceptionUIManager *ZExceptionUIManager::instance()
{
    static ZExceptionUIManager manager;
    return &manager;
}

void ZExceptionUIManager::registerBuiltinKinds()
{
    registerConfigBuilder(ZExceptionKind::Crash, buildCrashConfig);
    registerConfigBuilder(ZExceptionKind::LaunchFail, buildLaunchFailConfig);
    registerConfigBuilder(ZExceptionKind::NotFound, buildNotFoundConfig);
    registerConfigBuilder(ZExceptionKind::CannotClose, buildCannotCloseConfig);
    registerConfigBuilder(ZExceptionKind::CannotStart, buildCannotStartConfig);
    registerConfigBuilder(ZExceptionKind::Corrupted, buildCorruptedConfig);
}

void ZExceptionUIManager::registerConfigBuilder(ZExceptionKind kind, const ZExceptionConfigBuilder &builder)
{
    // Inserting replaces an earlier entry, so registering a kind again overrides its builder,
    // built-in ones included.
    m_configBuilders.insert(kind, builder);
}

ZExceptionConfig ZExceptionUIManager::config(ZExceptionKind kind, const QVariantMap &properties, QWidget *parent) const
{
    // An unregistered kind yields an empty function. The default configuration returned then has
    // the kind None, which createWidget() and showException() take as nothing to show.
    const ZExceptionConfigBuilder builder = m_configBuilders.value(kind);
    return builder ? builder(properties, parent) : ZExceptionConfig();
}

QWidget *ZExceptionUIManager::createWidget(ZExceptionKind kind, const QVariantMap &properties, QWidget *parent)
{
    return createWidget(kind, properties, {}, parent);
}

QWidget *ZExceptionUIManager::createWidget(ZExceptionKind kind, const QVariantMap &properties,
                                           const ZExceptionActions &actions, QWidget *parent)
{
    const ZExceptionConfig built = withActions(config(kind, properties, parent), actions);
    if (built.kind == ZExceptionKind::None)
        return nullptr;
    switch (built.presentation) {
    case ZExceptionPresentation::Immersive: {
        // Makes a new page even if the parent has one, but records it so that showException() can
        // find it later.
        ZExceptionImmersiveContainer *page = addPage(kind, parent);
        page->setConfig(built, properties);
        return page;
    }
    case ZExceptionPresentation::Dialog:
        return new ZExceptionDialogContainer(built, parent, properties);
    }
    return nullptr;
}

int ZExceptionUIManager::showException(ZExceptionKind kind, const QVariantMap &properties,
                                       const ZExceptionActions &actions, QWidget *parent)
{
    const ZExceptionConfig built = withActions(config(kind, properties, parent), actions);
    if (built.kind == ZExceptionKind::None)
        return NothingShown;
    switch (built.presentation) {
    case ZExceptionPresentation::Immersive: {
        ZExceptionImmersiveContainer *page = findPage(built.kind, parent);
        if (!page)
            page = addPage(built.kind, parent);
        // The page is filled before it is shown, so that a reused one does not appear with its
        // previous content.
        page->setConfig(built, properties);
        page->show();
        return 0;
    }
    case ZExceptionPresentation::Dialog: {
        // The parent may be destroyed while the dialog runs.
        const QPointer<QDialog> dialog = new ZExceptionDialogContainer(built, parent, properties);
        const int result = dialog->exec();
        // If the parent took the dialog with it, the pointer is null by now and the delete does
        // nothing. Otherwise the dialog is freed here and not kept until the parent goes.
        delete dialog;
        return result;
    }
    }
    return NothingShown;
}

ZExceptionImmersiveContainer *ZExceptionUIManager::findPage(ZExceptionKind kind, const QWidget *parent) const
{
    // value() works on a copy and adds no entry for an unknown kind. Entries of destroyed pages
    // are null and are skipped.
    for (const auto &page : m_immersiveContainers.value(kind)) {
        if (page && page->parentWidget() == parent)
            return page;
    }
    return nullptr;
}

ZExceptionImmersiveContainer *ZExceptionUIManager::addPage(ZExceptionKind kind, QWidget *parent)
{
    auto &pages = m_immersiveContainers[kind];
    // Drops the entries of destroyed pages, so that the list does not grow with each tab that is
    // closed.
    pages.removeAll(nullptr);
    pages.prepend(new ZExceptionImmersiveContainer(parent));
    return pages.first();
}
