/*
 * Keeps the single employee observer in a function-local static that the scope object fills when
 * created and empties when destroyed. EmployeeGlobalData returns it as a plain pointer, which is
 * null while no scope exists.
 */
#include "Business.GlobalData.Employee.h"

#include "framework/Nx.Functions.h"
#include "framework/Nx.Helpers.h"

#include <memory>

namespace {

std::unique_ptr<TEmployeeGlobalDataObserver>& StoredObserver()
{
    static std::unique_ptr<TEmployeeGlobalDataObserver> observer;
    return observer;
}

} // namespace

void TEmployeeGlobalDataObserver::BeforeNotifyListeners(TEmployeeDto* AData)
{
    TGlobalDataObserver::BeforeNotifyListeners(AData);
    // A null employee (the data being cleared) and an employee that already has a picture pass
    // through unchanged; only an empty picture is filled from the resource.
    if (!AData || !AData->Avatar().isEmpty())
        return;
    QByteArray avatar;
    LoadFromResource(avatar, TEmployeeConsts::EmptyEmployeeImageResourceName());
    AData->SetAvatar(avatar);
}

TEmployeeGlobalDataObserver* EmployeeGlobalData()
{
    return StoredObserver().get();
}

TEmployeeGlobalDataScope::TEmployeeGlobalDataScope()
{
    StoredObserver() = std::make_unique<TEmployeeGlobalDataObserver>();
}

TEmployeeGlobalDataScope::~TEmployeeGlobalDataScope()
{
    // Listeners that outlive the observer ask for it first and find none.
    auto observer = std::move(StoredObserver());
}
