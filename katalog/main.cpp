// lumivora-katalog: checks the quiz's fruit catalogue and adds fruits from photos.
#include "katalog/Katalog.h"

#include <iostream>

int main(int argc, char* argv[]) {
    return katalog::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
