#include "level/SectionValidator.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

struct P {
    double x, y;
};

double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int Sign(double v) { return (v > 0) - (v < 0); }

bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool SegmentsTouch(P a, P b, P c, P d) {
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

class Checker {
public:
    Checker(const TouchItLevel& level, int materialCount) : m_level(level), m_materialCount(materialCount) {}

    std::vector<SectionValidator::Problem> Run() {
        const int count = static_cast<int>(m_level.Objects.size());
        for (int i = 0; i < count; ++i) {
            CheckObject("Objects[" + std::to_string(i) + "]", m_level.Objects[i], i);
        }
        CheckHierarchy();
        CheckConnections();
        for (size_t i = 0; i < m_level.Spawners.size(); ++i) {
            CheckSpawner("Spawners[" + std::to_string(i) + "]", m_level.Spawners[i]);
        }
        for (size_t i = 0; i < m_level.Paths.size(); ++i) {
            CheckPath("Paths[" + std::to_string(i) + "]", m_level.Paths[i]);
        }
        for (size_t i = 0; i < m_level.CameraTargets.size(); ++i) {
            CheckEnum("CameraTargets[" + std::to_string(i) + "]", "CameraTargetType",
                      static_cast<int>(m_level.CameraTargets[i].CameraTargetType), 1);
        }
        for (size_t i = 0; i < m_level.Hint.Points.size(); ++i) {
            CheckEnum("Hint.Points[" + std::to_string(i) + "]", "PointType",
                      static_cast<int>(m_level.Hint.Points[i].PointType), 2);
        }
        return std::move(m_problems);
    }

private:
    void Add(const std::string& where, std::string what) { m_problems.push_back({where, std::move(what)}); }

    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_level.Objects.size()); }

    std::string RangeText() const {
        return m_level.Objects.empty() ? std::string("the section has no objects")
                                       : "objects are 0.." + std::to_string(m_level.Objects.size() - 1);
    }

    void CheckEnum(const std::string& where, const char* field, int value, int last) {
        if (value < 0 || value > last) {
            Add(where, std::string(field) + " " + std::to_string(value) + " is not one of 0.." + std::to_string(last));
        }
    }

    // Material and outline: what every restored object needs, templates included.
    void CheckShape(const std::string& where, const TouchItObject& o) {
        if (o.Material != -1 && (o.Material < 0 || o.Material >= m_materialCount)) {
            Add(where, "Material " + std::to_string(o.Material) + " is not in the material table (0.." +
                           std::to_string(m_materialCount - 1) + ")");
        }
        for (auto& problem : SectionValidator::CheckOutline(o.Points)) {
            Add(where, "Points: " + problem);
        }
        if (o.Scale.x == 0.0f || o.Scale.y == 0.0f) {
            Add(where, "Scale has a zero component, so the outline collapses");
        }
    }

    void CheckIndex(const std::string& where, const char* field, int value, int self) {
        if (value == -1) return;
        if (!InRange(value)) {
            Add(where, std::string(field) + " " + std::to_string(value) + " is out of range (" + RangeText() +
                           ", or -1)");
        } else if (value == self) {
            Add(where, std::string(field) + " points at the object itself");
        }
    }

    void CheckObject(const std::string& where, const TouchItObject& o, int self) {
        CheckShape(where, o);
        if (o.HasJoint || o.IsSlider) {
            CheckIndex(where, "JointObject", o.JointObject, self);
        }
        CheckIndex(where, "ConnectedObject", o.ConnectedObject, self);
        for (size_t k = 0; k < o.Children.size(); ++k) {
            const int c = o.Children[k];
            const std::string field = "Children[" + std::to_string(k) + "]";
            if (!InRange(c)) {
                Add(where, field + " " + std::to_string(c) + " is out of range (" + RangeText() + ")");
            } else if (c == self) {
                Add(where, field + " is the object itself");
            }
        }
    }

    // Each object has at most one parent and no object is its own ancestor.
    void CheckHierarchy() {
        const int count = static_cast<int>(m_level.Objects.size());
        std::vector<int> parent(count, -1);
        for (int i = 0; i < count; ++i) {
            for (int c : m_level.Objects[i].Children) {
                if (!InRange(c) || c == i) continue;
                if (parent[c] != -1 && parent[c] != i) {
                    Add("Objects[" + std::to_string(c) + "]", "is a child of both objects " +
                                                                  std::to_string(parent[c]) + " and " +
                                                                  std::to_string(i));
                } else {
                    parent[c] = i;
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            int at = parent[i];
            for (int steps = 0; at != -1 && steps <= count; ++steps) {
                if (at == i) {
                    Add("Objects[" + std::to_string(i) + "]", "is its own ancestor through Children");
                    break;
                }
                at = parent[at];
            }
        }
    }

    void CheckConnections() {
        const auto& list = m_level.Connections;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "Connections[" + std::to_string(i) + "]";
            CheckEnum(where, "ConnectionType", static_cast<int>(list[i].ConnectionType), 3);
            for (size_t k = 0; k < i; ++k) {
                if (list[k].ConnectionType == list[i].ConnectionType) {
                    Add(where, "has the same ConnectionType as Connections[" + std::to_string(k) + "]");
                    break;
                }
            }
        }
    }

    void CheckSpawner(const std::string& where, const LevelSpawnerObject& s) {
        CheckEnum(where, "Shape", static_cast<int>(s.Shape), 1);
        const std::string templ = where + ".TIObject";
        CheckShape(templ, s.TIObject);
        // A template is restored on its own: nothing in the section to attach to.
        if (!s.TIObject.Children.empty()) {
            Add(templ, "Children must be empty in a spawner template");
        }
        if ((s.TIObject.HasJoint || s.TIObject.IsSlider) && s.TIObject.JointObject != -1) {
            Add(templ, "a joint in a spawner template can only connect to the world (JointObject -1)");
        }
    }

    void CheckPath(const std::string& where, const LevelMovementPath& p) {
        if (!InRange(p.ObjectIndex)) {
            Add(where, "ObjectIndex " + std::to_string(p.ObjectIndex) + " is out of range (" + RangeText() + ")");
        }
        CheckEnum(where, "MovementType", static_cast<int>(p.MovementType), 1);
        CheckEnum(where, "PathType", static_cast<int>(p.PathType), 2);
        CheckEnum(where, "StartingDirection", static_cast<int>(p.StartingDirection), 1);
    }

    const TouchItLevel& m_level;
    int m_materialCount;
    std::vector<SectionValidator::Problem> m_problems;
};

}  // namespace

std::vector<SectionValidator::Problem> SectionValidator::Check(const TouchItLevel& level, int materialCount) {
    return Checker(level, materialCount).Run();
}

std::vector<std::string> SectionValidator::CheckOutline(const std::vector<SerializableVector2>& points) {
    std::vector<std::string> problems;
    const size_t n = points.size();
    if (n < 3) {
        problems.push_back("an outline needs at least 3 points, it has " + std::to_string(n));
        return problems;
    }
    std::vector<P> p(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = {points[i].x, points[i].y};
    }
    double twiceArea = 0;
    for (size_t i = 0; i < n; ++i) {
        const P a = p[i], b = p[(i + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
        if (a.x == b.x && a.y == b.y) {
            problems.push_back("point " + std::to_string((i + 1) % n) + " repeats point " + std::to_string(i));
        }
    }
    if (!problems.empty()) {
        return problems;
    }
    if (std::fabs(twiceArea) < 1e-9) {
        problems.push_back("the outline has zero area");
    }
    for (size_t i = 0; i < n; ++i) {
        const P a = p[i], b = p[(i + 1) % n];
        // The next edge only shares a corner, unless it folds back along this one.
        const P c = p[(i + 2) % n];
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        if (Cross(a, b, c) == 0 && dot < 0) {
            problems.push_back("edges " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
                               " fold back on each other");
        }
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
            if (SegmentsTouch(a, b, p[j], p[(j + 1) % n])) {
                problems.push_back("edges " + std::to_string(i) + " and " + std::to_string(j) + " cross");
            }
        }
    }
    return problems;
}

}  // namespace qw
