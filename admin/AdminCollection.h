#pragma once
// The ordered, optionally keyed collection behind every administration list class (mCol), and
// the base of those classes (AdminList), which adds only their fills and Add.
//
// Entries keep their insertion order; a key is unique and compares without regard to letter
// case, as the lists' callers expect. A refused key or an unknown position/key is reported by
// the return value, never thrown: the fills turn a refused key into their error path.

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vt::admin {

// The text a fill shows when the collection refuses a key already present.
inline QString duplicateKeyText()
{
    return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección.");
}

template <class T>
class AdminCollection {
public:
    using Ptr = std::shared_ptr<T>;

    // Appends item under key (no key when empty). False, and nothing added, when the key is
    // already present.
    bool add(Ptr item, const QString& key = QString())
    {
        if (!key.isEmpty()) {
            const QString folded = fold(key);
            if (keys_.contains(folded))
                return false;
            keys_.insert(folded, item);
        }
        entries_.push_back({key, std::move(item)});
        return true;
    }

    // 1-based position; null outside 1..count().
    Ptr item(int position) const
    {
        if (position < 1 || position > count())
            return nullptr;
        return entries_[static_cast<size_t>(position - 1)].second;
    }
    // Null when no entry has the key.
    Ptr item(const QString& key) const { return key.isEmpty() ? nullptr : keys_.value(fold(key)); }
    // An index given as a variant: a text is a key, anything else a 1-based position.
    Ptr itemByIndexOrKey(const QVariant& index) const
    {
        if (index.typeId() == QMetaType::QString)
            return item(index.toString());
        return item(index.toInt());
    }
    bool contains(const QString& key) const { return !key.isEmpty() && keys_.contains(fold(key)); }

    int count() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    // False when the position or key is unknown.
    bool remove(int position)
    {
        if (position < 1 || position > count())
            return false;
        const auto it = entries_.begin() + (position - 1);
        if (!it->first.isEmpty())
            keys_.remove(fold(it->first));
        entries_.erase(it);
        return true;
    }
    bool remove(const QString& key)
    {
        for (int i = 0; i < count(); ++i)
            if (!entries_[static_cast<size_t>(i)].first.isEmpty()
                && fold(entries_[static_cast<size_t>(i)].first) == fold(key))
                return remove(i + 1);
        return false;
    }

    bool removeByIndexOrKey(const QVariant& index)
    {
        if (index.typeId() == QMetaType::QString)
            return remove(index.toString());
        return remove(index.toInt());
    }

    void clear()
    {
        entries_.clear();
        keys_.clear();
    }

    // Walks the entries in insertion order (the classic NewEnum).
    class const_iterator {
    public:
        using Inner = typename std::vector<std::pair<QString, Ptr>>::const_iterator;
        explicit const_iterator(Inner it) : it_(it) {}
        const Ptr& operator*() const { return it_->second; }
        const_iterator& operator++()
        {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }
        bool operator!=(const const_iterator& other) const { return it_ != other.it_; }

    private:
        Inner it_;
    };
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

    // The key an entry was added under (empty when none); 1-based position.
    QString keyAt(int position) const
    {
        if (position < 1 || position > count())
            return QString();
        return entries_[static_cast<size_t>(position - 1)].first;
    }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }

    std::vector<std::pair<QString, Ptr>> entries_;
    QHash<QString, Ptr> keys_;
};

// The members every administration list class shares, named as the classic collection classes
// name them.
template <class T>
class AdminList {
public:
    using Ptr = std::shared_ptr<T>;

    AdminCollection<T> mCol;

    // 1-based position, or key; null when absent.
    Ptr Item(int position) const { return mCol.item(position); }
    Ptr Item(const QString& key) const { return mCol.item(key); }
    // An index given as a variant: a text is a key, anything else a 1-based position.
    Ptr Item(const QVariant& vntIndexKey) const { return mCol.itemByIndexOrKey(vntIndexKey); }
    int32_t Count() const { return mCol.count(); }
    // False when the position or key is unknown.
    bool Remove(int position) { return mCol.remove(position); }
    bool Remove(const QString& key) { return mCol.remove(key); }
    bool Remove(const QVariant& vntIndexKey) { return mCol.removeByIndexOrKey(vntIndexKey); }
    // The items in insertion order, to walk with a range for.
    const AdminCollection<T>& NewEnum() const { return mCol; }
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

protected:
    // The tail of every Add: item appended under key, or null when the key is already held.
    Ptr keep(Ptr item, const QString& key)
    {
        if (!mCol.add(item, key))
            return nullptr;
        return item;
    }
};

} // namespace vt::admin
