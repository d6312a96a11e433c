#include "objects/VoronoiDiagram.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

using DPoint = std::pair<double, double>;

// Keeps the part of a convex polygon where (p - mid) . dir <= 0, i.e. the
// side of the bisector nearer the cell's own site, in `out`. Doubles keep
// the cut exact enough that neighbouring cells share their edges.
void ClipToHalfPlane(const std::vector<DPoint>& polygon, DPoint mid, DPoint dir, std::vector<DPoint>& out) {
    out.clear();
    if (polygon.empty()) {
        return;
    }
    auto side = [&](const DPoint& p) { return (p.first - mid.first) * dir.first + (p.second - mid.second) * dir.second; };
    DPoint prev = polygon.back();
    double prevSide = side(prev);
    for (const DPoint& cur : polygon) {
        const double curSide = side(cur);
        if ((prevSide <= 0.0) != (curSide <= 0.0)) {
            const double t = prevSide / (prevSide - curSide);
            out.emplace_back(prev.first + (cur.first - prev.first) * t, prev.second + (cur.second - prev.second) * t);
        }
        if (curSide <= 0.0) {
            out.push_back(cur);
        }
        prev = cur;
        prevSide = curSide;
    }
}

// The squared distance from `a` to the polygon's farthest corner.
double SquaredReach(const std::vector<DPoint>& polygon, DPoint a) {
    double reach = 0.0;
    for (const DPoint& p : polygon) {
        const double dx = p.first - a.first, dy = p.second - a.second;
        reach = std::max(reach, dx * dx + dy * dy);
    }
    return reach;
}

}  // namespace

VoronoiDiagram::VoronoiDiagram(std::vector<Vector2> sites, Rect bounds, int relaxations) : m_bounds(bounds) {
    sites.erase(std::remove_if(sites.begin(), sites.end(), [&](Vector2 s) { return !bounds.Contains(s); }), sites.end());
    m_sites = std::move(sites);
    BuildCells();
    Relax(relaxations);
}

void VoronoiDiagram::Relax(int iterations) {
    for (int i = 0; i < iterations; ++i) {
        for (size_t s = 0; s < m_sites.size(); ++s) {
            if (!m_cells[s].empty()) {
                m_sites[s] = Centroid(m_cells[s]);
            }
        }
        BuildCells();
    }
}

void VoronoiDiagram::BuildCells() {
    const double x0 = m_bounds.x, y0 = m_bounds.y;
    const double x1 = x0 + m_bounds.width, y1 = y0 + m_bounds.height;
    const std::vector<DPoint> box{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    m_cells.assign(m_sites.size(), {});
    std::vector<DPoint> cell;
    std::vector<DPoint> clipped;
    for (size_t i = 0; i < m_sites.size(); ++i) {
        const DPoint a{m_sites[i].x, m_sites[i].y};
        cell = box;
        double reach = SquaredReach(cell, a);
        for (size_t j = 0; j < m_sites.size() && !cell.empty(); ++j) {
            const DPoint b{m_sites[j].x, m_sites[j].y};
            if (j == i || (a == b && j > i)) {
                continue;
            }
            if (a == b) {
                // A coincident site earlier in the list owns the shared cell.
                cell.clear();
                break;
            }
            const DPoint dir{b.first - a.first, b.second - a.second};
            // A bisector farther from the site than every corner cuts
            // nothing, and a clip that cuts nothing gives the cell back as
            // it was: skipping it changes no bit. The margin keeps rounding
            // of the corners' sides from mattering.
            if (dir.first * dir.first + dir.second * dir.second > 4.0 * reach * (1.0 + 1e-9)) {
                continue;
            }
            const DPoint mid{(a.first + b.first) * 0.5, (a.second + b.second) * 0.5};
            ClipToHalfPlane(cell, mid, dir, clipped);
            cell.swap(clipped);
            reach = SquaredReach(cell, a);
        }
        Polygon& out = m_cells[i];
        out.reserve(cell.size());
        for (const DPoint& p : cell) {
            out.emplace_back(static_cast<float>(p.first), static_cast<float>(p.second));
        }
    }
}

float VoronoiDiagram::Area(const Polygon& polygon) {
    double twice = 0.0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2 p = polygon[i], q = polygon[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(twice * 0.5);
}

Vector2 VoronoiDiagram::Centroid(const Polygon& polygon) {
    double twice = 0.0, cx = 0.0, cy = 0.0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2 p = polygon[i], q = polygon[(i + 1) % n];
        const double cross = static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        twice += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    if (std::fabs(twice) < 1e-12) {
        Vector2 sum;
        for (Vector2 p : polygon) {
            sum += p;
        }
        return polygon.empty() ? sum : sum / static_cast<float>(polygon.size());
    }
    return {static_cast<float>(cx / (3.0 * twice)), static_cast<float>(cy / (3.0 * twice))};
}

}  // namespace qw
