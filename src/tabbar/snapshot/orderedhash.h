#pragma once

#include <QHash>
#include <QList>

/// A hash that also keeps its values in the order of their last insertion, oldest first. A key is fixed when it is
/// inserted, while the value it names may change its own idea of its key, so removal and trimming go by the value.
template <class Key, class Value>
class OrderedHash
{
public:
    enum ShrinkMode { DropOldest = 0, DropNewest = 1 };

    /// A key that is there keeps its value; the value goes to the end of the list all the same.
    void insert(const Key &key, const Value &value)
    {
        if (!map.contains(key))
            map.insert(key, value);
        list.removeAll(value);
        list.append(value);
    }

    bool remove(const Key &key)
    {
        const auto found = map.constFind(key);
        if (found == map.cend())
            return false;
        list.removeAll(found.value());
        map.erase(found);
        return true;
    }

    /// The key under which the map holds this very value.
    bool findKey(const Value &value, Key *key) const
    {
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            if (entry.value() == value) {
                *key = entry.key();
                return true;
            }
        }
        return false;
    }

    bool contains(const Key &key) const { return map.contains(key); }
    Value value(const Key &key) const { return map.value(key); }
    int count() const { return qMin(map.size(), list.size()); }
    void clear()
    {
        map.clear();
        list.clear();
    }

    void shrink(ShrinkMode mode, int maximum)
    {
        if (maximum < 1) {
            clear();
            return;
        }
        while (list.size() > maximum) {
            const Value dropped = mode == DropOldest ? list.takeFirst() : list.takeLast();
            Key key;
            if (findKey(dropped, &key))
                map.remove(key);
        }
    }

    QHash<Key, Value> map;
    QList<Value> list;
};
