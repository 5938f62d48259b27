#include "Dto.Registration.h"
#include "FaboraWin.Main.h"

int main(int argc, char** argv)
{
    RegisterTransferObjects();
    return FaboraWinMain(argc, argv);
}
