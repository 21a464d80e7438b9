#include "znewdocsapplist.h"

#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "plugins/loadwidget/zproxypugin.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr char Source[] = "znewdocs";

std::map<QString, QString> textProperties(const QVariantMap &entry)
{
    std::map<QString, QString> properties;
    for (auto item = entry.begin(); item != entry.end(); ++item)
        properties.emplace(item.key(), item->toString());
    return properties;
}

} // namespace

ZNewDocsAppList::ZNewDocsAppList(QWidget *page)
    : QWidget(page)
    , m_page(page)
    , m_row(new QHBoxLayout(this))
{
    setObjectName("ZNewDocsAppList");
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch();
    m_row->addStretch();

    ZAppMgr *manager = ZAppMgr::getInstance();
    if (manager->isLoaded()) {
        fill();
        return;
    }
    connect(manager, &ZAppMgr::loadFinished, this, &ZNewDocsAppList::fill);
    manager->init();
}

void ZNewDocsAppList::fill()
{
    disconnect(ZAppMgr::getInstance(), &ZAppMgr::loadFinished, this, &ZNewDocsAppList::fill);
    for (const ZAppObj *app : ZAppMgr::getInstance()->apps()) {
        auto *button = new QPushButton(app->name(), this);
        button->setObjectName("ZNewDocsAppEntry");
        button->setCursor(Qt::PointingHandCursor);
        auto *wrapper = new ZProxyPugin(button);
        wrapper->setAppID(app->appId());
        wrapper->setAppProperty(textProperties(app->entry()));
        // A dialog serves one load; the next pick after it has gone gets a new one.
        auto dialog = std::make_shared<QPointer<QWidget>>(wrapper->requestWidget(m_page, Source, {}));
        connect(button, &QPushButton::clicked, wrapper, [this, wrapper, dialog] {
            if (!*dialog)
                *dialog = wrapper->requestWidget(m_page, Source, {});
            wrapper->onTrigger();
        });
        m_row->insertWidget(m_row->count() - 1, button);
    }
}
