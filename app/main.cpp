#include "Business.GlobalData.Employee.h"
#include "FaboraWin.Main.h"
#include "domain/dto/Dto.Registration.h"

int main(int argc, char** argv)
{
    RegisterTransferObjects();
    const TEmployeeGlobalDataScope employeeGlobalData;
    return FaboraWinMain(argc, argv);
}
