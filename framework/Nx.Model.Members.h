#pragma once

// The accessors and field behind one published member of a transfer object,
// for classes with many plain members. The Q_PROPERTY line that publishes the
// member stays written out in the class, so its member list reads in order:
//
//   Q_PROPERTY(QString Title READ Title WRITE SetTitle)
//   ...
//   NX_MEMBER(QString, Title);
//
// A member starts empty (blank text, 0, false, the first enumeration value).
// An owned list is published as Q_PROPERTY(TObjectListBase* Items READ Items),
// created with its object and never replaced. Both macros leave the class in
// its private section.

#include "Nx.ObjectList.h"

#include <memory>

#define NX_MEMBER(AType, AName)                                                                    \
public:                                                                                            \
    const AType& AName() const                                                                     \
    {                                                                                              \
        return F##AName;                                                                           \
    }                                                                                              \
    void Set##AName(const AType& AValue)                                                           \
    {                                                                                              \
        F##AName = AValue;                                                                         \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    AType F##AName {}

#define NX_LIST_MEMBER(AItemType, AName)                                                           \
public:                                                                                            \
    TObjectList<AItemType>* AName() const                                                          \
    {                                                                                              \
        return F##AName.get();                                                                     \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    const std::unique_ptr<TObjectList<AItemType>> F##AName =                                       \
        std::make_unique<TObjectList<AItemType>>()
