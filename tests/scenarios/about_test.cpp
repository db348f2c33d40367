// SPDX-License-Identifier: MIT
// The About box and the pages after it on the real program: the four pages in turn, OK ending
// the chain from any page, the next About starting over, and the clock standing still.
#include <gtest/gtest.h>

#include "scenarios/dialog_dump.h"
#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

class AboutScenario : public ::testing::Test {
protected:
    void SetUp() override {
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(1, 1)));
    }
    Scenario scenario_;
};

// Which page a dump shows, by what only that page holds; -1 for none, -2 for an unknown one.
int PageShown(const std::vector<std::string>& dump) {
    std::string dialog = DialogLine(dump);
    if (dialog.empty()) {
        return -1;
    }
    if (dialog.rfind("Dialog id=0 \"About\" ", 0) != 0 || EntryText(dump, "NavBar", 0) != "About") {
        return -2;
    }
    std::string button = EntryText(dump, "Button", 1060);
    for (const std::string& line : dump) {
        if (line.find("\"Version 1.02\"") != std::string::npos && button == "Instructions >>") {
            return 0;
        }
        if (line.find("\"The object of Pellisan Zidide is") != std::string::npos &&
            button == "Next >>") {
            return 1;
        }
        if (line.find("\"In the above example,") != std::string::npos && button == "Next >>") {
            return 2;
        }
        if (line.find("\"Game Tips...\"") != std::string::npos && button == "?") {
            return 3;
        }
    }
    return -2;
}

TEST_F(AboutScenario, TheChainShowsFourPagesWhileTheClockStandsStill) {
    // Two seconds of play, three seconds on every page; a tap on the tips page where the other
    // pages have their button; then OK.
    RunResult run = scenario_.Run(
        "wait 2000\npress Help...\nwait 3000\ndump\npress Instructions >>\nwait 3000\ndump\n"
        "press Next >>\nwait 3000\ndump\npress Next >>\nwait 3000\ndump\n"
        "tap 177 271\nwait 1000\ndump\npress ok\ndump\nwait 2000\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        std::vector<std::string> dump = run.Dump(page);
        EXPECT_EQ(PageShown(dump), page);
        EXPECT_NE(DialogLine(dump).find(" active"), std::string::npos);
        EXPECT_EQ(ButtonText(dump, 40048), "0002  ");
    }
    EntryRect button = RectOf(EntryLine(run.Dump(2), "Button", 1060));
    EXPECT_EQ(button.x + button.w / 2, 177);
    EXPECT_EQ(button.y + button.h / 2, 271);
    EXPECT_EQ(PageShown(run.Dump(4)), 3) << "only OK closes the tips page";
    std::vector<std::string> closed = run.Dump(5);
    EXPECT_EQ(PageShown(closed), -1);
    EXPECT_EQ(EntryText(closed, "NavBar", 0), "Pellisan Zidide");
    EXPECT_NE(EntryLine(closed, "PELLISAN", 0).find(" active"), std::string::npos);
    EXPECT_EQ(ButtonText(closed, 40048), "0002  ");
    EXPECT_EQ(ButtonText(run.Dump(6), 40048), "0004  ") << "the clock counts again";
}

struct EndCase {
    const char* opener;  // the script lines that open the About box
    int advances;        // the pages gone through before OK
};

TEST_F(AboutScenario, OkOnAnyPageEndsTheChainAndTheNextAboutStartsOver) {
    const char* next[3] = {"press Instructions >>\n", "press Next >>\n", "press Next >>\n"};
    const EndCase cases[] = {
        {"press Help...\n", 0}, {"press Help...\n", 1}, {"press Game\npress About...\n", 2}};
    for (const EndCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.opener << "pages passed: " << test.advances);
        std::string script = std::string("wait 1000\n") + test.opener;
        for (int page = 0; page < test.advances; ++page) {
            script += next[page];
        }
        script += "wait 2000\ndump\npress ok\ndump\nwait 2000\ndump\n" + std::string(test.opener) +
                  "dump\npress Instructions >>\ndump\n";
        RunResult run = scenario_.Run(script);
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(PageShown(run.Dump(0)), test.advances);
        EXPECT_EQ(PageShown(run.Dump(1)), -1);
        EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0001  ");
        EXPECT_EQ(ButtonText(run.Dump(2), 40048), "0003  ") << "the clock counts again";
        EXPECT_EQ(PageShown(run.Dump(3)), 0);
        EXPECT_EQ(PageShown(run.Dump(4)), 1);
    }
}

TEST_F(AboutScenario, TheKeysOfTheFocusedButtonWalkTheChainAndEnterEndsItOnTheTipsPage) {
    // The page's button has the focus: Space and Enter each click it. The tips page has no
    // button, so there Space does nothing and Enter is OK.
    for (const char* key : {"space", "enter"}) {
        SCOPED_TRACE(key);
        std::string press = std::string("key ") + key + "\n";
        RunResult run = scenario_.Run("press Help...\n" + press + "dump\n" + press + "dump\n" +
                                      press + "dump\nkey space\ndump\nkey enter\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(PageShown(run.Dump(0)), 1);
        EXPECT_EQ(PageShown(run.Dump(1)), 2);
        EXPECT_EQ(PageShown(run.Dump(2)), 3);
        EXPECT_EQ(PageShown(run.Dump(3)), 3);
        EXPECT_EQ(PageShown(run.Dump(4)), -1);
    }
}

TEST_F(AboutScenario, TheExamplePageHighlightsTheCentreTilesRowColumnAndDiagonals) {
    RunResult run = scenario_.Run(
        "press Help...\npress Instructions >>\npress Next >>\ndump\nshot example.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> dump = run.Dump(0);
    ASSERT_EQ(PageShown(dump), 2);
    // The pictures are the page's tile-sized statics, row by row.
    std::vector<EntryRect> cells;
    for (const std::string& line : dump) {
        EntryRect rect = RectOf(line);
        if (line.find("Static id=-1 \"\" ") != std::string::npos && rect.w == 17 && rect.h == 22) {
            cells.push_back(rect);
        }
    }
    ASSERT_EQ(cells.size(), 63u);
    Image shot = ReadPng(scenario_.Folder() / "example.png");
    ASSERT_EQ(shot.width, 240);
    auto cell = [&](int column, int row) { return cells[static_cast<size_t>(row) * 9 + column]; };
    // Rows overlap by a pixel; the top 21 rows of each picture are its own.
    auto same = [&](EntryRect a, EntryRect b) {
        return shot.SameRegion(a.x, a.y, b.x, b.y, 17, 21);
    };
    const EntryRect highlight = cell(0, 3);
    const EntryRect centre = cell(4, 3);
    EXPECT_FALSE(same(centre, highlight));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 9; ++column) {
            bool inLine = (row == 3) != (column == 4);
            bool diagonal = std::abs(row - 3) == 1 && std::abs(column - 4) == 1;
            EXPECT_EQ(same(cell(column, row), highlight), inLine || diagonal)
                << "column " << column << " row " << row;
        }
    }
}

}  // namespace
}  // namespace ce::test
