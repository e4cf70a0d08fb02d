/*
 * Runs two tables of literals through the functions that make an application title from a path and
 * the text of the fault box. Input and expected output both pass through cp, so strings in the
 * window code page are compared. A failing row is named by its what.
 */
#include "FaultReport.h"
#include "WindowText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts written in UTF-16 here, handed over in the window code page as the framework's are.
std::string cp(std::u16string_view text) { return window_text::FromUtf16(text); }

struct TextCase {
    const char* what;
    std::u16string_view in;
    std::u16string_view out;
};

const TextCase kTitles[] = {
    {"solver", u"/usr/bin/Tesmira_Pro", u"Tesmira_pro"},
    {"die", u"/home/user/build/Dormel", u"Dormel"},
    {"cut at the first dot", u"/opt/TESMIRA.PRO.EXE", u"Tesmira"},
    {"dot in a folder", u"/opt/v1.2/Dormel", u"Dormel"},
    {"Windows path", u"C:\\Program Files\\Tesmira\\Tesmira_Pro.exe", u"Tesmira_pro"},
    {"Czech letters", u"/opt/ŽLUŤOUČKÝ KŮŇ", u"Žluťoučký kůň"},
    {"Polish and Slovak letters", u"/opt/ĄĽŁŚŹŻ", u"Ąľłśźż"},
};

TEST(ApplicationTitleFromPath, IsTheFileNameCutAtItsFirstDotInLowerCaseAfterItsFirstLetter)
{
    for (const TextCase& c : kTitles)
        EXPECT_EQ(ApplicationTitleFromPath(cp(c.in)), cp(c.out)) << c.what;
}

// '!' (0x21) sorts before '.' (0x2E), so "Stop!" stays as it is, while the 'o' (0x6F) ending
// "zero" gets a full stop. Empty text stays empty.
const TextCase kMessages[] = {
    {"letter", u"Floating point division by zero", u"Floating point division by zero."},
    {"full stop", u"Done.", u"Done."},
    {"sorts before the full stop", u"Stop!", u"Stop!"},
    {"a letter above ASCII", u"Chyba č", u"Chyba č."},
    {"empty", u"", u""},
};

TEST(FaultBoxText, EndsWithAFullStopWhenTheLastCharacterSortsAfterIt)
{
    for (const TextCase& c : kMessages)
        EXPECT_EQ(FaultBoxText(cp(c.in)), cp(c.out)) << c.what;
}

}  // namespace
