#pragma once

#include "Nx.Exception.h"

#include <QMetaType>
#include <QObject>
#include <memory>
#include <vector>

// A list that owns its items. JSON, RTTI and data-set code reach every list
// through this base, which knows the item class and can append a new item.
class TObjectListBase
{
public:
    virtual ~TObjectListBase() = default;

    virtual const QMetaObject* ItemClass() const = 0;
    virtual int Count() const = 0;
    virtual QObject* ItemAt(int AIndex) const = 0;
    // Creates an item of the item class, appends it and returns it.
    virtual QObject* AddNew() = 0;
    virtual void Clear() = 0;
};

template <typename T> class TObjectList final : public TObjectListBase
{
public:
    TObjectList() = default;
    // A list of AItemClass objects (T or a class derived from it), for lists
    // whose item class is known only at run time; AItemClass needs an
    // invokable default constructor.
    explicit TObjectList(const QMetaObject* AItemClass) : FItemClass(AItemClass) {}

    const QMetaObject* ItemClass() const override { return FItemClass; }
    int Count() const override { return static_cast<int>(FItems.size()); }
    T* ItemAt(int AIndex) const override { return FItems.at(static_cast<size_t>(AIndex)).get(); }
    T* AddNew() override
    {
        if (FItemClass == &T::staticMetaObject)
            return Add(std::make_unique<T>());
        std::unique_ptr<T> item(qobject_cast<T*>(FItemClass->newInstance()));
        if (!item)
            throw Exception(QStringLiteral("Cannot create an object of class %1")
                                .arg(QLatin1String(FItemClass->className())));
        return Add(std::move(item));
    }
    void Clear() override { FItems.clear(); }

    T* Add(std::unique_ptr<T> AItem)
    {
        FItems.push_back(std::move(AItem));
        return FItems.back().get();
    }
    std::unique_ptr<T> Extract(int AIndex)
    {
        auto item = std::move(FItems.at(static_cast<size_t>(AIndex)));
        FItems.erase(FItems.begin() + AIndex);
        return item;
    }
    T* operator[](int AIndex) const { return ItemAt(AIndex); }
    T* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }

    // Range-for over the items as plain pointers.
    class TIterator
    {
    public:
        explicit TIterator(typename std::vector<std::unique_ptr<T>>::const_iterator AIt) : FIt(AIt)
        {}
        T* operator*() const { return FIt->get(); }
        TIterator& operator++()
        {
            ++FIt;
            return *this;
        }
        bool operator!=(const TIterator& AOther) const { return FIt != AOther.FIt; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator FIt;
    };
    TIterator begin() const { return TIterator(FItems.begin()); }
    TIterator end() const { return TIterator(FItems.end()); }

private:
    const QMetaObject* FItemClass = &T::staticMetaObject;
    std::vector<std::unique_ptr<T>> FItems;
};

// A list property is published as a read-only pointer to the list its object
// owns; it is created with the object and never replaced.
Q_DECLARE_METATYPE(TObjectListBase*)
