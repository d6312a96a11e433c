/*
 * Gathers a frame's triangles in screen space, grouped into batches that share a texture and
 * blending, and draws them when flushed. With a software surface that fits, planning first splits
 * the batches into triangles and rectangles, and each is either written straight into the surface
 * or left to SDL. Drawing then works out from the top down which pixels stay visible and paints
 * from the bottom up. Without such a surface the batches go to SDL. Meshes must be added in
 * drawing order, and a flush ends by emptying the lists and advancing the frame number that
 * texture lookups use.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "engine/Logger.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RasterBands.h"
#include "engine/render/RectangleBlit.h"

namespace qw {

namespace {

// Rounds to the nearest byte rather than down: 0.5 becomes 127.5 + 0.5 = 128. The opacity and
// same-colour tests compare these bytes, so they agree with what SDL is given.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

SDL_Color Tinted(const Color& c, const Color& tint) {
    return {ToByte(c.r * tint.r), ToByte(c.g * tint.g), ToByte(c.b * tint.b), ToByte(c.a * tint.a)};
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

constexpr SDL_Color kWhite{255, 255, 255, 255};

RenderVertex Mix(const RenderVertex& p, const RenderVertex& q, float t) {
    return {Vector2::Lerp(p.position, q.position, t), Color::Lerp(p.color, q.color, t), Vector2::Lerp(p.uv, q.uv, t)};
}

// A convex polygon small enough for a triangle cut by four lines.
struct Piece {
    // A triangle starts with three corners and a cut by one line adds at most one to a convex
    // shape, so four cuts reach at most seven and the array cannot overflow.
    std::array<RenderVertex, 8> corners;
    int count = 0;
};

float Coordinate(const RenderVertex& v, bool alongV) { return alongV ? v.uv.y : v.uv.x; }

// Keeps the part of `in` whose texture coordinate lies in [lo, hi].
Piece ClipToCell(const Piece& in, bool alongV, float lo, float hi) {
    Piece kept = in;
    for (int side = 0; side < 2 && kept.count > 0; ++side) {
        const float limit = side == 0 ? lo : hi;
        // Corners exactly on the limit count as inside for both neighbouring cells, so the pieces
        // on either side of a cut meet along the same edge.
        auto inside = [&](const RenderVertex& v) {
            return side == 0 ? Coordinate(v, alongV) >= limit : Coordinate(v, alongV) <= limit;
        };
        Piece out;
        for (int i = 0; i < kept.count; ++i) {
            const RenderVertex& a = kept.corners[i];
            const RenderVertex& b = kept.corners[(i + 1) % kept.count];
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn) {
                out.corners[out.count++] = a;
            }
            // The edge crosses the limit, so the crossing point becomes a corner of both pieces.
            // With u running from 0.5 to 1.5 and a limit of 1, t is 0.5. The division is sound
            // because one end is inside and the other is not, which means the two coordinates
            // differ.
            if (aIn != bIn) {
                const float ca = Coordinate(a, alongV), cb = Coordinate(b, alongV);
                out.corners[out.count++] = Mix(a, b, (limit - ca) / (cb - ca));
            }
        }
        kept = out;
    }
    return kept;
}

void FillRun(SDL_Surface* surface, const RowCover::Run& run, uint32_t colour) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(run.row) * surface->pitch);
    std::fill(row + run.from, row + run.to, colour);
}

// SDL's blended rectangle fill over RGB888: the colour premultiplied by its
// alpha over what lies under it (PixelBlend), four pixels at a time where
// SSE2 is there.
struct BlendedFill {
    // Premultiplies once per fill instead of once per pixel. For (200, 100, 0) at alpha 128, keep
    // is 127 and add holds 100, 50 and 0 in its red, green and blue bytes, the divisions rounding
    // down.
    explicit BlendedFill(SDL_Color c)
        : keep(255u - c.a), add((c.r * c.a / 255u) << 16 | (c.g * c.a / 255u) << 8 | (c.b * c.a / 255u)) {}
    void Run(SDL_Surface* surface, const RowCover::Run& run) const {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<size_t>(run.row) * surface->pitch);
        uint32_t* p = row + run.from;
        uint32_t* const end = row + run.to;
#if defined(__SSE2__)
        const auto groups = static_cast<int>((end - p) / 4);
        PixelBlend::OverFourRun(p, groups, add, keep);
        p += 4 * groups;
#endif
        // Finishes what the groups of four left over: a run of 10 pixels has two groups and two
        // single pixels. Without SSE2 this loop does the whole run.
        for (; p < end; ++p) {
            *p = PixelBlend::Over(*p, add, keep);
        }
    }
    uint32_t keep;
    uint32_t add;
};

// Whether everything in the filler's rectangle is known covered already,
// looked at row by row until one is not.
bool Hidden(const RowCover& cover, const TriangleFiller& filler) {
    // This tests the filler's bounding rectangle, not the triangle itself, so a false answer may
    // still turn out fully covered once the exact spans are looked at. It is a cheap way to skip
    // working out those spans.
    for (int row = filler.firstRow(); row < filler.endRow(); ++row) {
        if (!cover.Hides(row, filler.firstColumn(), filler.endColumn())) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The surface is kept for direct writing only when the filler can handle it, but its pixel format
// is remembered either way. So even when SDL does the drawing, opaque batches still ask for
// texture copies in the target's format.
DrawList::DrawList(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : m_renderer(renderer),
      m_softwareTarget(TriangleFiller::Fits(softwareTarget) ? softwareTarget : nullptr),
      m_softwareFormat(softwareTarget != nullptr ? softwareTarget->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN}),
      m_alive(std::make_shared<char>()) {}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

DrawList::Batch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture, bool opaque, bool pretinted, SDL_Color tint) {
    // Only the last batch is considered, even if an earlier one matches, because joining an
    // earlier batch would draw the new triangles beneath whatever was added in between. The
    // returned reference points into the vector, so it must not be held across another call that
    // may open a batch.
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().opaque != opaque ||
        m_batches.back().pretinted != pretinted || !SameColor(m_batches.back().tint, tint)) {
        Batch batch;
        batch.texture = texture;
        batch.opaque = opaque;
        batch.pretinted = pretinted;
        batch.tint = tint;
        batch.firstVertex = static_cast<int>(m_vertices.size());
        batch.firstIndex = static_cast<int>(m_indices.size());
        m_batches.push_back(std::move(batch));
    }
    return m_batches.back();
}

void DrawList::Push(Batch& batch, const RenderVertex& v, Color tint) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    // A pretinted batch has its colour in the texture copy that LookOf asks for. Writing it on the
    // vertices too would multiply it in twice, so they stay white.
    out.color = batch.pretinted ? kWhite : Tinted(v.color, tint);
    // SDL samples only inside the texture: whatever reaches it is in 0..1.
    out.tex_coord = {Clamp01(v.uv.x), Clamp01(v.uv.y)};
    m_vertices.push_back(out);
    ++batch.vertexCount;
}

void DrawList::AddTiled(Batch& batch, const RenderVertex (&corners)[3], Color tint) {
    float minU = corners[0].uv.x, maxU = minU, minV = corners[0].uv.y, maxV = minV;
    for (const RenderVertex& c : corners) {
        minU = std::min(minU, c.uv.x);
        maxU = std::max(maxU, c.uv.x);
        minV = std::min(minV, c.uv.y);
        maxV = std::max(maxV, c.uv.y);
    }
    // Tiles are counted from the whole repeat at or below the smallest coordinate. For u from 2.25
    // to 4.5, u0 is 2 and the span is ceil(2.5) = 3 cells, starting at 2, 3 and 4. The minimum of
    // 1 covers a triangle whose coordinate is constant at a whole number, where the span would be
    // 0.
    const float u0 = std::floor(minU), v0 = std::floor(minV);
    const double spanU = std::max(1.0, std::ceil(static_cast<double>(maxU) - u0));
    const double spanV = std::max(1.0, std::ceil(static_cast<double>(maxV) - v0));
    // One that spans more repeats than can be cut in a frame is drawn whole
    // with the texture stretched over it.
    const bool huge = !(spanU * spanV <= s_maxTileCells);
    // Both spans are at least 1, so a product within the limit means that each span is within it
    // as well, and converting them to int happens only after that check.
    const int cellsU = huge ? 1 : static_cast<int>(spanU);
    const int cellsV = huge ? 1 : static_cast<int>(spanV);

    if ((cellsU == 1 && cellsV == 1)) {
        // Within one repeat, as most triangles are: shift it, nothing to cut.
        const bool finite = std::isfinite(u0) && std::isfinite(v0);
        // A huge triangle is shrunk by its larger span on both axes, which keeps the texture's
        // proportions: spans of 1000 and 500 end up within 0..1 and 0..0.5. If the smallest
        // coordinates are not finite, the corners get (0, 0) instead.
        const float spread = huge ? static_cast<float>(1.0 / std::max(spanU, spanV)) : 1.0f;
        const int base = static_cast<int>(m_vertices.size()) - batch.firstVertex;
        for (const RenderVertex& c : corners) {
            Push(batch, {c.position, c.color, finite ? (c.uv - Vector2{u0, v0}) * spread : Vector2{}}, tint);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
        batch.indexCount += 3;
        return;
    }
    Piece whole;
    for (const RenderVertex& c : corners) {
        whole.corners[whole.count++] = c;
    }
    // SDL's software renderer blits two triangles that share an edge and make
    // an upright rectangle as one rectangle, rounded unlike the triangles
    // around it: seams between tiles. Triangles that share no vertex are
    // never paired, so each gets its own three.
    for (int i = 0; i < cellsU; ++i) {
        const float cu = u0 + i;
        // Cuts in two stages: a column one repeat wide along u, then cells out of that column
        // along v. The column is reused for each v, so the u cut is made once per column. A column
        // or cell that the triangle misses has fewer than three corners and adds nothing.
        const Piece column = cellsU == 1 ? whole : ClipToCell(whole, false, cu, cu + 1.0f);
        for (int j = 0; j < cellsV && column.count >= 3; ++j) {
            const float cv = v0 + j;
            const Piece cell = cellsV == 1 ? column : ClipToCell(column, true, cv, cv + 1.0f);
            // The piece is convex, so a fan from corner 0 covers it with two triangles fewer than
            // it has corners: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
            for (int k = 1; k + 1 < cell.count; ++k) {
                const int base = static_cast<int>(m_vertices.size()) - batch.firstVertex;
                for (const int corner : {0, k, k + 1}) {
                    RenderVertex shifted = cell.corners[corner];
                    // Moves the coordinates back into the first repeat, so u = 3.25 in the cell
                    // starting at 3 becomes 0.25. Push clamps the small overshoot that rounding
                    // can leave at the cell's edges.
                    shifted.uv -= Vector2{cu, cv};
                    Push(batch, shifted, tint);
                }
                m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
                batch.indexCount += 3;
            }
        }
    }
}

void DrawList::AddSmoothed(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                           std::span<const int> indices, const Affine2& toScreen, Color tint) {
    Add(texture, vertices, indices, toScreen, tint);
    if (!m_smoothEdges || indices.size() < 3) {
        return;
    }
    // The feather is built from positions already in pixels, so the second Add gets an identity
    // map. The copies keep their own colours because that Add applies the tint; tinting them here
    // would do it twice. The mesh goes in first, so the feather is drawn after it.
    m_screenVertices.assign(vertices.begin(), vertices.end());
    for (RenderVertex& v : m_screenVertices) {
        v.position = toScreen.Apply(v.position);
    }
    m_featherVertices.clear();
    m_featherIndices.clear();
    m_feather.Build(m_screenVertices, indices, m_featherVertices, m_featherIndices);
    if (!m_featherIndices.empty()) {
        Add(texture, m_featherVertices, m_featherIndices, Affine2{}, tint);
    }
}

void DrawList::Add(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                   std::span<const int> indices, const Affine2& toScreen, Color tint) {
    const int vertexCount = static_cast<int>(vertices.size());
    auto valid = [vertexCount](int i) { return i >= 0 && i < vertexCount; };
    bool opaque = texture == nullptr || (texture->blendMode() == SDL_BLENDMODE_BLEND && texture->isOpaque());
    // Opacity is judged on the final byte: a tinted alpha of 0.999 rounds to 255 and counts as
    // opaque, while 0.997 rounds to 254 and does not. One see-through vertex makes the whole mesh
    // see-through. This must not err towards opaque, since opaque batches are drawn without
    // blending and hide what lies under them.
    for (size_t i = 0; i < vertices.size() && opaque; ++i) {
        opaque = ToByte(vertices[i].color.a * tint.a) == 255;
    }
    // One opaque colour over a textured mesh goes into the texture's copy.
    bool pretinted = m_softwareFormat != SDL_PIXELFORMAT_UNKNOWN && texture != nullptr && opaque && !vertices.empty();
    // When the vertices tint to the same bytes, that colour becomes part of the batch's identity
    // and of its texture copy. Otherwise the batch carries white and the vertices carry the
    // colour, so differing vertex colours do not split batches.
    const SDL_Color meshColor = vertices.empty() ? kWhite : Tinted(vertices[0].color, tint);
    for (size_t i = 1; i < vertices.size() && pretinted; ++i) {
        pretinted = SameColor(Tinted(vertices[i].color, tint), meshColor);
    }
    Batch& batch = BatchFor(texture, opaque, pretinted, pretinted ? meshColor : kWhite);

    if (texture != nullptr && texture->wrap() == TextureWrap::Repeat) {
        // An index outside the mesh drops just its own triangle, and one or two indices left over
        // at the end are ignored.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (!valid(indices[t]) || !valid(indices[t + 1]) || !valid(indices[t + 2])) {
                continue;
            }
            RenderVertex corners[3];
            for (int k = 0; k < 3; ++k) {
                corners[k] = vertices[indices[t + k]];
                corners[k].position = toScreen.Apply(corners[k].position);
            }
            AddTiled(batch, corners, tint);
        }
        return;
    }

    // Stored indices count from the batch's first vertex, because SDL is handed a pointer to that
    // vertex. If the batch starts at 100 and 112 vertices exist, base is 12 and the mesh's index 3
    // is stored as 15.
    const int base = static_cast<int>(m_vertices.size()) - batch.firstVertex;
    for (const RenderVertex& v : vertices) {
        RenderVertex mapped = v;
        mapped.position = toScreen.Apply(v.position);
        Push(batch, mapped, tint);
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!valid(indices[t]) || !valid(indices[t + 1]) || !valid(indices[t + 2])) {
            continue;
        }
        m_indices.insert(m_indices.end(), {base + indices[t], base + indices[t + 1], base + indices[t + 2]});
        batch.indexCount += 3;
    }
}

// Plan and Upload both ask through this, so direct filling and SDL work from the same look of a
// texture. See-through batches keep the default look, as do lists without a software format.
Texture::Look DrawList::LookOf(const Batch& batch) const {
    Texture::Look look;
    if (m_softwareFormat != SDL_PIXELFORMAT_UNKNOWN && batch.opaque) {
        look.format = m_softwareFormat;
        look.tint = batch.tint;
    }
    return look;
}

void DrawList::Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& alive,
                      std::vector<SDL_Texture*>& textures) const {
    textures.assign(m_batches.size(), nullptr);
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& batch = m_batches[i];
        // With direct filling, a batch whose items are all filled here needs no SDL texture. The
        // flags come from Plan, which therefore has to run first in that case. Entries left null,
        // including failed uploads, are skipped when drawing.
        if (batch.texture == nullptr || batch.indexCount == 0 || (m_softwareTarget != nullptr && !m_drawnBySdl[i])) {
            continue;
        }
        textures[i] = batch.texture->Upload(renderer, alive, LookOf(batch), m_frame);  // logs why when it fails
    }
}

// SDL's software renderer looks at each triangle with the one before it and
// takes the two as an upright rectangle when they share two corners that
// are its opposite corners, the other two sit square with them, and all
// four have one colour.
std::pair<int, int> DrawList::Diagonal(const int* k) const {
    auto at = [&](int i) { return m_vertices[i].position; };
    const SDL_FPoint p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
    int a, b;
    // Looks for the top-left corner a, then the bottom-right corner b, by comparing the first two
    // points and the better one with the third. For (0, 0), (10, 0), (10, 10) it finds (0, 0) and
    // (10, 10). If no point qualifies it falls back to the third, so the answer is a candidate
    // that IsRectangle still has to check.
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
    } else {
        a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
    } else {
        b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
    }
    return {a, b};
}

std::pair<int, int> DrawList::CopyCorners(const Item& item) const {
    // Valid for rectangle items only, which own six indices; a lone triangle may have nothing
    // after its third. The second triangle is used because IsRectangle took the diagonal from that
    // one.
    const int base = m_batches[item.batch].firstVertex;
    const int second[3] = {base + m_indices[item.firstIndex + 3], base + m_indices[item.firstIndex + 4],
                           base + m_indices[item.firstIndex + 5]};
    return Diagonal(second);
}

bool DrawList::TakenAsCopy(const Item& item) const {
    const auto [a, b] = CopyCorners(item);
    return RectangleBlit::Takes(m_vertices[a], m_vertices[b], m_texels[item.batch]);
}

SDL_Rect DrawList::FilledRectangle(const Item& item, int viewportY) const {
    const auto [a, b] = CopyCorners(item);
    // The size is truncated apart from the position, so the right edge is not simply the truncated
    // right coordinate. From x = 10.7 to 20.5 the rectangle starts at 10 and is int(9.8) = 9 wide,
    // ending before column 19.
    const SDL_FPoint pa = m_vertices[a].position, pb = m_vertices[b].position;
    // SDL fills it from the top-left corner and the float size, each
    // truncated, at least a pixel either way, then moved by the viewport.
    return {static_cast<int>(pa.x), static_cast<int>(pa.y) + viewportY, std::max(static_cast<int>(pb.x - pa.x), 1),
            std::max(static_cast<int>(pb.y - pa.y), 1)};
}

bool DrawList::IsRectangle(const int* prev, const int* k) const {
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        shared += (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ? 1 : 0;
    }
    // Sharing is judged by index, not by position. Two triangles with equal corners but separate
    // vertices, as AddTiled makes them, stay apart.
    if (shared != 2) {
        return false;
    }
    auto at = [&](int i) { return m_vertices[i].position; };
    // Plain names: the lambda below captures them.
    const std::pair<int, int> diagonal = Diagonal(k);
    const int a = diagonal.first, b = diagonal.second;
    auto other = [&](const int* t) { return (t[0] != a && t[0] != b) ? t[0] : (t[1] != a && t[1] != b) ? t[1] : t[2]; };
    const int c = other(k), c2 = other(prev);
    const SDL_FPoint pa = at(a), pb = at(b);
    for (const int corner : {c, c2}) {
        const SDL_FPoint pc = at(corner);
        // A corner off the diagonal must take its x from one end and its y from the other. With
        // (0, 0) and (10, 10) that allows (0, 10) and (10, 0); a slanted pair fails here.
        if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) {
            return false;
        }
    }
    const SDL_Color colour = m_vertices[a].color;
    for (const int corner : {b, c, c2}) {
        if (!SameColor(m_vertices[corner].color, colour)) {
            return false;
        }
    }
    for (const int corner : {a, b, c, c2}) {
        const float u = m_vertices[corner].tex_coord.x;
        if (!(u >= 0.0f && u <= 1.0f)) {
            return false;
        }
    }
    return true;
}

void DrawList::Plan() {
    m_items.clear();
    m_texels.assign(m_batches.size(), {});
    m_drawnBySdl.assign(m_batches.size(), 0);
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& batch = m_batches[i];
        if (batch.indexCount == 0) {
            continue;
        }
        bool fill = m_softwareTarget != nullptr;
        if (fill && batch.texture != nullptr) {
            const SDL_BlendMode mode = batch.texture->blendMode();
            m_texels[i] = batch.texture->Texels(LookOf(batch), m_frame);
            // Direct filling needs readable texels and a blend the filler offers: none, blend or
            // add. Otherwise the batch's items stay with SDL.
            fill = m_texels[i].pixels != nullptr &&
                   (batch.opaque || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD);
        }
        auto push = [&](int first, bool rectangle) {
            Item item;
            item.batch = static_cast<int>(i);
            item.firstIndex = first;
            item.rectangle = rectangle;
            // SDL fills a plain rectangle with one colour, blended when see-through, and
            // copies a textured one: so can this.
            item.filled = fill && (!rectangle || batch.texture == nullptr || TakenAsCopy(item));
            // One item left to SDL is enough to make Upload fetch the batch's texture.
            m_drawnBySdl[i] = m_drawnBySdl[i] || !item.filled;
            float top = m_vertices[batch.firstVertex + m_indices[first]].position.y, bottom = top;
            for (int k = 1; k < (rectangle ? 6 : 3); ++k) {
                const float y = m_vertices[batch.firstVertex + m_indices[first + k]].position.y;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            item.top = top;
            item.bottom = bottom;
            m_items.push_back(item);
        };
        // SDL's own walk: a triangle waits for the next; a pair that makes a
        // rectangle goes together, else the waiting one goes alone.
        int waiting = -1;
        const int base = batch.firstVertex;
        for (int t = batch.firstIndex; t < batch.firstIndex + batch.indexCount; t += 3) {
            if (waiting < 0) {
                waiting = t;
                continue;
            }
            const int prev[3] = {base + m_indices[waiting], base + m_indices[waiting + 1], base + m_indices[waiting + 2]};
            const int cur[3] = {base + m_indices[t], base + m_indices[t + 1], base + m_indices[t + 2]};
            if (IsRectangle(prev, cur)) {
                push(waiting, true);
                waiting = -1;
            } else {
                push(waiting, false);
                waiting = t;
            }
        }
        if (waiting >= 0) {
            push(waiting, false);
        }
    }
}

bool DrawList::DrawBatches(SDL_Renderer* renderer, std::span<SDL_Texture* const> textures, SDL_Color background,
                           std::string& error) const {
    bool ok = SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255) == 0 &&
              SDL_RenderClear(renderer) == 0;
    for (size_t i = 0; i < m_batches.size() && ok; ++i) {
        const Batch& batch = m_batches[i];
        // A batch whose texture could not be uploaded is left out without failing the frame; a
        // failed SDL draw call, in contrast, ends the loop.
        if (batch.indexCount == 0 || (batch.texture != nullptr && textures[i] == nullptr)) {
            continue;
        }
        if (batch.texture != nullptr) {
            SDL_SetTextureBlendMode(textures[i], batch.opaque ? SDL_BLENDMODE_NONE : batch.texture->blendMode());
        } else {
            SDL_SetRenderDrawBlendMode(renderer, batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        ok = SDL_RenderGeometry(renderer, textures[i], &m_vertices[batch.firstVertex], batch.vertexCount,
                                &m_indices[batch.firstIndex], batch.indexCount) == 0;
    }
    if (!ok) {
        error = SDL_GetError();
    }
    return ok;
}

bool DrawList::DrawItems(SDL_Renderer* renderer, SDL_Surface* surface, int viewportY, SDL_Color background,
                         std::span<const int> items, Work& work) const {
    // From the top down: an opaque triangle hides what is under it, whatever
    // lies between, since it writes its pixels without reading them.
    work.cover.Reset(surface != nullptr ? surface->h : 0);
    // The per-item lists are indexed by position in `items`, not by index into m_items, because a
    // band may hold only some of the items. An empty run range marks an item with nothing to
    // paint.
    work.fillers.resize(items.size());
    work.runsOf.assign(items.size(), {0, 0});
    work.runs.clear();
    work.colours.resize(items.size());
    work.blits.resize(items.size());
    const int width = surface != nullptr ? surface->w : 0, height = surface != nullptr ? surface->h : 0;
    // If a later opaque item covers columns 4 to 6 of a row, an earlier one spanning 0 to 10 keeps
    // only 0 to 4 and 6 to 10. Items left to SDL are passed over and hide nothing, so whatever
    // lies beneath them is still painted.
    for (size_t n = items.size(); n-- > 0;) {
        const Item& item = m_items[items[n]];
        if (!item.filled) {
            continue;
        }
        const Batch& batch = m_batches[item.batch];
        const SDL_Vertex* vertices = &m_vertices[batch.firstVertex];
        const int* indices = &m_indices[item.firstIndex];
        const TriangleFiller::Texels* texels = batch.texture != nullptr ? &m_texels[item.batch] : nullptr;
        const TriangleFiller::Blend blend = batch.opaque ? TriangleFiller::Blend::None
                                            : texels != nullptr && batch.texture->blendMode() == SDL_BLENDMODE_ADD
                                                ? TriangleFiller::Blend::Add
                                                : TriangleFiller::Blend::Blend;
        if (item.rectangle && texels != nullptr) {
            const auto [a, b] = CopyCorners(item);
            RectangleBlit& blit = work.blits[n];
            // Items share one run list and remember positions in it rather than pointers, because
            // the list may move in memory as it grows.
            const size_t first = work.runs.size();
            if (blit.Begin(surface, viewportY, m_vertices[a], m_vertices[b], *texels, blend)) {
                const SDL_Rect& r = blit.drawn();
                for (int row = r.y; row < r.y + r.h; ++row) {
                    // The visible runs have to be taken before the row is marked covered; the
                    // other way round, the item would hide itself. See-through items take runs but
                    // mark nothing, as what lies below shows through them.
                    work.cover.Uncovered(row, r.x, r.x + r.w, work.runs);
                    if (batch.opaque) {
                        work.cover.Cover(row, r.x, r.x + r.w);
                    }
                }
            }
            work.runsOf[n] = {first, work.runs.size()};
            continue;
        }
        if (item.rectangle) {
            const SDL_Rect r = FilledRectangle(item, viewportY);
            work.colours[n] = vertices[indices[0]].color;
            const size_t first = work.runs.size();
            // FilledRectangle knows nothing of the surface's size, so the columns and rows are cut
            // to it here before pixels are written.
            const int from = std::max(r.x, 0), to = std::min(r.x + r.w, width);
            for (int row = std::max(r.y, 0); row < std::min(r.y + r.h, height) && from < to; ++row) {
                work.cover.Uncovered(row, from, to, work.runs);
                if (batch.opaque) {
                    work.cover.Cover(row, from, to);
                }
            }
            work.runsOf[n] = {first, work.runs.size()};
            continue;
        }
        TriangleFiller& filler = work.fillers[n];
        const size_t first = work.runs.size();
        // Begin comes first because the hidden test reads the rows and columns it sets. The exact
        // spans are worked out only for a triangle that passes both.
        if (filler.Begin(surface, viewportY, vertices[indices[0]], vertices[indices[1]], vertices[indices[2]], texels,
                         blend) &&
            !Hidden(work.cover, filler)) {
            filler.Spans(work.spans);
            for (int row = filler.firstRow(); row < filler.endRow(); ++row) {
                const auto [from, to] = work.spans[static_cast<size_t>(row - filler.firstRow())];
                if (from >= to) {
                    continue;
                }
                const size_t before = work.runs.size();
                work.cover.Uncovered(row, from, to, work.runs);
                // (All of it already covered: nothing to add.)
                if (batch.opaque && work.runs.size() > before) {
                    work.cover.Cover(row, from, to);
                }
            }
        }
        work.runsOf[n] = {first, work.runs.size()};
    }

    // The background only where nothing opaque will be drawn over it.
    bool ok = true;
    bool queued = false;  // SDL holds commands not yet drawn
    if (surface != nullptr) {
        // Runs after the pass above, when the cover holds the opaque items filled here, and before
        // painting, because see-through items and those drawn by SDL may need the background
        // beneath them.
        work.clear.clear();
        for (int row = 0; row < height; ++row) {
            work.cover.Uncovered(row, 0, width, work.clear);
        }
        const uint32_t colour = uint32_t{background.r} << 16 | uint32_t{background.g} << 8 | background.b;
        for (const RowCover::Run& run : work.clear) {
            FillRun(surface, run, colour);
        }
    } else {
        ok = SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255) == 0 &&
             SDL_RenderClear(renderer) == 0;
        queued = true;
    }
    for (size_t n = 0; n < items.size() && ok; ++n) {
        const Item& item = m_items[items[n]];
        const Batch& batch = m_batches[item.batch];
        if (item.filled) {
            const auto [first, last] = work.runsOf[n];
            // Equal ends mean the item is hidden, off the surface or empty.
            if (first == last) {
                continue;
            }
            // SDL holds its commands back while direct fills write at once. Without this flush, an
            // item given to SDL earlier would land on top of this later one.
            if (queued) {
                ok = SDL_RenderFlush(renderer) == 0;
                queued = false;
            }
            if (item.rectangle && batch.texture != nullptr) {
                const RectangleBlit& blit = work.blits[n];
                for (size_t r = first; r < last; ++r) {
                    const RowCover::Run& run = work.runs[r];
                    blit.Draw(run.row, run.from, run.to);
                }
                continue;
            }
            if (item.rectangle) {
                const SDL_Color c = work.colours[n];
                if (batch.opaque) {
                    const uint32_t pixel = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
                    for (size_t r = first; r < last; ++r) {
                        FillRun(surface, work.runs[r], pixel);
                    }
                } else {
                    const BlendedFill blended(c);
                    for (size_t r = first; r < last; ++r) {
                        blended.Run(surface, work.runs[r]);
                    }
                }
                continue;
            }
            const TriangleFiller& filler = work.fillers[n];
            // A triangle that comes out as a single pixel value skips per-pixel work and is filled
            // like a plain rectangle.
            if (filler.flat()) {
                for (size_t r = first; r < last; ++r) {
                    FillRun(surface, work.runs[r], filler.flatPixel());
                }
                continue;
            }
            for (size_t r = first; r < last; ++r) {
                const RowCover::Run& run = work.runs[r];
                filler.Draw(run.row, run.from, run.to);
            }
            continue;
        }
        SDL_Texture* texture = work.textures[item.batch];
        if (batch.texture != nullptr && texture == nullptr) {
            continue;
        }
        if (batch.texture != nullptr) {
            SDL_SetTextureBlendMode(texture, batch.opaque ? SDL_BLENDMODE_NONE : batch.texture->blendMode());
        } else {
            SDL_SetRenderDrawBlendMode(renderer, batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // Runs of rectangles go in one call, which SDL pairs as it did whole.
        int count = item.rectangle ? 6 : 3;
        // Merging needs the same batch and index ranges that follow on directly: three such
        // rectangles make one call with 18 indices. In a band's list items can be missing in
        // between, and the index test stops the merge there. Advancing n keeps the outer loop from
        // drawing the merged ones again.
        while (item.rectangle && n + 1 < items.size()) {
            const Item& next = m_items[items[n + 1]];
            if (!next.rectangle || next.filled || next.batch != item.batch || next.firstIndex != item.firstIndex + count) {
                break;
            }
            count += 6;
            ++n;
        }
        ok = SDL_RenderGeometry(renderer, texture, &m_vertices[batch.firstVertex], batch.vertexCount,
                                &m_indices[item.firstIndex], count) == 0;
        queued = true;
    }
    if (!ok) {
        work.error = SDL_GetError();
    }
    return ok;
}

bool DrawList::Report(bool ok, const std::string& error) {
    // Logs the first failure only, so a fault that repeats each frame does not flood the log. The
    // frame number moves on and the lists are emptied on failure too, so the next frame does not
    // start with this one's triangles.
    if (!ok && !m_reportedError) {
        Logger::LogError("Drawing triangles failed: " + error);
        m_reportedError = true;
    }
    ++m_frame;
    Clear();
    return ok;
}

bool DrawList::Flush(SDL_Color background) {
    if (m_softwareTarget == nullptr) {
        Upload(m_renderer, m_alive, m_work.textures);
        m_work.ok = DrawBatches(m_renderer, m_work.textures, background, m_work.error);
        return Report(m_work.ok, m_work.error);
    }
    // Plan decides which batches SDL draws, Upload fetches textures for those, and DrawItems uses
    // the results of both, so this order matters.
    Plan();
    Upload(m_renderer, m_alive, m_work.textures);
    m_allItems.resize(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_allItems[i] = static_cast<int>(i);
    }
    m_work.ok = DrawItems(m_renderer, m_softwareTarget, 0, background, m_allItems, m_work);
    return Report(m_work.ok, m_work.error);
}

bool DrawList::Flush(SDL_Color background, RasterBands& bands) {
    const auto list = bands.bands();
    m_bandWork.resize(list.size());
    Plan();
    // Uploads change the textures, so they happen here, before the threads start.
    for (size_t b = 0; b < list.size(); ++b) {
        // Textures are uploaded per band because each band draws with its own renderer.
        Upload(list[b].renderer, list[b].alive, m_bandWork[b].textures);
    }
    // Each item goes to the bands whose rows it may touch (a pixel's slack
    // either way for SDL's rounding), in drawing order.
    m_bandItems.resize(list.size());
    for (std::vector<int>& items : m_bandItems) {
        items.clear();
    }
    const int height = list.empty() ? 0 : list.back().bottom;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.bottom < -1.0f || item.top > static_cast<float>(height) + 1.0f) {
            continue;
        }
        for (size_t b = 0; b < list.size(); ++b) {
            // With bands 0..360 and 360..720, an item ending at 359.5 goes to both, since 359.5 is
            // not below 359, while one ending at 358 goes to the first only.
            if (item.bottom >= static_cast<float>(list[b].top) - 1.0f &&
                item.top <= static_cast<float>(list[b].bottom) + 1.0f) {
                m_bandItems[b].push_back(static_cast<int>(i));
            }
        }
    }
    bands.ForEachBand([&](int b) {
        const RasterBands::Band& band = list[b];
        Work& work = m_bandWork[b];
        // The band's top is subtracted so that rows count from its own surface: for a band
        // starting at 360, y = 400 lands on row 40. Bands share the planned items and vertices,
        // which DrawItems only reads, and each writes to its own Work.
        work.ok = DrawItems(band.renderer, m_softwareTarget != nullptr ? band.surface : nullptr, -band.top, background,
                            m_bandItems[b], work);
        // The software renderer rasterises queued commands here, in this thread.
        work.ok = SDL_RenderFlush(band.renderer) == 0 && work.ok;
        // SDL keeps its error text per thread, so it has to be picked up here, in the thread where
        // the call failed.
        if (!work.ok && work.error.empty()) {
            work.error = SDL_GetError();
        }
    });
    for (Work& work : m_bandWork) {
        // The first failing band speaks for the frame. Report is reached once however many bands
        // there are, so the frame number advances by one and the shared lists are emptied once.
        if (!work.ok) {
            return Report(false, work.error);
        }
    }
    return Report(true, {});
}

}  // namespace qw
