#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ShatterScene.h"
#include "level/TouchItLevel.h"
#include "level/TouchItLevelRestore.h"
#include "engine/Trace.h"

namespace qw::test {

// A breakage scene that restores section records under its level parent.
struct TouchItSectionScene : ShatterScene {
    TouchItSectionScene() {
        Scene::SetActive(&scene);
        TouchIt::Setup();
    }
    ~TouchItSectionScene() {
        TouchIt::ClearAll();
        Scene::SetActive(nullptr);
        if (!m_tracePath.empty()) {
            Trace::Close();
            std::filesystem::remove(m_tracePath);
        }
    }

    // Records the trace from now on.
    // The file is named after this process too: ctest runs the cases of one
    // table as separate processes at once, and they must not share a trace.
    void OpenTrace(const std::string& name) {
        m_tracePath = (std::filesystem::temp_directory_path() /
                       ("qw_" + name + "_" + std::to_string(::getpid()) + ".jsonl"))
                          .string();
        ASSERT_TRUE(Trace::Open(m_tracePath));
    }
    // The trace events so far with this name (the "log" events when asked for "log").
    std::vector<nlohmann::json> Events(const std::string& event) const {
        Trace::Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(m_tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j.value("event", "") == event) {
                out.push_back(std::move(j));
            }
        }
        return out;
    }

    int MaterialIndex(const std::string& name) const { return materials.IndexOf(*Material(name)); }

    // An object record: a w x h box of the named material at position.
    TouchItObject Record(const std::string& material, Vector2 position, Vector2 size, int id = 0) const {
        TouchItObject o;
        o.Position = position;
        o.Scale = Vector2(1, 1);
        o.Id = id;
        o.Material = MaterialIndex(material);
        for (Vector2 p : Box(size.x, size.y)) {
            o.Points.emplace_back(p);
        }
        o.JointObject = -1;
        o.ConnectedObject = -1;
        return o;
    }

    void Restore(TouchItLevel& section) { TouchItLevelRestore::RestoreLevel(section, materials, level, false); }

    static TouchIt& Ti(const TouchItLevel& section, size_t index) { return *section.Objects.at(index).TouchItRef; }

    static bool Registered(const TouchIt* ti) {
        return std::find(TouchIt::s_allObjects.begin(), TouchIt::s_allObjects.end(), ti) != TouchIt::s_allObjects.end();
    }

    std::string m_tracePath;
};

}  // namespace qw::test
