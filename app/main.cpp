#include <cstdio>

int main()
{
    std::puts("Vezna: the main window is not built yet.");
    return 0;
}
