/*
 * Checks the parts behind the level tools by calling them directly: drawing a layout, reporting on
 * it as JSON and as text, seeded random numbers, and generating layouts. Layouts come from
 * pictures or from codes listed column by column. The generator tests solve each layout again with
 * the rules' own solver, and repeat the request with the same and with another seed. Requests that
 * cannot be met must come back with an error text, where an empty text means no error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "rules/board.h"
#include "rules/position.h"
#include "rules/solver.h"
#include "tests/common/layout_picture.h"
#include "tools/levels/layout_drawing.h"
#include "tools/levels/layout_generator.h"
#include "tools/levels/level_report.h"
#include "tools/levels/seeded_random.h"

namespace {

using Settings::Levels::CellCode;
using Testing::LayoutPicture;

TEST(LayoutDrawingTest, DrawsRowsTopToBottomAsOnScreen) {
    // Column i = 0 holds (0,0) floor, (0,1) cube, (0,2) hole; column i = 1 the player, a second
    // player cell (plain floor) and code 7 (plain floor).
    const Rules::BoardLayout layout({2, 3}, {1, 2, 0, 3, 3, 7});
    EXPECT_EQ(Tools::DrawLayout(layout), ".P\nc.\n .\n");
    // Holes at the end of a row are drawn as trailing spaces, so each row keeps its full width.
    EXPECT_EQ(Tools::DrawLayout(LayoutPicture({"P c ", "..  "})), "P c \n..  \n");
}

TEST(LevelReportTest, JsonLineHasTheFixedShape) {
    const auto solved = Tools::LevelReport::ForLayout(1, LayoutPicture({"c..", "...", "..P"}), true);
    ASSERT_TRUE(solved.difficulty);
    // Figures that depend on the solver's search are taken from the report itself; the rest is
    // spelt out. Branching is rounded to two decimals, so 1.666 would be written 1.67.
    EXPECT_EQ(solved.JsonLine(),
              R"({"level":1,"valid":true,"reason":null,"solvable":true,"min_swipes":2,"solution":"UL","states":)" +
                  std::to_string(solved.solution.states) + R"(,"positions":)" +
                  std::to_string(solved.difficulty->positions) + R"(,"dead_ends":0,"solutions":)" +
                  std::to_string(solved.difficulty->solutions) + R"(,"branching":)" +
                  nlohmann::json(std::round(solved.difficulty->branching * 100) / 100).dump() + R"(,"copy_of":null})");

    // The third column is all holes and cuts the player off from the cube. The layout is valid and
    // gets searched, so states is above 0, but without a solution the difficulty figures are null.
    const auto unsolvable = Tools::LevelReport::ForLayout(2, LayoutPicture({"P. c", ".. ."}), true);
    const auto json = nlohmann::json::parse(unsolvable.JsonLine());
    EXPECT_EQ(json["solvable"], false);
    EXPECT_TRUE(json["min_swipes"].is_null());
    EXPECT_TRUE(json["solution"].is_null());
    EXPECT_GT(json["states"], 0);
    for (const char* figure : {"positions", "dead_ends", "solutions", "branching"}) EXPECT_TRUE(json[figure].is_null());

    // An invalid level has only a reason, yet its line carries the same keys as the others, with
    // states 0 and the unknown figures null.
    const auto invalid = Tools::LevelReport::ForInvalid(3, "no player start");
    EXPECT_EQ(
        invalid.JsonLine(),
        R"({"level":3,"valid":false,"reason":"no player start","solvable":false,"min_swipes":null,"solution":null,"states":0,)"
        R"("positions":null,"dead_ends":null,"solutions":null,"branching":null,"copy_of":null})");
}

TEST(LevelReportTest, TextLinesNameTheFileAndLevel) {
    EXPECT_EQ(Tools::LevelReport::ForInvalid(4, "no player start").TextLine("a.json"),
              "a.json: level 4: invalid: no player start");
    EXPECT_EQ(Tools::LevelReport::ForLayout(5, LayoutPicture({"P.", ".."}), true).TextLine("a.json"),
              "a.json: level 5: unsolvable: the layout has no cube, so the level never completes");
    const auto solved = Tools::LevelReport::ForLayout(6, LayoutPicture({"P.c", "..."}), true).TextLine("a.json");
    EXPECT_EQ(solved.rfind("a.json: level 6: 1 swipe: R (", 0), 0u) << solved;
}

TEST(SeededRandomTest, SameSeedSameSequence) {
    Tools::SeededRandom a(42), b(42), c(43);
    for (int k = 0; k < 100; ++k) {
        const uint64_t value = a.Below(7);
        EXPECT_EQ(value, b.Below(7));
        EXPECT_LT(value, 7u);
    }
    // Needs a fresh generator, as a has already moved on by 100 numbers while c is still at its
    // first.
    EXPECT_NE(Tools::SeededRandom(42).Next(), c.Next());
}

TEST(LayoutGeneratorTest, LayoutsAreSolvableHardEnoughAndReproducible) {
    Tools::GenerateRequest request;
    request.size = {5, 4};
    request.cubes = 3;
    request.holes = 2;
    request.minSwipes = 4;
    request.seed = 99;
    request.count = 4;
    // Must match the false given to Rules::Board below: the number of swipes a layout needs can
    // change with the push rule.
    request.cubesPush = false;

    std::vector<Rules::BoardLayout> found;
    const auto result =
        Tools::LayoutGenerator::Generate(request, [&](const Rules::BoardLayout& layout) { found.push_back(layout); });
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.layouts.size(), 4u);
    EXPECT_EQ(found, result.layouts) << "each layout is handed out as it is found, in order";
    for (const auto& layout : result.layouts) {
        EXPECT_EQ(layout.Size(), (Engine::Int2{5, 4}));
        const auto start = Rules::Position::FromLayout(layout);
        EXPECT_EQ(start.cubes.size(), 3u);
        EXPECT_EQ(std::count(layout.Codes().begin(), layout.Codes().end(), CellCode::Empty), 2);
        const auto solution = Rules::Solve(Rules::Board(layout, false), start);
        ASSERT_EQ(solution.outcome, Rules::SolveOutcome::Solved);
        EXPECT_GE(solution.swipes.size(), 4u);
    }
    // This run has no callback, so the equal result also shows that the callback has no influence
    // on the layouts.
    EXPECT_EQ(Tools::LayoutGenerator::Generate(request).layouts, result.layouts);
    request.seed = 100;
    EXPECT_NE(Tools::LayoutGenerator::Generate(request).layouts, result.layouts);
}

TEST(LayoutGeneratorTest, RefusesRequestsThatCannotBeMet) {
    Tools::GenerateRequest request;
    request.size = {2, 2};
    // Three cubes, one hole and the player need five cells, and the board has four.
    request.cubes = 3;
    request.holes = 1;
    EXPECT_NE(Tools::LayoutGenerator::CheckRequest(request), "");
    EXPECT_NE(Tools::LayoutGenerator::Generate(request).error, "");

    // Back to the defaults, so that each request from here on tests one bad value.
    request = {};
    request.size = {1, 5};
    EXPECT_NE(Tools::LayoutGenerator::CheckRequest(request), "");
    request = {};
    request.cubes = 0;
    EXPECT_NE(Tools::LayoutGenerator::CheckRequest(request), "");
    request = {};
    request.count = Tools::LayoutGenerator::kMaxCount + 1;
    EXPECT_EQ(Tools::LayoutGenerator::CheckRequest(request), "the count may be at most 1000");
    // The largest 32-bit int. Generate checks the request itself, so callers that skip
    // CheckRequest are refused too.
    request.count = 2147483647;
    EXPECT_NE(Tools::LayoutGenerator::Generate(request).error, "") << "refused at once, not run for ages";
}

TEST(LayoutGeneratorTest, ReportsWhenTooFewLayoutsNeedEnoughSwipes) {
    // Every layout on a 2 x 2 board with one cube falls within a handful of swipes.
    Tools::GenerateRequest request;
    request.size = {2, 2};
    // A player and one cube can stand on four cells in at most 4 x 3 = 12 ways, so no shortest
    // solution comes near 50 swipes, and the search has to end by itself.
    request.minSwipes = 50;
    const auto result = Tools::LayoutGenerator::Generate(request);
    EXPECT_TRUE(result.layouts.empty());
    EXPECT_NE(result.error.find("found 0 of 1"), std::string::npos) << result.error;
}

}  // namespace
