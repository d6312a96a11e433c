/*
 * Checks the Voronoi diagrams that breakage cuts with: cells must tile the box, relaxation must
 * move sites onto their cells' centroids, and the prepared templates must have the right density
 * and repeat from a seed. One partition check holds the geometric rules, and the first three tests
 * run it on their diagrams. Tests that need random numbers seed the shared generator first, so
 * none depends on what ran before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "objects/PolyShatter.h"
#include "objects/ShatterTuning.h"
#include "objects/VoronoiDiagram.h"

namespace qw::test {
namespace {

// The cases below count on this box having its right edge at x = 50 and an area of 10000.
constexpr Rect kBox = PolyShatter::s_voronoiRect;

std::vector<Vector2> RandomSites(int count) {
    std::vector<Vector2> sites;
    for (int i = 0; i < count; ++i) {
        sites.emplace_back(Random::Range(-50.0f, 50.0f), Random::Range(-50.0f, 50.0f));
    }
    return sites;
}

// Checks a diagram is a partition of its box into its sites' cells: areas sum
// to the box, each cell is convex, inside the box and nearer its own site.
void ExpectPartition(const VoronoiDiagram& d, const std::string& label) {
    // The loop uses one index for cells and sites, so unequal counts must end the check here.
    ASSERT_EQ(d.cells().size(), d.sites().size()) << label;
    double total = 0.0;
    for (size_t i = 0; i < d.cells().size(); ++i) {
        const auto& cell = d.cells()[i];
        // A site that coincides with another can have an empty cell. It has no shape to check, and
        // the total still fits because the twin's cell holds the whole area.
        if (cell.empty()) {
            continue;
        }
        const float area = VoronoiDiagram::Area(cell);
        EXPECT_GT(area, 0.0f) << label << " cell " << i << " winds clockwise or is empty";
        total += area;
        for (size_t k = 0; k < cell.size(); ++k) {
            const Vector2 a = cell[k], b = cell[(k + 1) % cell.size()], c = cell[(k + 2) % cell.size()];
            // The cross product of two successive edges is positive at a left turn, so in a
            // counter-clockwise cell a negative value means a dent. Edges (1,0) then (0,1) give 1.
            // The tolerance lets nearly straight corners through.
            EXPECT_GE(Vector2::Cross(b - a, c - b), -1e-3f) << label << " cell " << i << " not convex";
            // The box is grown by 1e-3 on each side, so the size grows by twice that; corners on
            // the border then pass despite rounding.
            EXPECT_TRUE((Rect{kBox.x - 1e-3f, kBox.y - 1e-3f, kBox.width + 2e-3f, kBox.height + 2e-3f}).Contains(a))
                << label << " cell " << i << " leaves the box";
        }
        // A convex cell contains its own centroid, so that point must have the cell's site as its
        // nearest. This catches cells stored under the wrong site, which the area sum would miss.
        const Vector2 probe = VoronoiDiagram::Centroid(cell);
        const float own = Vector2::Distance(probe, d.sites()[i]);
        for (size_t j = 0; j < d.sites().size(); ++j) {
            EXPECT_GE(Vector2::Distance(probe, d.sites()[j]), own - 1e-3f)
                << label << " cell " << i << " is nearer site " << j;
        }
    }
    EXPECT_NEAR(total, kBox.width * kBox.height, 0.5) << label << ": cells overlap or leave gaps";
}

// Reaches zero when every site sits on its cell's centroid. Needs at least one site, because the
// sum is divided by their number.
float MeanSiteToCentroid(const VoronoiDiagram& d) {
    float sum = 0.0f;
    for (size_t i = 0; i < d.sites().size(); ++i) {
        sum += Vector2::Distance(d.sites()[i], VoronoiDiagram::Centroid(d.cells()[i]));
    }
    return sum / static_cast<float>(d.sites().size());
}

// One input with its expected counts: keptSites is what remains once sites outside the box are
// dropped, and emptyCells is how many of those end up without a cell. Two sites at (5,5) and one
// elsewhere keep 3 with 1 empty.
struct SiteCase {
    const char* name;
    std::vector<Vector2> sites;
    size_t keptSites;
    size_t emptyCells;
};

TEST(ShatterVoronoi, CellsPartitionTheBoxForAwkwardSiteSets) {
    const SiteCase cases[] = {
        {"one site owns the box", {{3, 4}}, 1, 0},
        {"two sites split it", {{-10, 0}, {10, 0}}, 2, 0},
        {"sites on a line", {{-30, 0}, {-10, 0}, {10, 0}, {30, 0}}, 4, 0},
        {"a site outside is dropped", {{0, 0}, {80, 0}, {20, 20}}, 2, 0},
        {"a site on the edge stays", {{50, 0}, {0, 0}}, 2, 0},
        {"coincident sites share one cell", {{5, 5}, {5, 5}, {-20, -20}}, 3, 1},
    };
    for (const SiteCase& c : cases) {
        const VoronoiDiagram d(c.sites, kBox);
        EXPECT_EQ(d.sites().size(), c.keptSites) << c.name;
        size_t empty = 0;
        for (const auto& cell : d.cells()) {
            empty += cell.empty() ? 1 : 0;
        }
        EXPECT_EQ(empty, c.emptyCells) << c.name;
        ExpectPartition(d, c.name);
    }
    const VoronoiDiagram halves({{-10, 0}, {10, 0}}, kBox);
    // The border between x = -10 and x = 10 is x = 0, so each half is 50 by 100.
    EXPECT_NEAR(VoronoiDiagram::Area(halves.cells()[0]), 5000.0f, 1e-2f);
}

TEST(ShatterVoronoi, RelaxationMovesSitesTowardsTheirCentroids) {
    Random::InitState(7);
    for (int trial = 0; trial < 5; ++trial) {
        VoronoiDiagram d(RandomSites(16), kBox);
        float before = MeanSiteToCentroid(d);
        for (int pass = 0; pass < 3; ++pass) {
            // Copied out before Relax, which changes the cells they are computed from.
            const std::vector<Vector2> centroids = [&] {
                std::vector<Vector2> out;
                for (const auto& cell : d.cells()) {
                    out.push_back(VoronoiDiagram::Centroid(cell));
                }
                return out;
            }();
            d.Relax(1);
            // One pass must put site i on the old centroid of cell i, so the order of the sites
            // has to survive relaxing.
            for (size_t i = 0; i < centroids.size(); ++i) {
                EXPECT_NEAR(d.sites()[i].x, centroids[i].x, 1e-4f);
                EXPECT_NEAR(d.sites()[i].y, centroids[i].y, 1e-4f);
            }
            const float after = MeanSiteToCentroid(d);
            EXPECT_LT(after, before) << "trial " << trial << " pass " << pass;
            before = after;
            ExpectPartition(d, "relaxed");
        }
    }
}

TEST(ShatterVoronoi, TemplatesCoverTheBoxEvenlyOrAroundTheCentre) {
    Random::InitState(42);
    PolyShatter::Init();
    ASSERT_TRUE(PolyShatter::IsInitialised());
    int ringSites = 0;
    for (const ShatterTuning::Ring& ring : ShatterTuning::Game().PointRings) {
        // Expecting the full sum later also shows that no ring site fell outside the box, since a
        // diagram drops those.
        ringSites += ring.Sites;
    }
    for (int k = 0; k < ShatterTuning::Game().TemplateCount; ++k) {
        const VoronoiDiagram& even = PolyShatter::EvenTemplate(k);
        const VoronoiDiagram& point = PolyShatter::PointTemplate(k);
        EXPECT_EQ(even.sites().size(), static_cast<size_t>(ShatterTuning::Game().EvenSites));
        EXPECT_EQ(point.sites().size(), static_cast<size_t>(ringSites));
        ExpectPartition(even, "even " + std::to_string(k));
        ExpectPartition(point, "point " + std::to_string(k));
        // The point kind packs small cells around the centre: the cell there
        // is far smaller than an average even cell.
        float centreArea = 0.0f;
        // Takes the largest cell whose centroid lies within 3 of the centre. With none there the
        // area stays 0, which the first check below reports.
        for (const auto& cell : point.cells()) {
            const Vector2 c = VoronoiDiagram::Centroid(cell);
            if (c.Magnitude() < 3.0f) {
                centreArea = std::max(centreArea, VoronoiDiagram::Area(cell));
            }
        }
        EXPECT_GT(centreArea, 0.0f);
        // The limit is a tenth of the average even cell: if EvenSites were 20, that would be 0.1 *
        // 10000 / 20 = 50.
        EXPECT_LT(centreArea, 0.1f * kBox.width * kBox.height / ShatterTuning::Game().EvenSites);
    }
    // Templates differ from each other.
    EXPECT_NE(PolyShatter::EvenTemplate(0).sites()[0], PolyShatter::EvenTemplate(1).sites()[0]);
}

// The cells are built on first use, in the middle of play: building them must
// draw nothing from the game's random sequence, and must give the same cells
// whenever it happens.
TEST(ShatterVoronoi, TemplatesBuiltLateMatchTemplatesBuiltAtOnceAndDrawNoRandomNumbers) {
    Random::InitState(7);
    PolyShatter::Init();
    // Taken after Init and before any cells are asked for, so a draw made while building them
    // shows up as a difference.
    const Random::State next = Random::GetState();
    PolyShatter::BuildTemplates();
    EXPECT_TRUE(std::equal(std::begin(next.s), std::end(next.s), Random::GetState().s));
    std::vector<std::vector<VoronoiDiagram::Polygon>> early;
    for (int k = 0; k < ShatterTuning::Game().TemplateCount; ++k) {
        // Each k adds two entries, even at 2k and point at 2k + 1, so template 3 is found at 6 and
        // 7.
        early.push_back(PolyShatter::EvenTemplate(k).cells());
        early.push_back(PolyShatter::PointTemplate(k).cells());
    }
    Random::InitState(7);
    PolyShatter::Init();
    // This round skips BuildTemplates and asks in reverse, point before even, so cells that
    // depended on the order of first use would differ.
    for (int k = ShatterTuning::Game().TemplateCount - 1; k >= 0; --k) {
        EXPECT_EQ(PolyShatter::PointTemplate(k).cells(), early[static_cast<size_t>(2 * k + 1)]) << "point " << k;
        EXPECT_EQ(PolyShatter::EvenTemplate(k).cells(), early[static_cast<size_t>(2 * k)]) << "even " << k;
    }
    EXPECT_TRUE(std::equal(std::begin(next.s), std::end(next.s), Random::GetState().s));
}

}  // namespace
}  // namespace qw::test
