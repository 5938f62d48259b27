#include "FaboraWin.Main.h"

int main(int argc, char** argv)
{
    return FaboraWinMain(argc, argv);
}
