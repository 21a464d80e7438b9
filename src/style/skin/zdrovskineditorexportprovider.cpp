#include "zdrovskineditorexportprovider.h"

#include "zdrovskinimpl.h"

#include <QCoreApplication>

namespace {

void publish(QObject *provider)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->setProperty(ZDrovSkinEditorExportProvider::ApplicationProperty, QVariant::fromValue(provider));
}

} // namespace

ZDrovSkinEditorExportProvider::ZDrovSkinEditorExportProvider(std::weak_ptr<ZDrovSkinImpl> skin, QObject *parent)
    : QObject(parent)
    , m_skin(std::move(skin))
{
    publish(this);
}

ZDrovSkinEditorExportProvider::~ZDrovSkinEditorExportProvider()
{
    publish(nullptr);
}

QString ZDrovSkinEditorExportProvider::getCurrentUserSkinDirPath() const
{
    const auto skin = m_skin.lock();
    return skin ? skin->customThemesPath() : QString();
}

QString ZDrovSkinEditorExportProvider::getCurrentUserSkinPath() const
{
    const auto skin = m_skin.lock();
    return skin ? skin->getSkinInfo().packagePath : QString();
}

void ZDrovSkinEditorExportProvider::switchSkin(const QString &name)
{
    if (const auto skin = m_skin.lock())
        skin->switchSkin(name, true);
}

void ZDrovSkinEditorExportProvider::addSkinSearchDirPath(const QString &path)
{
    if (const auto skin = m_skin.lock())
        skin->addSearchPath(path);
}

void ZDrovSkinEditorExportProvider::removeSkinSearchDirPath(const QString &path)
{
    if (const auto skin = m_skin.lock())
        skin->removeSearchPath(path);
}

QString ZDrovSkinEditorExportProvider::getIconName(const QIcon &icon) const
{
    const auto skin = m_skin.lock();
    return skin ? skin->getResourceLoader()->getIconName(icon) : QString();
}
