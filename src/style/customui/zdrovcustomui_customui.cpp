/*
 * Loads a plug-in's description, from JSON or from a script object, into a ZAppUI model and hands
 * later changes to that model by id. The base class loads first, and a description without an
 * "appui" still succeeds.
 */
#include "zdrovcustomui_customui.h"

#include "dozovov/script/jsinterfaces.h"
#include "zappui.h"

#include <QJsonObject>

void ZDrovCustomUi_CustomUI::invalidate(IJSONValue *change)
{
    QString id;
    stringAttribute(change, "id", id);
    // A change that names no id, or that comes before there is a model, ends here.
    if (!id.isEmpty() && m_appUI)
        m_appUI->invalidateById(id, change);
}

bool ZDrovCustomUi_CustomUI::load(const QJsonDocument &description)
{
    if (!ZCustomUi_CustomUIBase::load(description) || description.object().isEmpty())
        return false;
    const QJsonObject tree = description["appui"].toObject();
    if (tree.isEmpty())
        return true;
    m_appUI = new ZAppUI(this, this);
    return m_appUI->parse(tree);
}

bool ZDrovCustomUi_CustomUI::load(IJSONValue *description)
{
    if (!ZCustomUi_CustomUIBase::load(description))
        return false;
    ZSharedVariant member;
    const auto tree =
        description->getMember("appui", member) == ZScriptResult::Ok ? member.query<IJSONValue>() : nullptr;
    if (!tree)
        return true;
    m_appUI = new ZAppUI(this, this);
    return m_appUI->parse(tree.get());
}
