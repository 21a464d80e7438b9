#include "zplugin.h"

#include "zlibraries.h"

ZPlugin::ZPlugin(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_folder(folder)
{
}

ZPlugin::State ZPlugin::state() const
{
    if (ZLibraries::getInstance()->item(m_name))
        return Loaded;
    return m_failed ? Failed : NotLoaded;
}

ZPlugin::State ZPlugin::load()
{
    if (state() == Loaded)
        return Loaded;
    m_failed = !ZLibraries::getInstance()->load(m_name, m_folder);
    if (m_failed)
        emit loadFailed();
    else
        emit loadSuccess();
    return state();
}
