// Entry of the test programs that need widgets: one QApplication for the whole run.
#include <QApplication>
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
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
