#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/SingletonComponent.h"
#include "persist/PlayerAppearance.h"
#include "ui/UILayout.h"

namespace qw {

class CharacterPreview;
class GameObject;
class ScreenManager;
class UIButton;
class Widget;

// Dressing the character: rows of samples for the body colour, the hat, the
// hat colour and the glasses, and a live preview of the face wearing them.
// Every choice goes into the saved look at once, so the next character
// created wears it. The preview sits beside the rows on a wide screen and
// above them on a tall one; on a square one the samples shrink to fit.
class AppearanceScreen : public SingletonComponent<AppearanceScreen> {
public:
    static constexpr const char* s_samplesFile = "data/appearance.json";

    CharacterPreview* SamplePlayerImage = nullptr;
    Widget* StoreHomeButton = nullptr;
    std::vector<Color> BodyColors;
    std::vector<Color> HatColors;

    static void Build(GameObject& root, ScreenManager& screens);
    static const UILayout::Actions& Actions();
    // Builds the sample rows from the samples file and the character's hats and glasses.
    void Bind(Widget& screen);

    void Show();
    // The preview and the marks of the chosen samples from the saved look.
    void Refresh();

    void ChooseBodyColor(Color color);
    // An empty name: no hat.
    void ChooseHat(const std::string& name);
    void ChooseHatColor(Color color);
    // An empty name: no glasses.
    void ChooseGlasses(const std::string& name);
    void BackClicked();

    void Update() override;

private:
    struct Sample {
        UIButton* button = nullptr;
        std::function<bool(const PlayerAppearance&)> chosen;
    };

    // A sample button named `name` in `row`, doing `choose` when clicked.
    UIButton* AddSample(Widget& row, const std::string& name, std::function<void(AppearanceScreen&)> choose,
                        std::function<bool(const PlayerAppearance&)> chosen);
    // The mark of the no-hat and no-glasses samples.
    static void ShowNone(UIButton& sample);
    // A picture of the character's part on a sample.
    CharacterPreview* AddPicture(UIButton& sample);
    void Change(const std::function<void(PlayerAppearance&)>& change);
    // Places the preview and the rows in `area`, the safe area in reference pixels.
    void Arrange(Vector2 area);

    Widget* m_previewPanel = nullptr;
    Widget* m_choicesPanel = nullptr;
    std::vector<Sample> m_samples;
    std::vector<CharacterPreview*> m_hatPictures;
    Widget* m_choiceRows = nullptr;
    // Each row's label and samples.
    std::vector<std::pair<Widget*, Widget*>> m_rows;
    Vector2 m_arrangedFor;
};

}  // namespace qw
