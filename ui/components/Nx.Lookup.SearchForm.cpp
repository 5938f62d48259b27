#include "Nx.Lookup.SearchForm.h"

#include "framework/Nx.Functions.h"

#include <QHash>

namespace {

// Written at start-up (and by tests on the main thread), read by the lookups
// of the main thread: no lock.
QHash<QString, TLookupSearchFormFactory>& Forms()
{
    static QHash<QString, TLookupSearchFormFactory> forms;
    return forms;
}

QString Key(const QString& AClassName)
{
    return Trim(AClassName).toUpper();
}

} // namespace

void TLookupSearchForms::Register(const QString& AClassName, TLookupSearchFormFactory AFactory)
{
    Forms().insert(Key(AClassName), std::move(AFactory));
}

void TLookupSearchForms::Unregister(const QString& AClassName)
{
    Forms().remove(Key(AClassName));
}

TLookupSearchFormFactory TLookupSearchForms::Find(const QString& AClassName)
{
    return Forms().value(Key(AClassName));
}
