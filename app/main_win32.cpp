#include "app/startup.h"

// The Windows program has no options yet: it shows the card, whatever it is given.
int main(int argc, char** argv) {
    return morvane::StartProgram(argc, argv);
}
