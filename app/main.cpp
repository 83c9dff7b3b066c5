#include "app/startup.h"

int main(int argc, char** argv) {
    return morvane::StartProgram(argc, argv);
}
