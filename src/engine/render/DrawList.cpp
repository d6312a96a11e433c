#include "engine/render/DrawList.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Logger.h"
#include "engine/render/Texture.h"

namespace qw {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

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

DrawList::DrawList(SDL_Renderer* renderer) : m_renderer(renderer), m_alive(std::make_shared<char>()) {}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

DrawList::Batch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture, bool opaque) {
    if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().opaque != opaque) {
        Batch batch;
        batch.texture = texture;
        batch.opaque = opaque;
        batch.firstVertex = static_cast<int>(m_vertices.size());
        batch.firstIndex = static_cast<int>(m_indices.size());
        m_batches.push_back(std::move(batch));
    }
    return m_batches.back();
}

void DrawList::Push(Batch& batch, const RenderVertex& v, Color tint) {
    SDL_Vertex out;
    out.position = {v.position.x, v.position.y};
    out.color = {ToByte(v.color.r * tint.r), ToByte(v.color.g * tint.g), ToByte(v.color.b * tint.b),
                 ToByte(v.color.a * tint.a)};
    // SDL samples only inside the texture: whatever reaches it is in 0..1.
    out.tex_coord = {Clamp01(v.uv.x), Clamp01(v.uv.y)};
    m_vertices.push_back(out);
    ++batch.vertexCount;
}

void DrawList::AddTiled(Batch& batch, const RenderVertex (&corners)[3], Color tint) {
    float minU = corners[0].uv.x, maxU = minU, minV = corners[0].uv.y, maxV = minV;
    for (const RenderVertex& c : corners) {
        minU = std::fmin(minU, c.uv.x);
        maxU = std::fmax(maxU, c.uv.x);
        minV = std::fmin(minV, c.uv.y);
        maxV = std::fmax(maxV, c.uv.y);
    }
    const float u0 = std::floor(minU), v0 = std::floor(minV);
    const int cellsU = std::max(1, static_cast<int>(std::ceil(maxU - u0)));
    const int cellsV = std::max(1, static_cast<int>(std::ceil(maxV - v0)));

    Piece whole;
    for (const RenderVertex& c : corners) {
        whole.corners[whole.count++] = c;
    }
    for (int i = 0; i < cellsU; ++i) {
        const float cu = u0 + i;
        const Piece column = cellsU == 1 ? whole : ClipToCell(whole, false, cu, cu + 1.0f);
        for (int j = 0; j < cellsV && column.count >= 3; ++j) {
            const float cv = v0 + j;
            const Piece cell = cellsV == 1 ? column : ClipToCell(column, true, cv, cv + 1.0f);
            if (cell.count < 3) {
                continue;
            }
            const int base = static_cast<int>(m_vertices.size()) - batch.firstVertex;
            for (int k = 0; k < cell.count; ++k) {
                RenderVertex shifted = cell.corners[k];
                shifted.uv -= Vector2{cu, cv};
                Push(batch, shifted, tint);
            }
            for (int k = 1; k + 1 < cell.count; ++k) {
                m_indices.insert(m_indices.end(), {base, base + k, base + k + 1});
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
    Batch& batch = BatchFor(texture, opaque);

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

bool DrawList::Flush() {
    bool ok = true;
    for (const Batch& batch : m_batches) {
        if (batch.indexCount == 0) {
            continue;
        }
        SDL_Texture* sdlTexture = nullptr;
        if (batch.texture != nullptr) {
            sdlTexture = batch.texture->Upload(m_renderer, m_alive);
            if (sdlTexture == nullptr) {
                continue;  // Upload logged why
            }
            SDL_SetTextureBlendMode(sdlTexture, batch.opaque ? SDL_BLENDMODE_NONE : batch.texture->blendMode());
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (SDL_RenderGeometry(m_renderer, sdlTexture, &m_vertices[batch.firstVertex], batch.vertexCount,
                               &m_indices[batch.firstIndex], batch.indexCount) != 0) {
            if (!m_reportedError) {
                Logger::LogError(std::string("Drawing triangles failed: ") + SDL_GetError());
                m_reportedError = true;
            }
            ok = false;
        }
    }
    Clear();
    return ok;
}

}  // namespace qw
