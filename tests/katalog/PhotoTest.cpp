// The tool's add and replace commands with photos they cannot use: the
// pictures library's German reason, and nothing in the quiz changed.
#include "CatalogueFixture.h"
#include "PhotoFixture.h"
#include "support/HangGuard.h"
#include "support/JpegEdits.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// Every photo the add and replace commands cannot use is refused in German,
// with nothing written: no picture, no catalogue line, nothing set aside.
TEST(Photo, AddAndReplaceRefuseWhatTheyCannotReadInGermanChangingNothing) {
    const HangGuard guard; // a FIFO among the cases
    CatalogueFixture quiz;
    std::filesystem::create_directory(quiz.Dir() + "/urlaub");
    // A FIFO would block a reader until someone writes into it.
    ASSERT_EQ(mkfifo((quiz.Dir() + "/warteschlange.jpg").c_str(), 0600), 0);
    const std::string pngHead = std::string("\x89PNG\r\n\x1A\n", 8);
    const struct {
        const char* name;
        std::string bytes; // the file's contents; none for the folder and the FIFO
        const char* says;
    } cases[] = {
        {"urlaub", "", "ist ein Ordner"},
        {"warteschlange.jpg", "", "ist keine gewöhnliche Datei"},
        {"leer.jpg", "", "ist leer"},
        {"kaputt.jpg", QuarterJpeg(64, 32).substr(0, 300),
         "das JPEG-Bild ist beschädigt, unvollständig"},
        {"riesig.jpg", WithDeclaredSize(QuarterJpeg(16, 16), 65500, 65500),
         "das JPEG-Bild ist beschädigt"},
        {"foto.dat", QuarterJpeg(16, 16),
         "ist ein JPEG-Bild, endet aber nicht auf .jpg oder .jpeg"},
        {"bild.jpg", QuarterPng(16, 16),
         "ist ein PNG-Bild, endet aber nicht auf .png; bitte entsprechend umbenennen."},
        {"kaputt.png", pngHead + "nonsense", "das PNG-Bild ist beschädigt oder unvollständig"},
        {"kaputt2.png", QuarterPng(64, 32).substr(0, 60), "das PNG-Bild ist beschädigt"},
        {"riesig.png", PngHeaderOnly(10000, 10000),
         "ist mit 10000 × 10000 Pixeln zu groß: höchstens 16 Megapixel"},
        {"handy.heic",
         std::string("\0\0\0\x18"
                     "ftypheic\0\0\0\0",
                     16),
         "das HEIC-Bild ist beschädigt"},
        {"bild.avif",
         std::string("\0\0\0\x1C"
                     "ftypavif\0\0\0\0",
                     16),
         "das AVIF-Bild ist beschädigt"},
        {"kaputt.heic", HeifPhoto("quer.heic").substr(0, 400), "das HEIC-Bild ist beschädigt"},
        {"bombe.heic", WithIspeSize(HeifPhoto("quer.heic"), 65535, 65535), "ist zu groß"},
        {"kacheln.heic", GridOfTiles(4096), "ist aus 4096 Bildkacheln zusammengesetzt"},
        {"bild.gif", "GIF89a\x10\0\x10\0", "ist ein GIF-Bild"},
        {"brief.jpg", "Liebe Oma", "ist kein Bild, das Lumivora lesen kann"},
    };
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();
    for (const auto& c : cases)
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"hinzufuegen", c.name, "Sorteaa", "1"},
              std::vector<std::string>{"hinzufuegen", c.name, "Sorteaa", "--bild", "1"},
              std::vector<std::string>{"ersetzen", "Sorteaa", "Holunder", c.name}}) {
            std::string call;
            for (const std::string& arg : args)
                call += arg + " ";
            SCOPED_TRACE(call);
            if (!quiz.Exists(c.name))
                quiz.Write(c.name, c.bytes);
            const ToolRun run = RunKatalog(args, quiz.Dir());
            EXPECT_EQ(run.exit, 1);
            const std::string file = std::string("„") + c.name + "“";
            ASSERT_NE(run.err.find(file), std::string::npos) << run.err;
            const std::string message = run.err.substr(run.err.find(file) + file.size());
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // Qt's and the system's words stay out of the message.
            for (const char* english : {"error", "Error", "file", "format", "Byte"})
                EXPECT_EQ(message.find(english), std::string::npos) << message;
            EXPECT_EQ(quiz.Read("data/obst.txt"), before);
            EXPECT_EQ(quiz.DataFiles(), files);
            EXPECT_FALSE(quiz.Exists("ersetzt"));
        }
}
