#pragma once

// How the lookup controller lets the user choose among several candidates: a
// form registered by name that shows them and hands back the chosen one.

#include "framework/Nx.ObjectList.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TLookupInfoItem;

class ILookupSearchForm
{
public:
    virtual ~ILookupSearchForm() = default;

    // The data set whose field started the lookup.
    virtual ILookupSearchForm& SetOriginDataSet(TClientDataSet& ADataSet) = 0;
    virtual ILookupSearchForm& SetLookupInfo(const TLookupInfoItem& ALookupInfo) = 0;
    // The candidates; they stay the caller's.
    virtual ILookupSearchForm& SetObjectList(const TObjectListBase& AObjectList) = 0;
    // Shows the candidates modally: a new object equal to the chosen one, which
    // the caller owns, or none when the user cancelled.
    virtual std::unique_ptr<QObject> Execute() = 0;
};

// Makes a new form; its object must implement ILookupSearchForm.
using TLookupSearchFormFactory = std::function<std::unique_ptr<QObject>()>;

// The search forms by class name (letter case ignored). Filled at start-up
// and only read afterwards; main thread only.
class TLookupSearchForms final
{
public:
    TLookupSearchForms() = delete;

    static void Register(const QString& AClassName, TLookupSearchFormFactory AFactory);
    template <typename T> static void Register()
    {
        Register(QString::fromLatin1(T::staticMetaObject.className()),
                 [] { return std::unique_ptr<QObject>(new T()); });
    }
    static void Unregister(const QString& AClassName);
    // Empty when no form is registered under that name.
    static TLookupSearchFormFactory Find(const QString& AClassName);
};
