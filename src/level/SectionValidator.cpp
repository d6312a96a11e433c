/*
 * Checks a section record and lists what is wrong with it as pairs of place and message, without
 * changing the record or stopping at the first mistake. Check builds a Checker, whose Run walks
 * the lists of the level and gathers problems through Add; Describe turns such a list into one
 * line of text. The outline test can also be called by itself. Simple range tests come before the
 * geometry, which relies on finite coordinates and a bounded number of points.
 */
#include "level/SectionValidator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace qw {

namespace {

struct P {
    double x, y;
};

// Twice the signed area of triangle o, a, b: positive when the turn from a to b around o is
// counterclockwise with y up, 0 when the three lie on one line. For (0, 0), (1, 0), (0, 1) it is
// 1.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int Sign(double v) { return (v > 0) - (v < 0); }

// Tests only the box around a and b, so the answer is right only for a p already known to lie on
// the line through them.
bool OnSegment(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share at least one point.
bool SegmentsTouch(P a, P b, P c, P d) {
    // Each sign tells on which side of one segment's line an end of the other segment lies.
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    // Both segments have their ends on opposite sides of the other's line, so they cross at an
    // inner point.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // The remaining contacts have an end exactly on the other segment, which covers T shapes and
    // overlaps along one line.
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

using V = SectionValidator;

// Stream output gives 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Gathers the problems of one level during one run. It keeps a reference to the level, which must
// outlive it, and Run moves the list out, so each check needs a new Checker.
class Checker {
public:
    Checker(const TouchItLevel& level, int materialCount, int animationCount)
        : m_level(level), m_materialCount(materialCount), m_animationCount(animationCount) {}

    std::vector<SectionValidator::Problem> Run() {
        const int count = static_cast<int>(m_level.Objects.size());
        for (int i = 0; i < count; ++i) {
            CheckObject("Objects[" + std::to_string(i) + "]", m_level.Objects[i], i);
        }
        // These three look across the whole list, for faults that no entry shows by itself.
        CheckUniqueIds();
        CheckHierarchy();
        CheckConnections();
        for (size_t i = 0; i < m_level.SavePoints.size(); ++i) {
            CheckSavePoint("SavePoints[" + std::to_string(i) + "]", m_level.SavePoints[i]);
        }
        for (size_t i = 0; i < m_level.Spawners.size(); ++i) {
            CheckSpawner("Spawners[" + std::to_string(i) + "]", m_level.Spawners[i]);
        }
        for (size_t i = 0; i < m_level.Paths.size(); ++i) {
            CheckPath("Paths[" + std::to_string(i) + "]", m_level.Paths[i]);
        }
        for (size_t i = 0; i < m_level.CameraTargets.size(); ++i) {
            const std::string where = "CameraTargets[" + std::to_string(i) + "]";
            const LevelCameraTargetObject& t = m_level.CameraTargets[i];
            // The last argument of CheckEnum is the highest stored value of the enumeration, here
            // AreaZoom = 1. It has to be raised by hand when a value is added.
            CheckEnum(where, "CameraTargetType", static_cast<int>(t.CameraTargetType), 1);
            CheckPoint(where, "Position", t.Position);
            CheckPoint(where, "Offset", t.Offset);
            CheckRadius(where, t.Radius, false);
        }
        for (size_t i = 0; i < m_level.Animations.size(); ++i) {
            CheckAnimation("Animations[" + std::to_string(i) + "]", m_level.Animations[i]);
        }
        for (size_t i = 0; i < m_level.Hint.Points.size(); ++i) {
            const std::string where = "Hint.Points[" + std::to_string(i) + "]";
            const HintPoint& h = m_level.Hint.Points[i];
            CheckEnum(where, "PointType", static_cast<int>(h.PointType), 2);
            CheckPoint(where, "Position", {h.Position.x, h.Position.y});
            CheckValue(where, "Time", h.Time, 0.0f, V::s_valueLimit);
        }
        return std::move(m_problems);
    }

private:
    void Add(const std::string& where, std::string what) { m_problems.push_back({where, std::move(what)}); }

    // A position or offset within the coordinate range.
    void CheckPoint(const std::string& where, const std::string& field, Vector2 p) {
        // Comes first because a NaN makes both range comparisons below false and would pass as
        // valid.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Add(where, field + " is not a finite number");
        } else if (std::fabs(p.x) > V::s_coordinateLimit || std::fabs(p.y) > V::s_coordinateLimit) {
            Add(where, field + " (" + Number(p.x) + ", " + Number(p.y) + ") is outside -" +
                           Number(V::s_coordinateLimit) + ".." + Number(V::s_coordinateLimit));
        }
    }

    void CheckValue(const std::string& where, const std::string& field, float v, float lowest, float highest) {
        // Both bounds are allowed values. The finite test is needed for NaN, which is neither
        // below the lowest nor above the highest.
        if (!std::isfinite(v) || v < lowest || v > highest) {
            Add(where, field + " " + Number(v) + " is outside " + Number(lowest) + ".." + Number(highest));
        }
    }

    // Trigger circles: a radius of 0 is allowed only where it means "always".
    void CheckRadius(const std::string& where, float radius, bool zeroAllowed) {
        if (!std::isfinite(radius) || radius < 0.0f || (!zeroAllowed && radius == 0.0f) ||
            radius > V::s_coordinateLimit) {
            Add(where, "Radius " + Number(radius) + " must be " + (zeroAllowed ? "0 or more" : "positive") +
                           " and at most " + Number(V::s_coordinateLimit));
        }
    }

    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_level.Objects.size()); }

    // The empty case is split off because size() - 1 is unsigned and would wrap around to a huge
    // number.
    std::string RangeText() const {
        return m_level.Objects.empty() ? std::string("the section has no objects")
                                       : "objects are 0.." + std::to_string(m_level.Objects.size() - 1);
    }

    void CheckEnum(const std::string& where, const char* field, int value, int last) {
        if (value < 0 || value > last) {
            Add(where, std::string(field) + " " + std::to_string(value) + " is not one of 0.." + std::to_string(last));
        }
    }

    // Material, placement, body values and outline: what every restored
    // object needs, templates included.
    void CheckShape(const std::string& where, const TouchItObject& o) {
        // -1 passes as a material, unlike other negative numbers. With a table of 5 materials, 0
        // to 4 pass and 5 is reported.
        if (o.Material != -1 && (o.Material < 0 || o.Material >= m_materialCount)) {
            Add(where, "Material " + std::to_string(o.Material) + " is not in the material table (0.." +
                           std::to_string(m_materialCount - 1) + ")");
        }
        CheckPoint(where, "Position", {o.Position.x, o.Position.y});
        CheckPoint(where, "GearOffset", {o.GearOffset.x, o.GearOffset.y});
        CheckValue(where, "Rotation", o.Rotation, -V::s_valueLimit, V::s_valueLimit);
        CheckValue(where, "MotorSpeed", o.MotorSpeed, -V::s_valueLimit, V::s_valueLimit);
        CheckValue(where, "MotorTorque", o.MotorTorque, 0.0f, V::s_valueLimit);
        CheckValue(where, "AngularDrag", o.AngularDrag, 0.0f, V::s_valueLimit);
        // Runs before the outline tests so that a bad scale is reported even if the points are bad
        // too; the result decides whether the scaled outline can be judged.
        const bool scaleOk = CheckScale(where, o.Scale);
        // Leaves before CheckOutline, which compares edges in pairs: n points give n * (n - 3) / 2
        // pairs, so 1000 points would already mean 498500 tests.
        if (o.Points.size() > V::s_maxOutlinePoints) {
            Add(where, "Points: " + std::to_string(o.Points.size()) + " points, more than the " +
                           std::to_string(V::s_maxOutlinePoints) + " an outline may have");
            return;
        }
        for (size_t k = 0; k < o.Points.size(); ++k) {
            if (!std::isfinite(o.Points[k].x) || !std::isfinite(o.Points[k].y)) {
                Add(where, "Points[" + std::to_string(k) + "] is not a finite number");
                // One such point is enough to stop, since areas and crossings computed from it
                // would mean nothing.
                return;
            }
        }
        const auto problems = SectionValidator::CheckOutline(o.Points);
        for (auto& problem : problems) {
            Add(where, "Points: " + problem);
        }
        // Measuring size and area makes sense only for a simple outline with a usable scale;
        // otherwise one mistake would bring further messages in its wake.
        if (problems.empty() && scaleOk) {
            CheckScaledOutline(where, o);
        }
    }

    bool CheckScale(const std::string& where, SerializableVector2 scale) {
        // Zero has its own message; the size test below would refuse it as well if s_minScale is
        // above 0.
        if (scale.x == 0.0f || scale.y == 0.0f) {
            Add(where, "Scale has a zero component, so the outline collapses");
            return false;
        }
        for (const float c : {scale.x, scale.y}) {
            // The size is compared without its sign, so a negative scale that mirrors the outline
            // is accepted.
            if (!std::isfinite(c) || std::fabs(c) < V::s_minScale || std::fabs(c) > V::s_maxScale) {
                Add(where, "Scale (" + Number(scale.x) + ", " + Number(scale.y) + ") is outside " +
                               Number(V::s_minScale) + ".." + Number(V::s_maxScale) + " in size");
                // Returns at the first bad component, because the message already shows both and
                // would otherwise appear twice.
                return false;
            }
        }
        return true;
    }

    // The outline as the physics builds it: big enough to hold, small enough
    // to draw.
    void CheckScaledOutline(const std::string& where, const TouchItObject& o) {
        const size_t n = o.Points.size();
        // Gathers three measures in one pass over the scaled edges. A unit square from (0, 0) to
        // (1, 1) with scale (2, 3) gives a twiceArea of 12, a reach of 3 and a shortest edge of 2.
        // The caller has made sure that there are at least 3 points.
        double twiceArea = 0, reach = 0, shortest = std::numeric_limits<double>::max();
        for (size_t k = 0; k < n; ++k) {
            const P a{o.Points[k].x * double{o.Scale.x}, o.Points[k].y * double{o.Scale.y}};
            // The remainder wraps the last point back to point 0, so the closing edge is measured
            // too.
            const P b{o.Points[(k + 1) % n].x * double{o.Scale.x}, o.Points[(k + 1) % n].y * double{o.Scale.y}};
            twiceArea += a.x * b.y - b.x * a.y;
            // Reach is the largest single coordinate, not a distance: a point at (3, 4) counts as
            // 4, not 5.
            reach = std::max({reach, std::fabs(a.x), std::fabs(a.y)});
            shortest = std::min(shortest, std::hypot(b.x - a.x, b.y - a.y));
        }
        if (reach > V::s_sizeLimit) {
            Add(where, "Points reach " + Number(reach) + " units from the origin, more than " +
                           Number(V::s_sizeLimit));
        }
        // The sum is negative for a clockwise outline or one mirrored by its scale, so only its
        // size is compared.
        if (std::fabs(twiceArea) / 2 < V::s_minArea) {
            Add(where, "Points enclose " + Number(std::fabs(twiceArea) / 2) + " square units, less than " +
                           Number(V::s_minArea));
        }
        if (shortest < V::s_minEdge) {
            Add(where, "Points have an edge of " + Number(shortest) + " units, shorter than " + Number(V::s_minEdge));
        }
    }

    // Object numbers name collectables and hints: two alike would be one.
    void CheckUniqueIds() {
        std::map<int, size_t> seen;
        for (size_t i = 0; i < m_level.Objects.size(); ++i) {
            const int id = m_level.Objects[i].Id;
            if (id == 0) continue;  // not yet numbered
            // emplace keeps the first entry, so later duplicates are all reported against the same
            // object: Ids 5, 0, 5, 5 report objects 2 and 3, both naming object 0.
            const auto [it, fresh] = seen.emplace(id, i);
            if (!fresh) {
                Add("Objects[" + std::to_string(i) + "]",
                    "Id " + std::to_string(id) + " is also the Id of Objects[" + std::to_string(it->second) + "]");
            }
        }
    }

    void CheckSavePoint(const std::string& where, const LevelSavePointObject& s) {
        CheckPoint(where, "Position", s.Position);
        CheckPoint(where, "TriggerOffset", s.TriggerOffset);
        CheckRadius(where, s.Radius, false);
    }

    void CheckAnimation(const std::string& where, const LevelAnimationObject& a) {
        CheckPoint(where, "Position", a.Position);
        CheckPoint(where, "Offset", a.Offset);
        CheckRadius(where, a.Radius, true);
        // A negative m_animationCount switches off the upper bound, for callers that do not know
        // the number of templates. A negative index is refused either way.
        if (a.AnimationIndex < 0 || (m_animationCount >= 0 && a.AnimationIndex >= m_animationCount)) {
            Add(where, "AnimationIndex " + std::to_string(a.AnimationIndex) + " is not a figure template" +
                           (m_animationCount >= 0 ? " (0.." + std::to_string(m_animationCount - 1) + ")" : ""));
        }
    }

    // For links that may be absent: -1 means no object and passes. self is the number of the
    // object being checked, which may not link to itself.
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
        // Without a joint or slider the JointObject number is not looked at, so a leftover value
        // there is no problem.
        if (o.HasJoint || o.IsSlider) {
            CheckIndex(where, "JointObject", o.JointObject, self);
        }
        CheckIndex(where, "ConnectedObject", o.ConnectedObject, self);
        for (size_t k = 0; k < o.Children.size(); ++k) {
            const int c = o.Children[k];
            const std::string field = "Children[" + std::to_string(k) + "]";
            // A child entry has no "none" value, so -1 is out of range here.
            if (!InRange(c)) {
                Add(where, field + " " + std::to_string(c) + " is out of range (" + RangeText() + ")");
            } else if (c == self) {
                Add(where, field + " is the object itself");
            }
        }
    }

    // Each object has at most one parent and no object is its own ancestor.
    void CheckHierarchy() {
        // Works in two passes: the first inverts the Children lists into one parent number per
        // object, the second climbs from each object through those numbers.
        const int count = static_cast<int>(m_level.Objects.size());
        std::vector<int> parent(count, -1);
        for (int i = 0; i < count; ++i) {
            for (int c : m_level.Objects[i].Children) {
                // CheckObject has already reported these. Skipping them also keeps parent[c]
                // within the vector and leaves self links out of the climb below.
                if (!InRange(c) || c == i) continue;
                // The first parent found is kept when a second one claims the child. The same
                // parent listing a child twice is not reported.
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
            // The step limit is needed for objects that hang below a loop without being part of
            // it. If 0 and 1 are each other's parent and 2 is a child of 0, the climb from 2 goes
            // 0, 1, 0, 1 and meets neither 2 nor -1. The climbs from 0 and 1 do return to their
            // start, so those two are reported.
            for (int steps = 0; at != -1 && steps <= count; ++steps) {
                if (at == i) {
                    Add("Objects[" + std::to_string(i) + "]", "is its own ancestor through Children");
                    break;
                }
                at = parent[at];
            }
        }
    }

    // Allows one connection of each type, so at most two tops and two bottoms. SectionJoin::Choose
    // depends on this, as it has no branch for larger counts.
    void CheckConnections() {
        const auto& list = m_level.Connections;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "Connections[" + std::to_string(i) + "]";
            CheckEnum(where, "ConnectionType", static_cast<int>(list[i].ConnectionType), 3);
            CheckPoint(where, "Position", list[i].Position);
            for (size_t k = 0; k < i; ++k) {
                if (list[k].ConnectionType == list[i].ConnectionType) {
                    Add(where, "has the same ConnectionType as Connections[" + std::to_string(k) + "]");
                    // One earlier match is enough, so a connection gets at most one such message.
                    break;
                }
            }
        }
    }

    void CheckSpawner(const std::string& where, const LevelSpawnerObject& s) {
        CheckEnum(where, "Shape", static_cast<int>(s.Shape), 1);
        CheckPoint(where, "Position", s.Position);
        CheckPoint(where, "Offset", s.Offset);
        // Only the measure that the chosen shape uses is checked; the other may hold anything.
        if (s.Shape == LevelSpawnerTriggerShape::Rectangle) {
            // The negated test catches NaN as well as zero and negative sizes, and the two upper
            // limits catch infinity.
            if (!(s.Size.x > 0.0f && s.Size.y > 0.0f) || s.Size.x > V::s_coordinateLimit ||
                s.Size.y > V::s_coordinateLimit) {
                Add(where, "Size (" + Number(s.Size.x) + ", " + Number(s.Size.y) + ") must be positive and at most " +
                               Number(V::s_coordinateLimit));
            }
        } else {
            CheckRadius(where, s.Radius, false);
        }
        // A Rate of 0 is valid: LevelSpawner then spawns on each update where time has moved on,
        // until MaxCount holds it back.
        CheckValue(where, "Rate", s.Rate, 0.0f, V::s_valueLimit);
        // 0 is accepted and gives a spawner that makes nothing.
        if (s.MaxCount < 0 || s.MaxCount > V::s_maxSpawnCount) {
            Add(where, "MaxCount " + std::to_string(s.MaxCount) + " is outside 0.." +
                           std::to_string(V::s_maxSpawnCount));
        }
        const std::string templ = where + ".TIObject";
        // Uses CheckShape and not CheckObject, whose index tests compare against the section's
        // objects, where a template has no number of its own.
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
        // A path must name an object, so -1 is refused here, unlike in the optional links of
        // CheckIndex.
        if (!InRange(p.ObjectIndex)) {
            Add(where, "ObjectIndex " + std::to_string(p.ObjectIndex) + " is out of range (" + RangeText() + ")");
        }
        CheckEnum(where, "MovementType", static_cast<int>(p.MovementType), 1);
        CheckEnum(where, "PathType", static_cast<int>(p.PathType), 2);
        CheckEnum(where, "StartingDirection", static_cast<int>(p.StartingDirection), 1);
        if (p.Points.size() < 2) {
            Add(where, "Points: a path needs at least 2 points, it has " + std::to_string(p.Points.size()));
        }
        for (size_t k = 0; k < p.Points.size(); ++k) {
            CheckPoint(where, "Points[" + std::to_string(k) + "]", p.Points[k]);
        }
        CheckValue(where, "Speed", p.Speed, 0.0f, V::s_valueLimit);
        CheckValue(where, "PauseDuration", p.PauseDuration, 0.0f, V::s_valueLimit);
    }

    const TouchItLevel& m_level;
    int m_materialCount;
    int m_animationCount;
    std::vector<SectionValidator::Problem> m_problems;
};

}  // namespace

std::vector<SectionValidator::Problem> SectionValidator::Check(const TouchItLevel& level, int materialCount,
                                                               int animationCount) {
    return Checker(level, materialCount, animationCount).Run();
}

// Joins the problems in the order they were found, as "place: message" parts separated by "; ". An
// empty list gives an empty string.
std::string SectionValidator::Describe(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& p : problems) {
        if (!text.empty()) {
            text += "; ";
        }
        text += p.where + ": " + p.what;
    }
    return text;
}

// Tests that the points form a simple closed polygon, in either winding direction. The coordinates
// must be finite, which CheckShape makes sure of before calling. Messages carry no place, so the
// caller adds its own. Too few points or repeated ones end the test early; later faults are
// gathered together.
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
        // Shoelace sum: over the closed loop it adds up to twice the signed area.
        twiceArea += a.x * b.y - b.x * a.y;
        // The last point is compared with point 0, so an outline must not repeat its first point
        // to close itself.
        if (a.x == b.x && a.y == b.y) {
            problems.push_back("point " + std::to_string((i + 1) % n) + " repeats point " + std::to_string(i));
        }
    }
    // A repeated point makes an edge of length 0, for which the side tests below give 0 and could
    // report contacts that are only a result of the repetition.
    if (!problems.empty()) {
        return problems;
    }
    // A small tolerance absorbs rounding in the sum. There is no return here, so the bow tie (0,
    // 0), (1, 1), (1, 0), (0, 1), whose halves cancel to 0, is also reported for its crossing
    // edges 0 and 2.
    if (std::fabs(twiceArea) < 1e-9) {
        problems.push_back("the outline has zero area");
    }
    for (size_t i = 0; i < n; ++i) {
        const P a = p[i], b = p[(i + 1) % n];
        // The next edge only shares a corner, unless it folds back along this one.
        const P c = p[(i + 2) % n];
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        // A cross product of 0 means the two edges lie on one line, and the sign of dot tells the
        // direction. Going on straight is allowed; (0, 0), (2, 0), (1, 0) turns back, with a dot
        // of -2.
        if (Cross(a, b, c) == 0 && dot < 0) {
            problems.push_back("edges " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
                               " fold back on each other");
        }
        // Starting at i + 2 skips the neighbour, which shares a corner and would count as
        // touching, and compares each pair just once.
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
