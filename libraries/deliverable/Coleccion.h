#pragma once
// The collection behind the libraries' list classes: items in the order they were added, each
// under an optional key that is unique without regard to letter case. Item takes a 1-based
// position or a key; an unknown one gives null, a refused key is told by Add's null result.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace vt::deliverable {
struct AccesoColeccion;
}

namespace Vantorel {

template <class T>
class Coleccion {
public:
    using Ptr = std::shared_ptr<T>;

    Ptr Item(int position) const { return valida(position) ? items_[position - 1] : nullptr; }
    Ptr Item(const QString& key) const { return key.isEmpty() ? nullptr : porClave_.value(key.toCaseFolded()); }
    // A text is a key, anything else a 1-based position.
    Ptr Item(const QVariant& vntIndexKey) const
    {
        return vntIndexKey.typeId() == QMetaType::QString ? Item(vntIndexKey.toString()) : Item(vntIndexKey.toInt());
    }
    int32_t Count() const { return int32_t(items_.size()); }
    // False when the position or key is unknown.
    bool Remove(int position)
    {
        if (!valida(position))
            return false;
        porClave_.remove(claves_[position - 1].toCaseFolded());
        items_.removeAt(position - 1);
        claves_.removeAt(position - 1);
        return true;
    }
    bool Remove(const QString& key)
    {
        for (int i = 0; !key.isEmpty() && i < claves_.size(); ++i)
            if (claves_[i].compare(key, Qt::CaseInsensitive) == 0)
                return Remove(i + 1);
        return false;
    }
    bool Remove(const QVariant& vntIndexKey)
    {
        return vntIndexKey.typeId() == QMetaType::QString ? Remove(vntIndexKey.toString())
                                                          : Remove(vntIndexKey.toInt());
    }
    // The items in the order added, to walk with a range for.
    const Coleccion& NewEnum() const { return *this; }
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }
    // The key the item at that 1-based position was added under; empty when none.
    QString Clave(int position) const { return valida(position) ? claves_[position - 1] : QString(); }

protected:
    // The tail of every Add: the item kept under key, or null when the key is already held.
    Ptr keep(Ptr item, const QString& key)
    {
        if (!key.isEmpty()) {
            if (porClave_.contains(key.toCaseFolded()))
                return nullptr;
            porClave_.insert(key.toCaseFolded(), item);
        }
        items_.append(item);
        claves_.append(key);
        return item;
    }

private:
    friend struct vt::deliverable::AccesoColeccion;
    bool valida(int position) const { return position >= 1 && position <= items_.size(); }

    QList<Ptr> items_;
    QStringList claves_;
    QHash<QString, Ptr> porClave_;
};

} // namespace Vantorel
