/*
 * Fills a GameplayData from a DataReader and checks ranges field by field. FromData opens a child
 * reader for each nested object, passes some of them to the file-local helpers, and has each child
 * finished before the parent. Figures are read before the tutorial names because those names are
 * checked against them. EasingCurve::Evaluate turns the loaded samples into a value and depends on
 * the minimum count that EasingCurve::Read enforces.
 */
#include "flow/GameplayData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DataReader.h"

namespace qw {

namespace {


// Zero passes, since it is the valid setting for square ends.
void ReadCapVertices(DataReader& reader, int& out) {
    reader.Read("CapVertices", out, true);
    if (out < 0) {
        reader.Fail("CapVertices", "must not be negative");
    }
}

// Both limits are allowed: 0 and 1 pass, 1.01 is refused.
void ReadAlpha(DataReader& reader, const char* name, float& out) {
    reader.Read(name, out, true);
    if (out < 0.0f || out > 1.0f) {
        reader.Fail(name, "must be between 0 and 1");
    }
}

// The fields every line look has; the caller reads its own and finishes.
void ReadLineLook(DataReader& reader, GameplayData::LineLook& look) {
    reader.ReadPositive("Width", look.Width);
    reader.ReadPositive("EndWidth", look.EndWidth);
    reader.Read("Color", look.LineColor, true);
    reader.Read("EndColor", look.EndColor, true);
    ReadCapVertices(reader, look.CapVertices);
}

// Finishes the reader itself, unlike ReadLineLook, because a trail has no further fields for the
// caller to read.
GameplayData::TrailLook ReadTrailLook(DataReader& reader) {
    GameplayData::TrailLook look;
    reader.ReadPositive("StartWidth", look.StartWidth);
    reader.ReadPositive("EndWidth", look.EndWidth);
    ReadAlpha(reader, "StartAlpha", look.StartAlpha);
    ReadAlpha(reader, "EndAlpha", look.EndAlpha);
    reader.Finish();
    return look;
}

GameplayData::FigureArt ReadArt(DataReader& reader) {
    std::string art;
    reader.Read("Art", art, true);
    // The match is exact, so "bird" finds no row and reaches Fail. A new FigureArt value needs a
    // row here and a mention in the message below.
    static const std::pair<const char*, GameplayData::FigureArt> arts[] = {
        {"Bird", GameplayData::FigureArt::Bird},
        {"Flag", GameplayData::FigureArt::Flag},
        {"SlingshotHand", GameplayData::FigureArt::SlingshotHand},
        {"TapHand", GameplayData::FigureArt::TapHand},
        {"HoldHand", GameplayData::FigureArt::HoldHand},
    };
    for (const auto& [name, value] : arts) {
        if (art == name) {
            return value;
        }
    }
    // Nothing is returned after this call, so the function relies on Fail not coming back.
    reader.Fail("Art", "expected Bird, Flag, SlingshotHand, TapHand or HoldHand, not \"" + art + "\"");
}

GameplayData::FigureTemplate ReadFigure(DataReader& reader) {
    GameplayData::FigureTemplate figure;
    reader.Read("Name", figure.Name, true);
    figure.Art = ReadArt(reader);
    reader.Read("Size", figure.Size, true);
    // One bad axis is enough: a size of 2 by 0 is refused.
    if (figure.Size.x <= 0.0f || figure.Size.y <= 0.0f) {
        reader.Fail("Size", "must be greater than 0 on both axes");
    }
    reader.Read("FrameCount", figure.FrameCount, true);
    // A single frame is allowed and gives a still figure; the speed below must be positive even
    // then.
    if (figure.FrameCount < 1) {
        reader.Fail("FrameCount", "must be at least 1");
    }
    reader.Read("FramesPerSecond", figure.FramesPerSecond, true);
    if (figure.FramesPerSecond <= 0.0f) {
        reader.Fail("FramesPerSecond", "must be greater than 0");
    }
    reader.Read("MainColor", figure.MainColor, true);
    reader.Read("DetailColor", figure.DetailColor, true);
    reader.Finish();
    return figure;
}

}  // namespace

GameplayData::EasingCurve GameplayData::EasingCurve::Read(DataReader& reader, const char* name) {
    EasingCurve curve;
    reader.Read(name, curve.Samples, true);
    // Two samples are the least that form a segment, which keeps the multiplier in Evaluate at 1
    // or more.
    if (curve.Samples.size() < 2) {
        reader.Fail(name, "needs at least 2 values");
    }
    return curve;
}

// Spreads t over the gaps between samples and blends the two neighbours. With samples 0, 0.2, 1
// and t = 0.75, position is 0.75 * 2 = 1.5, so index is 1 and the result lies halfway from 0.2 to
// 1, at 0.6.
float GameplayData::EasingCurve::Evaluate(float t) const {
    const float position = Clamp01(t) * static_cast<float>(Samples.size() - 1);
    const size_t index = static_cast<size_t>(std::floor(position));
    // At t = 1 the position lands on the last sample, which has no right neighbour; without this
    // return the Lerp would read past the end.
    if (index + 1 >= Samples.size()) {
        return Samples.back();
    }
    return Lerp(Samples[index], Samples[index + 1], position - static_cast<float>(index));
}

GameplayData GameplayData::FromData(DataReader& reader) {
    GameplayData data;
    DataReader band = reader.Object("SlingshotLine", true);
    ReadLineLook(band, data.SlingshotLine);
    band.Finish();
    DataReader path = reader.Object("TrajectoryLine", true);
    // The shared fields go in through the LineLook base; the path's own fields follow from the
    // same reader, so it is finished only after them.
    ReadLineLook(path, data.TrajectoryLine);
    path.Read("OccludedColor", data.TrajectoryLine.OccludedColor, true);
    path.Read("OccludedEndColor", data.TrajectoryLine.OccludedEndColor, true);
    path.Read("ContactColor", data.TrajectoryLine.ContactColor, true);
    path.Read("ContactSize", data.TrajectoryLine.ContactSize, true);
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(data.TrajectoryLine.ContactSize > 0.0f)) {
        path.Fail("ContactSize", "must be greater than 0");
    }
    path.Finish();
    DataReader trail = reader.Object("Trail", true);
    data.Trail = ReadTrailLook(trail);
    DataReader framing = reader.Object("CameraFraming", true);
    framing.Read("AimMargin", data.CameraFraming.AimMargin, true);
    // The upper limit is excluded because a margin of 1 would take up the whole half view and
    // leave the character no room off centre.
    if (data.CameraFraming.AimMargin < 0.0f || data.CameraFraming.AimMargin >= 1.0f) {
        framing.Fail("AimMargin", "must be from 0 to below 1");
    }
    framing.Read("LevelMargin", data.CameraFraming.LevelMargin, true);
    if (data.CameraFraming.LevelMargin < 0.0f) {
        framing.Fail("LevelMargin", "must not be negative");
    }
    framing.Finish();
    DataReader flashes = reader.Object("ScreenFlashes", true);
    flashes.Read("Death", data.ScreenFlashes.Death, true);
    flashes.Read("CollectableLost", data.ScreenFlashes.CollectableLost, true);
    flashes.Finish();
    reader.Read("PlayerMaterial", data.PlayerMaterial, true);
    reader.Read("BorderMaterial", data.BorderMaterial, true);
    reader.Read("TrailMaterial", data.TrailMaterial, true);
    data.MovementPathLerp = EasingCurve::Read(reader, "MovementPathLerp");
    // Array order must be kept, since level figures refer to these templates by position;
    // reordering the data changes which figure they get.
    for (DataReader& figure : reader.Array("AnimationTemplates", true)) {
        data.AnimationTemplates.push_back(ReadFigure(figure));
    }
    DataReader tutorial = reader.Object("TutorialTemplates", true);
    // Each row points into data, so the loop below both stores the name and checks it through the
    // same pointer.
    const std::pair<const char*, std::string*> tutorialNames[] = {
        {"Slingshot", &data.TutorialTemplates.Slingshot},
        {"Sticky", &data.TutorialTemplates.Sticky},
        {"Resize", &data.TutorialTemplates.Resize},
        {"Resize2", &data.TutorialTemplates.Resize2},
    };
    for (const auto& [field, name] : tutorialNames) {
        tutorial.Read(field, *name, true);
        const auto& figures = data.AnimationTemplates;
        const std::string& wanted = *name;
        // An empty name skips the check, as it means no template of that kind. Any other name
        // needs at least one figure whose Name is identical; several figures sharing it also pass.
        if (!wanted.empty() && std::none_of(figures.begin(), figures.end(),
                                            [&](const FigureTemplate& f) { return f.Name == wanted; })) {
            tutorial.Fail(field, "names no animation template \"" + *name + "\"");
        }
    }
    tutorial.Finish();
    reader.Finish();
    return data;
}

}  // namespace qw
