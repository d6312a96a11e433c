/*
 * Turns the breakage data into a tuning record and keeps the game's copy of it. FromData walks the
 * groups in turn, holds every value to a lower bound as it is read and closes a group once its
 * fields are in. Game loads the resource on first use and hands out that one record from then on.
 */
#include "objects/ShatterTuning.h"

#include "engine/DataReader.h"

namespace qw {

ShatterTuning ShatterTuning::FromData(DataReader& reader) {
    ShatterTuning tuning;
    DataReader templates = reader.Object("Templates", true);
    templates.ReadAtLeast("Count", tuning.TemplateCount, 1);
    templates.ReadAtLeast("EvenSites", tuning.EvenSites, 2);
    templates.ReadAtLeast("EvenRelaxations", tuning.EvenRelaxations, 0);
    templates.ReadAtLeast("PointRelaxations", tuning.PointRelaxations, 0);
    std::vector<DataReader> rings = templates.Array("PointRings", true);
    // The record has no built-in rings, so an empty list would leave the impact-centred templates
    // without sites.
    if (rings.empty()) {
        templates.Fail("PointRings", "expected at least one ring");
    }
    for (DataReader& ring : rings) {
        Ring read;
        ring.ReadPositive("Radius", read.Radius);
        ring.ReadAtLeast("Sites", read.Sites, 1);
        ring.Finish();
        tuning.PointRings.push_back(read);
    }
    templates.Finish();
    DataReader pieces = reader.Object("Pieces", true);
    pieces.ReadPositive("FragmentSize", tuning.FragmentSize);
    pieces.ReadPositive("TinyFragmentSize", tuning.TinyFragmentSize);
    pieces.ReadPositive("Scale", tuning.PieceScale);
    pieces.ReadPositive("BorderWidth", tuning.PieceBorderWidth);
    pieces.Finish();
    DataReader fragments = reader.Object("Fragments", true);
    fragments.ReadPositive("Delay", tuning.FragmentDelay);
    fragments.ReadPositive("DelayVariance", tuning.FragmentDelayVariance);
    fragments.ReadPositive("Duration", tuning.FragmentDuration);
    fragments.ReadPositive("DurationVariance", tuning.FragmentDurationVariance);
    // Compared only once both values are in: 1.5 with a variance of 0.25 gives 1.25 to 1.75
    // seconds, while a variance of 1.5 could reach zero.
    if (tuning.FragmentDurationVariance >= tuning.FragmentDuration) {
        fragments.Fail("DurationVariance", "must be less than the duration");
    }
    fragments.Finish();
    reader.ReadPositive("ChipSpeed", tuning.ChipSpeed);
    DataReader blast = reader.Object("Blast", true);
    blast.ReadAtLeast("Targets", tuning.BlastTargets, 1);
    blast.ReadPositive("Push", tuning.BlastPush);
    blast.ReadPositive("MinimumMass", tuning.BlastMinimumMass);
    blast.Finish();
    reader.Finish();
    return tuning;
}

const ShatterTuning& ShatterTuning::Game() {
    // Filled on the first call; if loading throws, the static stays unset and the next call loads
    // again.
    static const ShatterTuning tuning = DataReader::LoadResourceAs<ShatterTuning>(s_resourceName);
    return tuning;
}

}  // namespace qw
