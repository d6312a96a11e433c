/*
 * Lets the player dress the character by clicking samples, with the look held in DataStore as the
 * one source for what is shown. Build loads the layout, registers it as the Store screen and has
 * Bind create the samples, each pairing a click handler with a test for whether a look matches it.
 * A click goes through a Choose method into Change, which edits and saves the look, and Refresh
 * then updates the preview and the marks from it. Separately, Update watches the safe area and
 * calls Arrange when its size differs.
 */
#include "ui/AppearanceScreen.h"

#include <algorithm>

#include "engine/DataReader.h"
#include "engine/GameObject.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "flow/DataManager.h"
#include "persist/DataStore.h"
#include "ui/CharacterPreview.h"
#include "ui/MenuUIManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"
#include "ui/UIGrid.h"
#include "ui/Widget.h"

namespace qw {

namespace {

PlayerAppearance SavedLook() {
    const DataStore* store = DataStore::Instance();
    return store != nullptr ? store->PlayerAppearance : PlayerAppearance{};
}

}  // namespace

// Build hands this table to UILayout::Load before the component exists, so the handler looks up
// Instance at click time and does nothing when there is none.
const UILayout::Actions& AppearanceScreen::Actions() {
    static const UILayout::Actions actions = {
        {"StoreHomeClicked",
         [] {
             if (AppearanceScreen* screen = Instance()) {
                 screen->BackClicked();
             }
         }},
    };
    return actions;
}

void AppearanceScreen::Build(GameObject& root, ScreenManager& screens) {
    Widget* screen = UILayout::Load("appearance", root, Actions());
    if (screen == nullptr) {
        return;
    }
    screen->Hide(false);
    screens.Screens.push_back({screen, ScreenType::Store});
    screen->gameObject().AddComponent<AppearanceScreen>()->Bind(*screen);
}

// The colours are read before the rows that show them, and Refresh comes last because it walks the
// samples and hat pictures made here. Rows, colours and samples are appended, so a second call
// would add them again.
void AppearanceScreen::Bind(Widget& screen) {
    StoreHomeButton = screen.Find("StoreHomeButton");
    m_previewPanel = screen.Find("PreviewPanel");
    m_choicesPanel = screen.Find("ChoicesPanel");
    m_choiceRows = screen.Find("ChoiceRows");
    // Arrange places m_rows by index, so this is the order of the rows from top to bottom. A row
    // lacking its label or samples is left out and the later ones move up.
    for (const char* row : {"BodyColor", "Hat", "HatColor", "Glasses"}) {
        Widget* label = screen.Find(std::string(row) + "Label");
        Widget* samples = screen.Find(std::string(row) + "Samples");
        if (label != nullptr && samples != nullptr) {
            m_rows.emplace_back(label, samples);
        }
    }
    if (Widget* preview = screen.Find("SamplePlayer")) {
        GameObject* object = gameObject().scene().CreateObject("SamplePlayerImage", &preview->gameObject());
        SamplePlayerImage = object->AddComponent<CharacterPreview>();
        SamplePlayerImage->AnchorMin = {0, 0};
        SamplePlayerImage->AnchorMax = {1, 1};
        SamplePlayerImage->Size = {0, 0};
    }
    // A DataError is logged and ends the reading but not the screen: colours already read still
    // get their samples, and the hats and glasses do not depend on this file.
    try {
        const nlohmann::json data = DataReader::LoadResource(s_samplesFile);
        DataReader reader(data, s_samplesFile);
        for (auto [field, colors] : {std::pair{"BodyColors", &BodyColors}, std::pair{"HatColors", &HatColors}}) {
            const nlohmann::json* values = reader.Raw(field);
            if (values == nullptr || !values->is_array()) {
                reader.Fail(field, "expected a list of colours");
            }
            for (const nlohmann::json& value : *values) {
                // DataReader reads named fields, so each bare list value is wrapped in a small
                // object with a Color field. The reader's name carries the file and the list for
                // its error messages.
                const nlohmann::json one = {{"Color", value}};
                DataReader color(one, std::string(s_samplesFile) + ": " + field);
                colors->emplace_back();
                color.Read("Color", colors->back(), true);
            }
        }
        reader.Finish();
    } catch (const DataError& e) {
        Logger::LogError(e.what());
    }
    const DataManager* data = DataManager::Instance();
    const PlayerFaceData faces = data != nullptr ? data->PlayerFaceData() : PlayerFaceData{};
    auto rowOf = [&screen](const char* name) {
        Widget* row = screen.Find(name);
        if (row == nullptr) {
            Logger::LogError(std::string("Appearance screen: no ") + name);
        } else {
            auto* grid = row->gameObject().AddComponent<UIGrid>();
            grid->Columns = 6;
            grid->PortraitColumns = 6;
        }
        return row;
    };
    if (Widget* row = rowOf("BodyColorSamples")) {
        for (size_t i = 0; i < BodyColors.size(); ++i) {
            const Color color = BodyColors[i];
            if (UIButton* sample =
                    AddSample(*row, "BodyColor" + std::to_string(i + 1), [color](AppearanceScreen& s) { s.ChooseBodyColor(color); },
                              [color](const PlayerAppearance& a) { return a.PlayerColor == color; })) {
                sample->SetColor(color);
            }
        }
    }
    if (Widget* row = rowOf("HatColorSamples")) {
        for (size_t i = 0; i < HatColors.size(); ++i) {
            const Color color = HatColors[i];
            if (UIButton* sample =
                    AddSample(*row, "HatColor" + std::to_string(i + 1), [color](AppearanceScreen& s) { s.ChooseHatColor(color); },
                              [color](const PlayerAppearance& a) { return a.HatColor == color; })) {
                sample->SetColor(color);
            }
        }
    }
    // The empty name in front stands for wearing nothing, so Hat0 and Glasses0 are the bare
    // choices.
    const std::vector<std::string> hats = {"", faces.PlayerHat1, faces.PlayerHat2, faces.PlayerHat3};
    const std::vector<std::string> glasses = {"", faces.PlayerDecoration1, faces.PlayerDecoration2, faces.PlayerDecoration3};
    if (Widget* row = rowOf("HatSamples")) {
        for (size_t i = 0; i < hats.size(); ++i) {
            const std::string hat = hats[i];
            // HasHat is tested before the name because ChooseHat keeps the old name when the hat
            // comes off. The sample of that leftover hat then gives false and the empty one gives
            // true.
            UIButton* sample = AddSample(*row, "Hat" + std::to_string(i), [hat](AppearanceScreen& s) { s.ChooseHat(hat); },
                                         [hat](const PlayerAppearance& a) { return a.HasHat ? a.HatSpriteName == hat : hat.empty(); });
            if (sample == nullptr) {
                break;
            }
            if (hat.empty()) {
                ShowNone(*sample);
            } else {
                CharacterPreview* picture = AddPicture(*sample);
                picture->Appearance.HasHat = true;
                picture->Appearance.HatSpriteName = hat;
                // Kept so that Refresh can give the hat samples the chosen hat colour; glasses are
                // drawn untinted and need no such list.
                m_hatPictures.push_back(picture);
            }
        }
    }
    if (Widget* row = rowOf("GlassesSamples")) {
        for (size_t i = 0; i < glasses.size(); ++i) {
            const std::string decoration = glasses[i];
            UIButton* sample =
                AddSample(*row, "Glasses" + std::to_string(i), [decoration](AppearanceScreen& s) { s.ChooseGlasses(decoration); },
                          [decoration](const PlayerAppearance& a) {
                              return a.HasDecoration ? a.DecorationSpriteName == decoration : decoration.empty();
                          });
            if (sample == nullptr) {
                break;
            }
            if (decoration.empty()) {
                ShowNone(*sample);
            } else {
                CharacterPreview* picture = AddPicture(*sample);
                picture->Appearance.HasDecoration = true;
                picture->Appearance.DecorationSpriteName = decoration;
            }
        }
    }
    Refresh();
}

// Ties the loaded button to its click handler and to the test Refresh marks it by. Returns null,
// with nothing recorded, when the layout fails or its root is not a UIButton.
UIButton* AppearanceScreen::AddSample(Widget& row, const std::string& name, std::function<void(AppearanceScreen&)> choose,
                                      std::function<bool(const PlayerAppearance&)> chosen) {
    auto* sample = dynamic_cast<UIButton*>(UILayout::Load("appearancesample", row.gameObject(), {}));
    if (sample == nullptr) {
        return nullptr;
    }
    sample->gameObject().SetName(name);
    sample->OnClick = [choose = std::move(choose)] {
        if (AppearanceScreen* screen = Instance()) {
            choose(*screen);
        }
    };
    m_samples.push_back({sample, std::move(chosen)});
    return sample;
}

void AppearanceScreen::ShowNone(UIButton& sample) {
    if (Widget* none = sample.Find("SampleNone")) {
        none->Show(false);
    }
}

// With body and face off, CharacterPreview scales the one hat or pair of glasses to fill the
// picture. The negative size keeps it 28 smaller than the sample in each direction.
CharacterPreview* AppearanceScreen::AddPicture(UIButton& sample) {
    GameObject* object = gameObject().scene().CreateObject("SamplePicture", &sample.gameObject());
    auto* picture = object->AddComponent<CharacterPreview>();
    picture->AnchorMin = {0, 0};
    picture->AnchorMax = {1, 1};
    picture->Size = {-28, -28};
    picture->ShowBody = false;
    picture->ShowFace = false;
    return picture;
}

void AppearanceScreen::Show() {
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->ShowPanel(ScreenType::Store);
    }
    Refresh();
}

void AppearanceScreen::Refresh() {
    const PlayerAppearance look = SavedLook();
    if (SamplePlayerImage != nullptr) {
        SamplePlayerImage->Appearance = look;
    }
    for (CharacterPreview* hat : m_hatPictures) {
        hat->Appearance.HatColor = look.HatColor;
    }
    for (const Sample& sample : m_samples) {
        if (Widget* mark = sample.button->Find("SampleSelected")) {
            mark->SetShown(sample.chosen(look), false);
        }
    }
}

// Runs the change on the store's look before returning, which is why callers may capture their
// arguments by reference. Without a store the choice is dropped and Refresh shows a default look.
void AppearanceScreen::Change(const std::function<void(PlayerAppearance&)>& change) {
    if (DataStore* store = DataStore::Instance()) {
        change(store->PlayerAppearance);
        // Kept at once: a game closed from this screen keeps the look.
        DataStore::Save();
    }
    Refresh();
}

void AppearanceScreen::ChooseBodyColor(Color color) {
    Change([color](PlayerAppearance& look) { look.PlayerColor = color; });
}

// Taking the hat off clears only the flag and leaves HatSpriteName, so a name alone does not mean
// that a hat is worn.
void AppearanceScreen::ChooseHat(const std::string& name) {
    Change([&name](PlayerAppearance& look) {
        look.HasHat = !name.empty();
        if (look.HasHat) {
            look.HatSpriteName = name;
        }
    });
}

void AppearanceScreen::ChooseHatColor(Color color) {
    Change([color](PlayerAppearance& look) { look.HatColor = color; });
}

void AppearanceScreen::ChooseGlasses(const std::string& name) {
    Change([&name](PlayerAppearance& look) {
        look.HasDecoration = !name.empty();
        if (look.HasDecoration) {
            look.DecorationSpriteName = name;
        }
    });
}

void AppearanceScreen::BackClicked() {
    DataStore::Save();
    if (MenuUIManager* menu = MenuUIManager::Instance()) {
        menu->ButtonHomeClicked();
    }
}

// The layout is redone only when the area differs from the last one arranged. Dividing by the
// scale gives reference pixels: 1920 by 1080 at scale 1.5 becomes 1280 by 720. The early return
// keeps a zero scale out of that division.
void AppearanceScreen::Update() {
    const UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (canvas == nullptr || canvas->Scale() <= 0.0f) {
        return;
    }
    const Rect safe = canvas->SafeRect();
    const Vector2 area{safe.width / canvas->Scale(), safe.height / canvas->Scale()};
    if (area.x != m_arrangedFor.x || area.y != m_arrangedFor.y) {
        Arrange(area);
    }
}

void AppearanceScreen::Arrange(Vector2 area) {
    // Stored before the panel check, so a screen without its panels does not come back here on
    // every update.
    m_arrangedFor = area;
    if (m_previewPanel == nullptr || m_choicesPanel == nullptr) {
        return;
    }
    // Below the top bar: the preview beside the choices when both fit side by
    // side, else above them; the rows of samples shrink to what is left.
    constexpr float top = 104.0f;
    constexpr float gap = 16.0f;
    constexpr float choicesWidth = 620.0f;
    constexpr float rowsHeight = 536.0f;
    constexpr float rowPadding = 24.0f;
    const float below = area.y - top;
    float rows = rowsHeight;
    // Side by side needs 620 + 16 + 360 = 996. From there the preview takes what the choices
    // leave, up to 440: a width of 1000 gives it 364 and the choices 620, a width of 1280 gives it
    // 440 and the choices 824.
    if (area.x >= choicesWidth + gap + 360.0f) {
        const float previewWidth = std::min(440.0f, area.x - choicesWidth - gap);
        m_previewPanel->AnchorMin = {0, 0};
        m_previewPanel->AnchorMax = {0, 1};
        m_previewPanel->Pivot = {0, 0};
        m_previewPanel->Position = {0, top};
        m_previewPanel->Size = {previewWidth, -top};
        m_choicesPanel->AnchorMin = {0, 0};
        m_choicesPanel->AnchorMax = {1, 1};
        m_choicesPanel->Pivot = {1, 0};
        m_choicesPanel->Position = {0, top};
        m_choicesPanel->Size = {-(previewWidth + gap), -top};
        rows = std::min(rowsHeight, below - rowPadding);
    } else {
        // The rows claim their full 536 first and the preview gets the rest, held within 200 to
        // 440. A height of 1280 leaves 600, cut to 440; 900 leaves 220; 800 leaves 120, raised to
        // 200, and the rows then shrink to 696 - 200 - 16 - 24 = 456.
        const float previewHeight = std::clamp(below - gap - rowsHeight - rowPadding, 200.0f, 440.0f);
        m_previewPanel->AnchorMin = {0, 0};
        m_previewPanel->AnchorMax = {1, 0};
        m_previewPanel->Pivot = {0.5f, 0};
        m_previewPanel->Position = {0, top};
        m_previewPanel->Size = {0, previewHeight};
        m_choicesPanel->AnchorMin = {0, 0};
        m_choicesPanel->AnchorMax = {1, 1};
        m_choicesPanel->Pivot = {0.5f, 1};
        m_choicesPanel->Position = {0, 0};
        m_choicesPanel->Size = {0, -(top + previewHeight + gap)};
        rows = std::min(rowsHeight, below - previewHeight - gap - rowPadding);
    }
    // Four rows of a label over its samples, spread over the height there is;
    // where that is too little, each label stands beside its samples.
    constexpr float label = 36.0f;
    constexpr float labelGap = 4.0f;
    constexpr float rowGap = 12.0f;
    constexpr float sideLabel = 150.0f;
    constexpr float minimumSample = 72.0f;
    const float pitch = rows / 4.0f;
    // Rows of 536 give a pitch of 134 and leave 82 for samples, so labels stand above. Rows of 456
    // give 114 and leave only 62, under the minimum of 72; with the label beside them the samples
    // get 114 - 12 = 102.
    const bool beside = pitch - label - labelGap - rowGap < minimumSample;
    if (m_choiceRows != nullptr) {
        m_choiceRows->Size.y = rows;
    }
    for (size_t n = 0; n < m_rows.size(); ++n) {
        auto [text, samples] = m_rows[n];
        const float y = pitch * static_cast<float>(n);
        text->AnchorMin = {0, 0};
        samples->AnchorMin = {0, 0};
        samples->AnchorMax = {1, 0};
        if (beside) {
            text->AnchorMax = {0, 0};
            text->Pivot = {0, 0};
            text->Position = {0, y};
            text->Size = {sideLabel, pitch - rowGap};
            samples->Pivot = {1, 0};
            samples->Position = {0, y};
            // Held at the right edge, the samples are 158 narrower than the rows, which clears the
            // label's 150 with 8 to spare.
            samples->Size = {8.0f - sideLabel - 16.0f, pitch - rowGap};
        } else {
            text->AnchorMax = {1, 0};
            text->Pivot = {0.5f, 0};
            text->Position = {0, y};
            text->Size = {-16, label};
            samples->Pivot = {0.5f, 0};
            // A row stacks 36 of label, 4 of gap, the samples and 12 of space: at a pitch of 134
            // the samples start 40 down and are 82 high.
            samples->Position = {0, y + label + labelGap};
            samples->Size = {8, pitch - label - labelGap - rowGap};
        }
    }
}

}  // namespace qw
