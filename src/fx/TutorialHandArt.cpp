#include "fx/TutorialHandArt.h"

#include <algorithm>
#include <cmath>

namespace qw {

namespace {

// Pixel space, y down. Distances are signed: negative inside a shape.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 ab = b - a;
    const float t = Clamp01(Vector2::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-6f));
    return Vector2::Distance(p, a + ab * t) - radius;
}

float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - half.x + radius;
    const float qy = std::fabs(p.y - centre.y) - half.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the part of a ring that runs clockwise from straight up over
// `fraction` of the full turn.
float Arc(Vector2 p, Vector2 centre, float radius, float thickness, float fraction) {
    const Vector2 d = p - centre;
    float angle = std::atan2(d.x, -d.y);
    if (angle < 0.0f) {
        angle += 2.0f * kPi;
    }
    const float sweep = fraction * 2.0f * kPi;
    if (angle <= sweep) {
        return std::fabs(d.Magnitude() - radius) - 0.5f * thickness;
    }
    const Vector2 start = centre + Vector2(0.0f, -radius);
    const Vector2 end = centre + Vector2(std::sin(sweep), -std::cos(sweep)) * radius;
    return std::min(Vector2::Distance(p, start), Vector2::Distance(p, end)) - 0.5f * thickness;
}

float Ease(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// 0 before `from`, rising to 1 at `to`.
float Span(float t, float from, float to) { return Clamp01((t - from) / (to - from)); }

// Alpha of a figure that fades in over [0, in], stays, and fades out over [out, gone].
float FadeInOut(float t, float in, float out, float gone) {
    return std::min(Span(t, 0.0f, in), 1.0f - Span(t, out, gone));
}

// Paints shapes over the pixels, each antialiased over one pixel, straight
// alpha composited over what is there.
class Canvas {
public:
    Canvas(int width, int height) : m_pixels(width, height) {}

    // A shape filled with `fill` inside an outline `outline` pixels wide; only
    // the pixels within `reach` of `centre` are looked at.
    template <class Distance>
    void Shape(const Distance& distance, Vector2 centre, float reach, Color fill, Color outline, float outlineWidth) {
        if (fill.a <= 0.0f && outline.a <= 0.0f) {
            return;
        }
        const int x0 = std::max(0, static_cast<int>(centre.x - reach));
        const int x1 = std::min(m_pixels.width() - 1, static_cast<int>(centre.x + reach));
        const int y0 = std::max(0, static_cast<int>(centre.y - reach));
        const int y1 = std::min(m_pixels.height() - 1, static_cast<int>(centre.y + reach));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = distance(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                const float cover = Clamp01(0.5f - d);
                if (cover <= 0.0f) {
                    continue;
                }
                const float inner = Clamp01(0.5f - (d + outlineWidth));
                Blend(x, y, Color::Lerp(outline, fill, inner), cover);
            }
        }
    }

    void Disc(Vector2 centre, float radius, Color fill) {
        Shape([=](Vector2 p) { return Vector2::Distance(p, centre) - radius; }, centre, radius + 2.0f, fill, fill, 0.0f);
    }

    void Ring(Vector2 centre, float radius, float thickness, Color colour) {
        Shape([=](Vector2 p) { return std::fabs(Vector2::Distance(p, centre) - radius) - 0.5f * thickness; }, centre,
              radius + thickness + 2.0f, colour, colour, 0.0f);
    }

    void Line(Vector2 a, Vector2 b, float width, Color colour) {
        const float reach = 0.5f * Vector2::Distance(a, b) + width + 2.0f;
        Shape([=](Vector2 p) { return Capsule(p, a, b, 0.5f * width); }, (a + b) * 0.5f, reach, colour, colour, 0.0f);
    }

    // Lays `stamp` (straight alpha) over the pixels, scaled by `ratio` about
    // its `anchor`, which lands on `at`; bilinear on premultiplied colour.
    void Stamp(const PixelBuffer& stamp, Vector2 anchor, Vector2 at, float ratio, float alpha) {
        if (alpha <= 0.0f || ratio <= 0.0f) {
            return;
        }
        const Vector2 low = at - anchor * ratio;
        const Vector2 high = at + (Vector2(static_cast<float>(stamp.width()), static_cast<float>(stamp.height())) - anchor) * ratio;
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int x1 = std::min(m_pixels.width() - 1, static_cast<int>(std::ceil(high.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        const int y1 = std::min(m_pixels.height() - 1, static_cast<int>(std::ceil(high.y)));
        const uint8_t* src = stamp.data();
        const int sw = stamp.width(), sh = stamp.height();
        const auto texel = [&](int x, int y, float weight, float* sum) {
            if (x < 0 || y < 0 || x >= sw || y >= sh || weight <= 0.0f) {
                return;
            }
            const uint8_t* t = src + (static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4;
            const float a = static_cast<float>(t[3]) * weight;
            sum[0] += static_cast<float>(t[0]) * a;
            sum[1] += static_cast<float>(t[1]) * a;
            sum[2] += static_cast<float>(t[2]) * a;
            sum[3] += a;
        };
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 q = anchor + (Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - at) * (1.0f / ratio);
                const float fx = q.x - 0.5f, fy = q.y - 0.5f;
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const float ux = fx - static_cast<float>(ix), uy = fy - static_cast<float>(iy);
                float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                texel(ix, iy, (1.0f - ux) * (1.0f - uy), sum);
                texel(ix + 1, iy, ux * (1.0f - uy), sum);
                texel(ix, iy + 1, (1.0f - ux) * uy, sum);
                texel(ix + 1, iy + 1, ux * uy, sum);
                if (sum[3] <= 0.0f) {
                    continue;
                }
                const float inv = 1.0f / (sum[3] * 255.0f);
                Blend(x, y, Color(sum[0] * inv, sum[1] * inv, sum[2] * inv, 1.0f), sum[3] / 255.0f * alpha);
            }
        }
    }

    PixelBuffer Take() { return std::move(m_pixels); }

private:
    void Blend(int x, int y, Color c, float cover) {
        const float a = c.a * cover;
        const Color under = m_pixels.GetPixel(x, y);
        const float out = a + under.a * (1.0f - a);
        if (out <= 0.0f) {
            return;
        }
        const auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / out; };
        m_pixels.SetPixel(x, y, Color(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), out));
    }

    PixelBuffer m_pixels;
};

// The part of hand space (finger length 1, tip at 0, y down) the hand covers.
constexpr float kHandLeft = -0.6f, kHandRight = 0.75f, kHandTop = -0.2f, kHandBottom = 2.1f;

// A pointing hand: the index finger up with its tip at `tip`, the other
// fingers folded on the palm, the thumb out to the left, the wrist below.
// `unit` is the finger's length in pixels; the hand leans by `lean` radians.
void PaintHand(Canvas& canvas, Vector2 tip, float unit, float lean, Color hand, Color mark) {
    const float alpha = 1.0f;
    const float c = std::cos(lean), s = std::sin(lean);
    const auto handSpace = [=](Vector2 p) {
        const Vector2 d = (p - tip) * (1.0f / unit);
        return Vector2(c * d.x + s * d.y, -s * d.x + c * d.y);
    };
    const auto distance = [=](Vector2 p) {
        const Vector2 q = handSpace(p);
        // Outside the hand's box the exact distance does not matter.
        const float outside =
            std::max(std::max(kHandLeft - q.x, q.x - kHandRight), std::max(kHandTop - q.y, q.y - kHandBottom));
        if (outside > 0.0f) {
            return std::max(outside * unit, 2.0f);  // never a covered pixel
        }
        float d = Capsule(q, {0.0f, 0.13f}, {0.0f, 0.7f}, 0.13f);
        d = std::min(d, RoundedBox(q, {0.14f, 1.05f}, {0.34f, 0.3f}, 0.14f));
        d = std::min(d, Capsule(q, {0.22f, 0.74f}, {0.22f, 0.84f}, 0.12f));
        d = std::min(d, Capsule(q, {0.42f, 0.8f}, {0.42f, 0.9f}, 0.11f));
        d = std::min(d, Capsule(q, {-0.16f, 0.97f}, {-0.37f, 0.7f}, 0.11f));
        d = std::min(d, Capsule(q, {0.16f, 1.32f}, {0.24f, 1.8f}, 0.24f));
        return d * unit;
    };
    // The creases between the folded fingers, drawn over the fill.
    const auto creases = [=](Vector2 p) {
        const Vector2 q = handSpace(p);
        const float d = std::min(Capsule(q, {0.1f, 0.74f}, {0.1f, 0.9f}, 0.0f), Capsule(q, {0.32f, 0.8f}, {0.32f, 0.95f}, 0.0f));
        return d * unit - 0.025f * unit;
    };
    // Hand space (x, y) lies at tip + (c x - s y, s x + c y) on the picture.
    const auto onPicture = [=](Vector2 q) { return tip + Vector2(c * q.x - s * q.y, s * q.x + c * q.y) * unit; };
    canvas.Shape(distance, onPicture({0.07f, 0.95f}), 1.25f * unit, hand.WithAlpha(hand.a * alpha),
                 mark.WithAlpha(mark.a * alpha), 0.05f * unit);
    canvas.Shape(creases, onPicture({0.21f, 0.85f}), 0.25f * unit, mark.WithAlpha(mark.a * alpha * 0.6f),
                 mark.WithAlpha(0.0f), 0.0f);
}

}  // namespace

// The hand is painted once and laid on every frame where the gesture has it.
struct TutorialHandArt::HandStamp {
    PixelBuffer Pixels;
    Vector2 Tip;  // where the fingertip lies on Pixels
    float Unit = 1.0f;
};

namespace {

using HandStamp = TutorialHandArt::HandStamp;

HandStamp MakeStamp(float unit, float lean, Color hand, Color mark) {
    const float c = std::cos(lean), s = std::sin(lean);
    Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
    for (const Vector2 q : {Vector2(kHandLeft, kHandTop), Vector2(kHandRight, kHandTop), Vector2(kHandLeft, kHandBottom),
                            Vector2(kHandRight, kHandBottom)}) {
        const Vector2 p = Vector2(c * q.x - s * q.y, s * q.x + c * q.y) * unit;
        low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    const float pad = 2.0f;
    const int width = static_cast<int>(std::ceil(high.x - low.x + 2.0f * pad));
    const int height = static_cast<int>(std::ceil(high.y - low.y + 2.0f * pad));
    HandStamp stamp;
    stamp.Tip = Vector2(pad, pad) - low;
    stamp.Unit = unit;
    Canvas canvas(width, height);
    PaintHand(canvas, stamp.Tip, unit, lean, hand, mark);
    stamp.Pixels = canvas.Take();
    return stamp;
}

// The painted hand with its tip at `tip`, `unit` long, at `alpha`.
void DrawHand(Canvas& canvas, const HandStamp& stamp, Vector2 tip, float unit, float alpha) {
    canvas.Stamp(stamp.Pixels, stamp.Tip, tip, unit / stamp.Unit, alpha);
}

// Press anywhere, pull back, let go: the band stretches from the press to
// the finger, the aim dots grow the other way, and a ball flies off on release.
void DrawSlingshot(Canvas& canvas, float w, float h, float t, const HandStamp& hand, Color mark) {
    const float size = std::min(w, h);
    const Vector2 press{0.4f * w, 0.25f * h};
    const Vector2 pull{0.23f * size, 0.23f * size};
    const Vector2 aim = pull * -1.0f;
    const float released = 0.68f;
    float stretch = 0.0f;
    Vector2 tip = press;
    if (t < 0.1f) {
        tip = press + Vector2(0.06f, 0.1f) * size * (1.0f - Ease(t / 0.1f));
    } else if (t < released) {
        stretch = Ease(Span(t, 0.2f, 0.55f));
        tip = press + pull * stretch;
    } else {
        tip = press + pull + Vector2(0.05f, 0.03f) * size * Ease(Span(t, released, 0.88f));
    }
    if (t >= 0.1f && t < 0.3f) {
        const float k = Span(t, 0.1f, 0.3f);
        canvas.Ring(press, (0.04f + 0.05f * k) * size, 0.02f * size, mark.WithAlpha(mark.a * (1.0f - k)));
    }
    if (t >= 0.2f && t < released) {
        canvas.Line(press, tip, 0.035f * size, mark.WithAlpha(mark.a * 0.8f));
        canvas.Disc(press, 0.03f * size, mark);
        const int dots = 1 + static_cast<int>(4.0f * stretch);
        const Vector2 step = aim.Normalized() * (0.065f * size);
        for (int i = 1; i <= dots; ++i) {
            const float fi = static_cast<float>(i);
            canvas.Disc(press + step * fi, (0.024f - 0.002f * fi) * size, mark.WithAlpha(mark.a * 0.9f));
        }
    }
    if (t >= released && t < 0.88f) {
        const float k = Span(t, released, 0.88f);
        canvas.Disc(press + aim * (0.2f + 0.8f * Ease(k)), 0.05f * size, mark.WithAlpha(mark.a * (1.0f - k)));
    }
    DrawHand(canvas, hand, tip, 0.3f * size, FadeInOut(t, 0.08f, 0.8f, 0.9f));
}

// One tap: the finger comes down, a ring spreads from the touch, it lifts.
void DrawTap(Canvas& canvas, float w, float h, float t, const HandStamp& hand, Color mark) {
    const float size = std::min(w, h);
    const Vector2 press{0.42f * w, 0.3f * h};
    const Vector2 raised{0.05f * size, -0.1f * size};
    float up = 1.0f;
    if (t < 0.3f) {
        up = 1.0f - Ease(t / 0.3f);
    } else if (t < 0.4f) {
        up = 0.0f;
    } else {
        up = Ease(Span(t, 0.4f, 0.6f));
    }
    if (t >= 0.3f && t < 0.75f) {
        const float k = Span(t, 0.3f, 0.75f);
        canvas.Ring(press, (0.06f + 0.24f * k) * size, 0.035f * size, mark.WithAlpha(mark.a * (1.0f - k)));
        canvas.Ring(press, (0.04f + 0.12f * k) * size, 0.025f * size, mark.WithAlpha(mark.a * (1.0f - k) * 0.6f));
    }
    DrawHand(canvas, hand, press + raised * up, (0.36f + 0.04f * up) * size, FadeInOut(t, 0.1f, 0.75f, 0.9f));
}

// Hold still: a ring fills round the finger, then the ball beside it grows
// to three times its size; after letting go it shrinks back for the next loop.
void DrawHold(Canvas& canvas, float w, float h, float t, const HandStamp& hand, Color handColour, Color mark) {
    const float size = std::min(w, h);
    const Vector2 press{0.62f * w, 0.22f * h};
    const Vector2 ball{0.3f * w, 0.64f * h};
    const float small = 0.07f * size;
    const float grow = Ease(Span(t, 0.35f, 0.55f)) * (1.0f - Ease(Span(t, 0.88f, 1.0f)));
    const float radius = small * (1.0f + 2.0f * grow);
    canvas.Shape([=](Vector2 p) { return Vector2::Distance(p, ball) - radius; }, ball, radius + 3.0f,
                 mark.WithAlpha(mark.a * 0.85f), handColour, 0.02f * size);
    Vector2 tip = press;
    if (t < 0.1f) {
        tip = press + Vector2(0.05f, 0.06f) * size * (1.0f - Ease(t / 0.1f));
    } else if (t >= 0.75f) {
        tip = press + Vector2(-0.04f, -0.06f) * size * Ease(Span(t, 0.75f, 0.9f));
    }
    if (t >= 0.12f && t < 0.75f) {
        const float fill = Span(t, 0.12f, 0.35f);
        canvas.Shape([=](Vector2 p) { return Arc(p, press, 0.1f * size, 0.03f * size, fill); }, press, 0.15f * size,
                     mark, mark, 0.0f);
    }
    DrawHand(canvas, hand, tip, 0.3f * size, FadeInOut(t, 0.08f, 0.78f, 0.88f));
}

}  // namespace

bool TutorialHandArt::Draws(GameplayData::FigureArt art) {
    return art == GameplayData::FigureArt::SlingshotHand || art == GameplayData::FigureArt::TapHand ||
           art == GameplayData::FigureArt::HoldHand;
}

TutorialHandArt::TutorialHandArt(GameplayData::FigureArt art, int width, int height, Color hand, Color mark)
    : m_art(art), m_width(width), m_height(height), m_hand(hand), m_mark(mark) {
    const float size = static_cast<float>(std::min(width, height));
    // Painted at the largest size the gesture shows it.
    const bool tap = art == GameplayData::FigureArt::TapHand;
    m_stamp = std::make_unique<HandStamp>(MakeStamp((tap ? 0.4f : 0.3f) * size, tap ? -0.2f : -0.25f, hand, mark));
}

TutorialHandArt::~TutorialHandArt() = default;

PixelBuffer TutorialHandArt::Frame(float phase) const {
    Canvas canvas(m_width, m_height);
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    const float t = phase - std::floor(phase);
    switch (m_art) {
        case GameplayData::FigureArt::SlingshotHand:
            DrawSlingshot(canvas, w, h, t, *m_stamp, m_mark);
            break;
        case GameplayData::FigureArt::TapHand:
            DrawTap(canvas, w, h, t, *m_stamp, m_mark);
            break;
        case GameplayData::FigureArt::HoldHand:
            DrawHold(canvas, w, h, t, *m_stamp, m_hand, m_mark);
            break;
        default:
            break;
    }
    return canvas.Take();
}

}  // namespace qw
