// lumivora-katalog: checks the quiz's fruit catalogue, makes quiz folders and
// adds fruits from photos.
#include "katalog/Katalog.h"

#include <QLoggingCategory>
#include <iostream>

int main(int argc, char* argv[]) {
    try {
        // A broken picture is reported in German, once; Qt's own warnings
        // about it would only repeat it in English.
        QLoggingCategory::setFilterRules("qt.gui.imageio*=false");
        return katalog::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (...) {
        return katalog::ReportUnexpected(std::cerr);
    }
}
