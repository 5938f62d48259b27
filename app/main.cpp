/*
 * Registers the transfer objects first, then keeps the search-form registration and the employee
 * global data alive as scoped objects while the main routine runs.
 */
#include "Business.GlobalData.Employee.h"
#include "FaboraWin.Main.h"
#include "domain/dto/Dto.Registration.h"
#include "ui/components/Nx.Lookup.SearchForms.h"

int main(int argc, char** argv)
{
    RegisterTransferObjects();
    // Both end with the main routine.
    const TLookupSearchFormsRegistration searchForms;
    const TEmployeeGlobalDataScope employeeGlobalData;
    return FaboraWinMain(argc, argv);
}
