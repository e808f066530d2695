// Entry of the window tests: the program's own application object, so an
// exception from a handler reaches its error dialog as in the program.
#include "toolkit/Application.h"

#include <gtest/gtest.h>
#include <utility>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Offscreen at the design density unless the run asks for another.
    for (const auto& [name, value] :
         {std::pair{"QT_QPA_PLATFORM", "offscreen"}, std::pair{"QT_FONT_DPI", "120"},
          std::pair{"QT_ENABLE_HIGHDPI_SCALING", "0"}})
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, value);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
