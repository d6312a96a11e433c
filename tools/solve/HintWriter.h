#pragma once

#include <map>
#include <string>
#include <vector>

#include "level/HintPoint.h"
#include "solve/SectionPlacement.h"
#include "solve/Simulator.h"

namespace qw {

// Turns the flight arcs of a solution into each section's hint: a stroke
// per action that moves the character (split where an arc crosses into the
// next section; none for one that stays put), points
// about every s_pointSpacing units, in section coordinates, timed from the
// start of the section's hint. Writes them into the section sources,
// replacing only the "Hint" member and leaving the rest of the text as it is.
class HintWriter {
public:
    static constexpr float s_pointSpacing = 0.75f;
    // Pause between two strokes in the playback.
    static constexpr float s_strokePause = 0.5f;
    static constexpr float s_frameTime = 1.0f / 60.0f;

    explicit HintWriter(std::vector<SectionPlacement> sections) : m_sections(std::move(sections)) {}

    // Arcs are recorded only between BeginStroke and EndStroke.
    void BeginStroke();
    void Add(const Simulator::Sample& sample);
    void EndStroke();

    // The hint of each section that has strokes, by section id.
    const std::map<int, std::vector<HintPoint>>& Hints() const { return m_hints; }
    // Writes the hints of `only` (every hint when empty) into
    // <content>/sections/<id>.json. Throws std::runtime_error when a file
    // cannot be read, parsed or written.
    void Write(const std::string& contentDir, const std::vector<int>& only = {}) const;

    // `text` (a section source) with its top-level "Hint" member set to
    // `points`; throws std::runtime_error when the text is not a JSON object.
    static std::string ReplaceHint(const std::string& text, const std::vector<HintPoint>& points);
    // The content folder of the source tree the solver was built from.
    static std::string DefaultContent();

private:
    void AddStroke(int section, const std::vector<Simulator::Sample>& samples);

    std::vector<SectionPlacement> m_sections;
    bool m_recording = false;
    std::vector<Simulator::Sample> m_arc;
    std::map<int, std::vector<HintPoint>> m_hints;
};

}  // namespace qw
