#pragma once

// The converter's shared internals (Nx.Json.h): how the properties of each
// class map to members, worked out once per class, for the writer
// (Nx.Json.Writer.cpp) and the readers (Nx.Json.cpp).

#include "Nx.ObjectList.h"

#include <QByteArray>
#include <QMap>
#include <QMetaProperty>
#include <QString>
#include <QStringView>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Not part of the converter's interface: only its own files include this.
namespace NxJsonDetail {

using TStringDictionary = QMap<QString, QString>;

enum class TMemberKind
{
    Unsupported,
    String,
    Integer,
    Double,
    Boolean,
    Enumeration,
    DateTime,
    Date,
    Time,
    Stream,
    EncodedString,
    IntegerList,
    StringDictionary,
    Object,
    ObjectList,
};

struct TMemberPlan
{
    QMetaProperty Property;
    int Index = 0; // the property's index in the class planned
    TMemberKind Kind = TMemberKind::Unsupported;
    QString Name;      // the member's name
    QByteArray Utf8;   // the member's name in UTF-8
    QByteArray Key;    // the member's name as written: quoted and escaped
    size_t SameAs = 0; // the first member of the class with this name
    bool Written = false;
    bool Read = false;
};

struct TClassPlan
{
    std::vector<TMemberPlan> Members;

    // The first member of that name, -1 when there is none. A text mostly
    // names the members in the class's order, so the search starts at AFrom.
    template <typename TName> int Find(TName AName, size_t AFrom) const
    {
        const auto same = [&](const TMemberPlan& AMember) {
            if constexpr (std::is_same_v<TName, QByteArrayView>)
                return AName == QByteArrayView(AMember.Utf8);
            else
                return AName == QStringView(AMember.Name);
        };
        const size_t count = Members.size();
        for (size_t n = 0; n < count; ++n) {
            const size_t i = (AFrom + n) % count;
            if (same(Members[i]))
                return static_cast<int>(Members[i].SameAs);
        }
        return -1;
    }
};

TClassPlan BuildPlan(const QMetaObject* AClass);

// The shared configuration: how the properties of each class map to members,
// worked out on a class's first conversion and kept for the rest of the run.
class TJsonConfig final
{
public:
    static TJsonConfig& Instance()
    {
        static TJsonConfig config;
        return config;
    }

    const TClassPlan& PlanOf(const QMetaObject* AClass)
    {
        {
            std::shared_lock lock(FLock);
            if (const auto found = FPlans.find(AClass); found != FPlans.end())
                return *found->second;
        }
        auto plan = std::make_unique<const TClassPlan>(BuildPlan(AClass));
        std::unique_lock lock(FLock);
        // Another thread may have built the same plan meanwhile: the first one stays.
        return *FPlans.try_emplace(AClass, std::move(plan)).first->second;
    }

private:
    // Conversions run on the main thread and on task workers at the same time.
    // Plans are added on first use and only read afterwards, so readers share
    // the lock and only the rare first use of a class takes it alone.
    std::shared_mutex FLock;
    std::unordered_map<const QMetaObject*, std::unique_ptr<const TClassPlan>> FPlans;
};

// A member's name or a text value as written: quoted, escaped, pure ASCII.
void AppendString(QByteArray& AOut, QStringView AText);

// The names errors give the class converted.
QString ListClassName(const TObjectListBase* AList);
QString ClassName(const QObject* AObject);

} // namespace NxJsonDetail
