#pragma once

namespace qw {

class GameObject;
class Scene;
struct Options;

// Sets up the main scene: the managers every level needs, then the content.
class GameScene {
public:
    // Throws DataError (naming file and field) when the game's data is broken.
    // A section given alone is only shown; with no level, mode or section the
    // game opens on its menu; otherwise the level the options name is loaded
    // and the game flow starts on it.
    static void Build(Scene& scene, int width, int height, const Options& options);

private:
    // The language of the saved settings, after --language (if given) was
    // stored there as the player's choice.
    static void ApplyLanguage(const Options& options);
    // The clips, and the audio manager following the saved music and sound switches.
    static void AddAudio(GameObject& managers, const Options& options);
};

}  // namespace qw
