// A Windows program that does nothing until it is ended: what Wine's own processes cost while
// a program of a prefix merely exists, beside which bench/card_at_rest_wine.py sets the card.

#include <windows.h>

int main() {
    Sleep(INFINITE);
}
