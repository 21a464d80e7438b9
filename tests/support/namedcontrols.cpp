#include "namedcontrols.h"

#include <QAccessible>

#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// The roles of what is pressed, chosen or read as an item; a pane or a picture may go without a name.
constexpr QAccessible::Role ChosenRoles[] = {
    QAccessible::PushButton, QAccessible::ButtonMenu,  QAccessible::ButtonDropDown, QAccessible::ButtonDropGrid,
    QAccessible::PageTab,    QAccessible::ListItem,    QAccessible::MenuItem,       QAccessible::Link,
    QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::TreeItem,       QAccessible::Cell,
};

void collect(QAccessibleInterface *node, QStringList *found, int depth)
{
    // Deep enough for any window of the suite; a cycle would stop here.
    constexpr int MostDepth = 64;
    if (!node || !node->isValid() || depth > MostDepth)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return;
    if (std::find(std::begin(ChosenRoles), std::end(ChosenRoles), node->role()) != std::end(ChosenRoles)
        && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject *object = node->object();
        *found << QString("%1 (%2 %3)")
                      .arg(qAccessibleRoleString(node->role()), object ? object->metaObject()->className() : "item",
                           object ? object->objectName() : "");
    }
    for (int index = 0; index < node->childCount(); ++index)
        collect(node->child(index), found, depth + 1);
}

} // namespace

namespace test {

QStringList namelessControls(QWidget *top)
{
    QStringList found;
    collect(QAccessible::queryAccessibleInterface(top), &found, 0);
    return found;
}

} // namespace test
