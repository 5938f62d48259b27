#include "FaboraWin.Main.h"
#include "domain/dto/Dto.Registration.h"

int main(int argc, char** argv)
{
    RegisterTransferObjects();
    return FaboraWinMain(argc, argv);
}
