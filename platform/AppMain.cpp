// The program's entry point belongs to the platform: the program itself only
// defines its application object.

#include "platform/window/WinApp.h"

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
