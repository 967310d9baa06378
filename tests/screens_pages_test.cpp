// The title page and the four notes pages: their screens row by row and colour by colour, and
// the keys each page accepts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program_exit.hpp"
#include "screens/screens.hpp"
#include "tests/screen_dump.hpp"
#include "tests/scripted_keyboard.hpp"

namespace {

struct Rig {
    explicit Rig(std::string_view keys) : keyboard(keys) {
        // Junk on every cell, so that a page that leaves anything of an earlier screen shows.
        console.set_foreground(colour::White);
        console.set_background(colour::Magenta);
        console.write(std::string(kScreenColumns * kScreenRows - 1, 'x'));
    }
    ScriptedKeyboard keyboard;
    CountingDisplay display;
    TextConsole console{keyboard, display};
    DesignState state;
    Screens screens{console, state};
};

// Runs the title page until the keys run out with a page still waiting for one.
void show_page_after(Rig& rig) {
    EXPECT_THROW(rig.screens.INTRODUCTION(), ScriptExhausted);
}

// The colours by row: the background of every cell and the foreground of every character,
// nothing blinking.
struct RowColours {
    int first_row;
    int last_row;
    int foreground;
    int background;
};

void expect_colours(const TextConsole& console, const std::vector<RowColours>& rows) {
    for (const RowColours& band : rows) {
        for (int row = band.first_row; row <= band.last_row; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                const Cell& cell = console.cell(column, row);
                const bool right =
                    cell.attribute.background == band.background && !cell.attribute.blink &&
                    (cell.character == ' ' || cell.attribute.foreground == band.foreground);
                ASSERT_TRUE(right)
                    << "column " << column << ", row " << row << ": '" << cell.character << "' in "
                    << int{cell.attribute.foreground} << " on " << int{cell.attribute.background}
                    << (cell.attribute.blink ? ", blinking" : "");
            }
        }
    }
}

TEST(TitlePage, ShowsTheIdentificationTitlePictureParagraphsAndPrompt) {
    Rig rig("I");
    rig.screens.INTRODUCTION();
    EXPECT_TRUE(screen_matches(rig.console, "title_page.txt"));
    // The plates of C1 are the half block, code 221, not a look-alike.
    EXPECT_EQ(rig.console.cell(32, 6).character, 221);
    EXPECT_EQ(rig.console.cell(33, 6).character, 221);
    EXPECT_EQ(rig.console.cell(41, 13).character, 221);
}

TEST(TitlePage, IsYellowOnRedAboveCyanOnBlueAboveCyanOnBlack) {
    using namespace colour;
    Rig rig("I");
    rig.screens.INTRODUCTION();
    expect_colours(rig.console, {{1, 1, Yellow, Red},
                                 {2, 4, LightCyan, Blue},
                                 {5, 24, LightCyan, Black},
                                 {25, 25, Yellow, Red}});
}

TEST(NotesPages, EachPageShowsItsTextAndTitlesAndPrompt) {
    const char* const fixtures[] = {"notes_page_1.txt", "notes_page_2.txt", "notes_page_3.txt",
                                    "notes_page_4.txt"};
    std::string keys = "M";  // from the title page to notes page 1
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        Rig rig(keys);
        show_page_after(rig);
        EXPECT_TRUE(screen_matches(rig.console, fixture));
        keys += 'M';
    }
}

TEST(NotesPages, TitlesAreYellowAndAllElseLightCyanOnBlack) {
    using namespace colour;
    struct Page {
        const char* keys;
        std::vector<RowColours> colours;
    };
    const Page pages[] = {
        {"M",
         {{1, 1, Yellow, Black},
          {2, 18, LightCyan, Black},
          {19, 19, Yellow, Black},
          {20, 24, LightCyan, Black},
          {25, 25, Yellow, Red}}},
        {"MM",
         {{1, 1, Yellow, Black},
          {2, 17, LightCyan, Black},
          {18, 18, Yellow, Black},
          {19, 24, LightCyan, Black},
          {25, 25, Yellow, Red}}},
        {"MMM",
         {{1, 11, LightCyan, Black},
          {12, 12, Yellow, Black},
          {13, 24, LightCyan, Black},
          {25, 25, Yellow, Red}}},
        {"MMMM",
         {{1, 1, Yellow, Black},
          {2, 17, LightCyan, Black},
          {18, 18, Yellow, Black},
          {19, 24, LightCyan, Black},
          {25, 25, Yellow, Red}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.keys);
        Rig rig(page.keys);
        show_page_after(rig);
        expect_colours(rig.console, page.colours);
    }
}

// What a script of keys typed at the title page leads to.
enum class Outcome { Returns, Exits, Waits };

struct KeysCase {
    const char* keys;
    Outcome outcome;
    char choice;          // for Returns: CHOICE afterwards
    const char* fixture;  // for Waits: the page still waiting for a key
};

TEST(PageKeys, EachPageAcceptsItsOwnKeysInEitherCaseAndIgnoresAllOthers) {
    const KeysCase cases[] = {
        {"I", Outcome::Returns, 'I', nullptr},
        {"i", Outcome::Returns, 'I', nullptr},
        {"E", Outcome::Exits, 0, nullptr},
        {"e", Outcome::Exits, 0, nullptr},
        {"b1 \r\x1b#Ix", Outcome::Returns, 'I', nullptr},  // keys after the I are never read
        {"B", Outcome::Waits, 0, "title_page.txt"},
        {"m", Outcome::Waits, 0, "notes_page_1.txt"},
        // Notes pages 1 to 3 take M and E only.
        {"MIb", Outcome::Waits, 0, "notes_page_1.txt"},
        {"MmI", Outcome::Waits, 0, "notes_page_2.txt"},
        {"MMmB9", Outcome::Waits, 0, "notes_page_3.txt"},
        {"ME", Outcome::Exits, 0, nullptr},
        {"Mme", Outcome::Exits, 0, nullptr},
        {"MMMe", Outcome::Exits, 0, nullptr},
        // Notes page 4 takes I, B and E, and no more M.
        {"MMMMM", Outcome::Waits, 0, "notes_page_4.txt"},
        {"mmmmi", Outcome::Returns, 'I', nullptr},
        {"MMMMm b", Outcome::Returns, 'B', nullptr},
        {"MMMMe", Outcome::Exits, 0, nullptr},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys \"" << c.keys << '"');
        Rig rig(c.keys);
        switch (c.outcome) {
            case Outcome::Returns:
                rig.screens.INTRODUCTION();
                EXPECT_EQ(rig.state.CHOICE, c.choice);
                break;
            case Outcome::Exits:
                EXPECT_THROW(rig.screens.INTRODUCTION(), ProgramExit);
                EXPECT_TRUE(rig.keyboard.exhausted());
                EXPECT_EQ(rig.console.row_text(1), std::string(kScreenColumns, ' '));
                break;
            case Outcome::Waits:
                show_page_after(rig);
                EXPECT_TRUE(screen_matches(rig.console, c.fixture));
                break;
        }
    }
}

TEST(PageKeys, KeysAreReadOnlyAfterThePageIsComplete) {
    // The console shows its cells each time it waits for a key; by then the prompt stands.
    Rig rig("");
    show_page_after(rig);
    EXPECT_EQ(rig.display.presents, 1);
    EXPECT_TRUE(screen_matches(rig.console, "title_page.txt"));
    EXPECT_EQ(rig.console.screen_cursor(), (Position{66, 25}));
}

}  // namespace
