#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "engine/Logger.h"
#include "engine/render/RasterBands.h"
#include "engine/render/ShadedTriangle.h"
#include "engine/render/Texture.h"

namespace qw {

namespace {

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
    std::array<RenderVertex, 8> corners;
    int count = 0;
};

float Coordinate(const RenderVertex& v, bool alongV) { return alongV ? v.uv.y : v.uv.x; }

// Keeps the part of `in` whose texture coordinate lies in [lo, hi].
Piece ClipToCell(const Piece& in, bool alongV, float lo, float hi) {
    Piece kept = in;
    for (int side = 0; side < 2 && kept.count > 0; ++side) {
        const float limit = side == 0 ? lo : hi;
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
            if (aIn != bIn) {
                const float ca = Coordinate(a, alongV), cb = Coordinate(b, alongV);
                out.corners[out.count++] = Mix(a, b, (limit - ca) / (cb - ca));
            }
        }
        kept = out;
    }
    return kept;
}

}  // namespace

DrawList::DrawList(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : m_renderer(renderer),
      m_softwareTarget(ShadedTriangle::Fits(softwareTarget) ? softwareTarget : nullptr),
      m_softwareFormat(softwareTarget != nullptr ? softwareTarget->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN}),
      m_alive(std::make_shared<char>()) {}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

DrawList::Batch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture, bool opaque, bool pretinted, SDL_Color tint) {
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
    const float u0 = std::floor(minU), v0 = std::floor(minV);
    const double spanU = std::max(1.0, std::ceil(static_cast<double>(maxU) - u0));
    const double spanV = std::max(1.0, std::ceil(static_cast<double>(maxV) - v0));
    // One that spans more repeats than can be cut in a frame is drawn whole
    // with the texture stretched over it.
    const bool huge = !(spanU * spanV <= s_maxTileCells);
    const int cellsU = huge ? 1 : static_cast<int>(spanU);
    const int cellsV = huge ? 1 : static_cast<int>(spanV);

    if ((cellsU == 1 && cellsV == 1)) {
        // Within one repeat, as most triangles are: shift it, nothing to cut.
        const bool finite = std::isfinite(u0) && std::isfinite(v0);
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
        const Piece column = cellsU == 1 ? whole : ClipToCell(whole, false, cu, cu + 1.0f);
        for (int j = 0; j < cellsV && column.count >= 3; ++j) {
            const float cv = v0 + j;
            const Piece cell = cellsV == 1 ? column : ClipToCell(column, true, cv, cv + 1.0f);
            for (int k = 1; k + 1 < cell.count; ++k) {
                const int base = static_cast<int>(m_vertices.size()) - batch.firstVertex;
                for (const int corner : {0, k, k + 1}) {
                    RenderVertex shifted = cell.corners[corner];
                    shifted.uv -= Vector2{cu, cv};
                    Push(batch, shifted, tint);
                }
                m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
                batch.indexCount += 3;
            }
        }
    }
}

void DrawList::Add(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                   std::span<const int> indices, const Affine2& toScreen, Color tint) {
    const int vertexCount = static_cast<int>(vertices.size());
    auto valid = [vertexCount](int i) { return i >= 0 && i < vertexCount; };
    bool opaque = texture == nullptr || (texture->blendMode() == SDL_BLENDMODE_BLEND && texture->isOpaque());
    for (size_t i = 0; i < vertices.size() && opaque; ++i) {
        opaque = ToByte(vertices[i].color.a * tint.a) == 255;
    }
    // One opaque colour over a textured mesh goes into the texture's copy.
    bool pretinted = m_softwareFormat != SDL_PIXELFORMAT_UNKNOWN && texture != nullptr && opaque && !vertices.empty();
    const SDL_Color meshColor = vertices.empty() ? kWhite : Tinted(vertices[0].color, tint);
    for (size_t i = 1; i < vertices.size() && pretinted; ++i) {
        pretinted = SameColor(Tinted(vertices[i].color, tint), meshColor);
    }
    Batch& batch = BatchFor(texture, opaque, pretinted, pretinted ? meshColor : kWhite);

    if (texture != nullptr && texture->wrap() == TextureWrap::Repeat) {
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

void DrawList::Upload(SDL_Renderer* renderer, const std::shared_ptr<void>& alive,
                      std::vector<SDL_Texture*>& textures) const {
    textures.assign(m_batches.size(), nullptr);
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& batch = m_batches[i];
        if (batch.texture == nullptr || batch.indexCount == 0) {
            continue;
        }
        Texture::Look look;
        if (m_softwareFormat != SDL_PIXELFORMAT_UNKNOWN && batch.opaque) {
            look.format = m_softwareFormat;
            look.tint = batch.tint;
        }
        textures[i] = batch.texture->Upload(renderer, alive, look, m_frame);  // logs why when it fails
    }
}

bool DrawList::Draw(SDL_Renderer* renderer, SDL_Surface* surface, int viewportY, std::span<SDL_Texture* const> textures,
                    SDL_Color background, int top, int bottom, std::vector<int>& kept, std::string& error) const {
    bool ok = SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255) == 0 &&
              SDL_RenderClear(renderer) == 0;
    bool queued = true;  // SDL holds commands not yet drawn
    const bool everything = top == INT_MIN;
    const float above = static_cast<float>(top) - 1.0f, below = static_cast<float>(bottom) + 1.0f;
    for (size_t i = 0; i < m_batches.size() && ok; ++i) {
        const Batch& batch = m_batches[i];
        if (batch.indexCount == 0 || (batch.texture != nullptr && textures[i] == nullptr)) {
            continue;
        }
        const SDL_Vertex* vertices = &m_vertices[batch.firstVertex];
        const int* indices = &m_indices[batch.firstIndex];
        int indexCount = batch.indexCount;
        if (!everything) {
            // SDL's software renderer takes two triangles in a row that make
            // an upright rectangle as one rectangle. The two share their rows,
            // so they are kept or left out together; and a run left out
            // leaves its first triangle (drawn into no row here) so that
            // triangles around it are not paired up as they never were in a
            // frame drawn whole.
            kept.clear();
            bool skipped = false;
            int firstSkipped = 0;
            for (int t = 0; t < indexCount; t += 3) {
                const float y0 = vertices[indices[t]].position.y, y1 = vertices[indices[t + 1]].position.y,
                            y2 = vertices[indices[t + 2]].position.y;
                if (std::max({y0, y1, y2}) < above || std::min({y0, y1, y2}) > below) {
                    if (!skipped) {
                        skipped = true;
                        firstSkipped = t;
                    }
                    continue;
                }
                if (skipped && !kept.empty()) {
                    kept.insert(kept.end(), indices + firstSkipped, indices + firstSkipped + 3);
                }
                skipped = false;
                kept.insert(kept.end(), indices + t, indices + t + 3);
            }
            if (kept.empty()) {
                continue;
            }
            indices = kept.data();
            indexCount = static_cast<int>(kept.size());
        }
        if (batch.texture != nullptr) {
            SDL_SetTextureBlendMode(textures[i], batch.opaque ? SDL_BLENDMODE_NONE : batch.texture->blendMode());
        } else {
            SDL_SetRenderDrawBlendMode(renderer, batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (surface == nullptr || batch.texture != nullptr || !batch.opaque) {
            ok = SDL_RenderGeometry(renderer, textures[i], vertices, batch.vertexCount, indices, indexCount) == 0;
            queued = true;
            continue;
        }
        // Triangles of one colour stay with SDL, which may pair them into
        // rectangles; a shaded one never pairs, so taking it out leaves SDL
        // pairing the others as before. What SDL holds is drawn first.
        int run = 0;
        for (int t = 0; t <= indexCount && ok; t += 3) {
            const bool end = t == indexCount;
            const SDL_Vertex* v[3] = {};
            if (!end) {
                v[0] = &vertices[indices[t]], v[1] = &vertices[indices[t + 1]], v[2] = &vertices[indices[t + 2]];
                if (SameColor(v[0]->color, v[1]->color) && SameColor(v[0]->color, v[2]->color)) {
                    continue;
                }
            }
            if (t > run) {
                ok = SDL_RenderGeometry(renderer, nullptr, vertices, batch.vertexCount, indices + run, t - run) == 0;
                queued = true;
            }
            run = t + 3;
            if (end || !ok) {
                break;
            }
            if (queued) {
                ok = SDL_RenderFlush(renderer) == 0;
                queued = false;
            }
            ShadedTriangle::Fill(surface, viewportY, *v[0], *v[1], *v[2]);
        }
    }
    if (!ok) {
        error = SDL_GetError();
    }
    return ok;
}

bool DrawList::Report(bool ok, const std::string& error) {
    if (!ok && !m_reportedError) {
        Logger::LogError("Drawing triangles failed: " + error);
        m_reportedError = true;
    }
    ++m_frame;
    Clear();
    return ok;
}

bool DrawList::Flush(SDL_Color background) {
    Upload(m_renderer, m_alive, m_work.textures);
    m_work.ok = Draw(m_renderer, m_softwareTarget, 0, m_work.textures, background, INT_MIN, INT_MAX, m_work.kept,
                     m_work.error);
    return Report(m_work.ok, m_work.error);
}

bool DrawList::Flush(SDL_Color background, RasterBands& bands) {
    const auto list = bands.bands();
    m_bandWork.resize(list.size());
    // Uploads change the textures, so they happen here, before the threads start.
    for (size_t b = 0; b < list.size(); ++b) {
        Upload(list[b].renderer, list[b].alive, m_bandWork[b].textures);
    }
    bands.ForEachBand([&](int b) {
        const RasterBands::Band& band = list[b];
        Work& work = m_bandWork[b];
        work.ok = Draw(band.renderer, m_softwareTarget != nullptr ? band.surface : nullptr, -band.top, work.textures,
                       background, band.top, band.bottom, work.kept, work.error);
        // The software renderer rasterises queued commands here, in this thread.
        work.ok = SDL_RenderFlush(band.renderer) == 0 && work.ok;
        if (!work.ok && work.error.empty()) {
            work.error = SDL_GetError();
        }
    });
    for (Work& work : m_bandWork) {
        if (!work.ok) {
            return Report(false, work.error);
        }
    }
    return Report(true, {});
}

}  // namespace qw
