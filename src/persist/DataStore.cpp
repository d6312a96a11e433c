/*
 * Holds the player's record as a single instance and moves it between memory and disk. Create
 * takes the directory lock, reads the save and falls back to a new record; Save hands a copy to
 * the writer, whose troubles come back through a guarded list that ReportFinished empties.
 * Whatever makes writing unwise is kept as text in s_savingOff, and Save does nothing while that
 * text is there. BeforeSave and AfterLoad translate between the dictionaries used in play and the
 * lists that are stored.
 */
#include "persist/DataStore.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "engine/DataDirectory.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/Trace.h"
#include "persist/DamagedSaves.h"
#include "persist/DataFile.h"
#include "persist/StoreAchievements.h"
#include "persist/StoreLevels.h"
#include "persist/StoreMessages.h"
#include "persist/SaveData.h"
#include "persist/SaveLock.h"
#include "persist/SaveWriter.h"

namespace qw {

std::unique_ptr<DataStore> DataStore::s_instance;
const char* const DataStore::s_supportEmail = "support@quillowa.app";
const char* const DataStore::s_damagedMessage =
    "Your saved progress could not be read. A copy of it is kept, and a new game starts.";
// Empty while saving is allowed; otherwise the reason, which is also what the log gives for each
// save that is skipped.
std::string DataStore::s_savingOff;

namespace {
std::string FloatText(float value) {
    char text[32];
    // to_chars does not depend on the locale and writes no terminating zero, so the string's
    // length comes from the returned end.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// What the writer finished, for the main thread to report.
std::mutex s_finishedMutex;
// Touched only under s_finishedMutex. Statics in a file are destroyed in reverse order, so
// standing above s_writer makes the list outlive it.
std::vector<SaveData::Outcome> s_finished;
// The data directory held while the record lives.
SaveLock s_lock;
// Writes off the main thread; waits for the last write when the game ends
// (it goes first, while what it reports into is still there).
SaveWriter s_writer;
}  // namespace

namespace {
void ShowNow(const std::string& text) {
    if (StoreMessages* messages = StoreMessages::Connected()) {
        messages->ShowMessage(text);
        return;
    }
    Trace::Emit("dialog", {{"text", text}});
}

// Told at the first frame: the record is made before the interface that
// shows the one-button message exists.
void Tell(const std::string& text) {
    // The text is captured by value because the caller's string may be gone when the task runs.
    // Whether there is a place to show it is decided then, too.
    MainThreadQueue::Post([text] { ShowNow(text); });
}
}  // namespace

// The lock is tried before the save is read, because Notice needs to know whether this game may
// move a damaged file. A second call changes nothing while a record exists.
void DataStore::Create() {
    if (s_instance) {
        return;
    }
    // The reason is static and outlives the record, so one left from before a Shutdown must not
    // turn off saving for the new record.
    s_savingOff.clear();
    const std::filesystem::path dir = DataDirectory::Get();
    std::string lockError;
    // Failing to get the lock does not end the start: the save is still read and can be played,
    // but Save will refuse to write.
    if (!dir.empty() && !s_lock.Acquire(dir, lockError)) {
        s_savingOff = lockError + ": this one plays without saving";
        Logger::LogError(s_savingOff);
        Trace::Emit("saving_off", {{"reason", s_savingOff}});
        Tell(s_savingOff);
    }
    SaveData::Loaded loaded = SaveData::Read();
    if (loaded.found == SaveData::Found::Record) {
        s_instance = std::move(loaded.record);
    } else {
        if (loaded.found == SaveData::Found::Nothing) {
            Logger::Log("No save game found, creating new data store");
        } else {
            Notice(loaded);
        }
        // A missing save and one that could not be used both lead here. In the second case Notice
        // has already dealt with the old file.
        s_instance = std::make_unique<DataStore>();
    }
    s_instance->DeviceSettings.VideoSupported = true;
    for (const auto& [key, value] : s_instance->LevelsMaxHeight) {
        Logger::Log("Level Max Height key: " + key + " value: " + FloatText(value));
    }
    for (const auto& [key, value] : s_instance->ChallengesMaxHeight) {
        Logger::Log("Challenge Max Height key: " + key + " value: " + FloatText(value));
    }
}

// Handles a save that was found but gave no record, in three cases: it could not be read, it is
// damaged but the directory is not held, or it is damaged and can be put aside. Only the last
// touches the file.
void DataStore::Notice(const SaveData::Loaded& loaded) {
    const std::string file = loaded.path.string();
    if (loaded.found == SaveData::Found::Unreadable) {
        // Not a missing file: what it holds may be all the player has.
        const std::string reason = "The save file " + file + " is there but could not be read (" + loaded.error +
                                   "): this run does not save over it";
        // An earlier reason, such as a lock that was not obtained, stays the one given.
        if (s_savingOff.empty()) {
            s_savingOff = reason;
        }
        Logger::LogError(reason);
        Trace::Emit("save_unreadable", {{"path", file}, {"error", loaded.error}});
        return;
    }
    if (!s_lock.Held()) {
        // The directory is another game's: what is in it is left as it is.
        Logger::LogError("The save file " + file + " is damaged (" + loaded.error + "); it is left as it is");
        Trace::Emit("save_damaged", {{"path", file}, {"error", loaded.error}, {"kept", ""}});
        return;
    }
    // Damaged: kept beside the save before anything is written over it.
    std::string keepError;
    const std::filesystem::path kept = DamagedSaves::Keep(loaded.path, keepError);
    // An empty path means the damaged file still has its old name, so saving is turned off to keep
    // the next Save from replacing it.
    if (kept.empty()) {
        const std::string reason = "The save file " + file + " is damaged (" + loaded.error +
                                   ") and could not be copied aside (" + keepError + "): this run does not save over it";
        if (s_savingOff.empty()) {
            s_savingOff = reason;
        }
        Logger::LogError(reason);
        Trace::Emit("save_damaged", {{"path", file}, {"error", loaded.error}, {"kept", ""}});
        Tell(s_damagedMessage);
        return;
    }
    Logger::LogError("The save file " + file + " is damaged (" + loaded.error + "); it is kept as " + kept.string() +
                     " and a new game starts");
    Trace::Emit("save_damaged", {{"path", file}, {"error", loaded.error}, {"kept", kept.string()}});
    Tell(s_damagedMessage);
}

// The order matters: the writer has to finish while the directory is still held, or another game
// could take it in the middle of a write. No new save is queued here, so changes since the last
// Save are dropped with the record.
void DataStore::Shutdown() {
    Flush();
    s_lock.Release();
    s_instance.reset();
}

void DataStore::Save() {
    if (!s_instance) {
        return;
    }
    if (!s_savingOff.empty()) {
        Logger::LogWarning("Not saved: " + s_savingOff);
        return;
    }
    // Results of earlier writes are reported before another one is queued.
    ReportFinished();
    // The copy is taken now, on the main thread; the text and the files are
    // made behind.
    s_instance->BeforeSave();
    std::vector<std::filesystem::path> dirs = SaveData::Directories();
    Trace::Emit("save_queued", {{"path", dirs.empty() ? std::string() : (dirs.front() / SaveData::s_filename).string()}});
    // The writer gets its own copy, with the lists BeforeSave has just filled, so play can go on
    // changing the live record. A write that went well without errors is not reported back.
    s_writer.Submit(std::make_unique<DataStore>(*s_instance), std::move(dirs), [](const SaveData::Outcome& outcome) {
        if (outcome.ok && outcome.errors.empty()) {
            return;
        }
        {
            std::lock_guard lock(s_finishedMutex);
            s_finished.push_back(outcome);
        }
        // Save and Flush may empty the list before this task runs; it then finds nothing to
        // report.
        MainThreadQueue::Post([] { ReportFinished(); });
    });
}

// Waiting comes first, so that the outcome of the last write is already in the list when it is
// reported.
void DataStore::Flush() {
    s_writer.Wait();
    ReportFinished();
}

void DataStore::ReportFinished() {
    std::vector<SaveData::Outcome> finished;
    {
        std::lock_guard lock(s_finishedMutex);
        // Swapping takes the whole list at once and frees the lock before any reporting, so the
        // writer is not held up and each outcome is reported once.
        finished.swap(s_finished);
    }
    for (const SaveData::Outcome& outcome : finished) {
        SaveData::Report(outcome);
        // A write can succeed and still carry errors; those go to Report without a message to the
        // player.
        if (!outcome.ok) {
            ShowNow(std::string("Failed to save game data. Please contact ") + s_supportEmail + " for help.");
        }
    }
}

bool DataStore::ClampLastSelected(int levelCount) {
    // With 10 levels the last index is 9, so a saved 12 becomes 9 and -3 becomes 0. With no levels
    // the range is just 0.
    const int last = std::max(levelCount - 1, 0);
    if (LastSelected >= 0 && LastSelected <= last) {
        return false;
    }
    Logger::LogWarning("The saved LastSelected " + std::to_string(LastSelected) + " is not a level (0.." +
                       std::to_string(last) + "); level " + std::to_string(std::clamp(LastSelected, 0, last)) +
                       " is selected");
    LastSelected = std::clamp(LastSelected, 0, last);
    return true;
}

// Clears progress in memory without queuing a save, so the stored record stays as it was until
// Save is called. The cached pictures, in contrast, are deleted from disk straight away.
void DataStore::Reset(bool fullReset) {
    if (!s_instance) {
        return;
    }
    DataStore& store = *s_instance;
    // New dictionaries rather than cleared ones: nobody may hold on to the old.
    store.LevelsSolved = {};
    store.ChallengesSolved = {};
    store.CollectablesFound = {};
    store.LevelsMinJumps = {};
    store.LevelsMinTime = {};
    store.LevelsMaxHeight = {};
    store.AchievementEarned = {};
    store.ChallengesMaxHeight = {};
    // The parts of the game that are not connected are passed over; the record itself is cleared
    // either way.
    if (StoreAchievements* achievements = StoreAchievements::Connected()) {
        achievements->ClearProgress();
    }
    store.LastSelected = 0;
    store.TutorialCompleted = false;
    store.SandboxSpawnPointId = 0;
    if (StoreLevels* levels = StoreLevels::Connected()) {
        levels->ResetLevelNumber();
    }
    DataFile::ClearAllImages();
    store.MarketingSettings.LevelsCompleted = 0;
    // An ordinary reset keeps these, so starting the game over does not forget what happened with
    // the review reminder.
    if (fullReset) {
        store.MarketingSettings.HasReviewed = false;
        store.MarketingSettings.LastLevelSolved = false;
        store.MarketingSettings.LastLevelHadAd = false;
        store.MarketingSettings.ViewedReviewReminder = 0;
    }
}

bool DataStore::Purge() {
    bool purged = false;
    // Without a record or a connected level list there are no keys to compare with, so nothing is
    // purged and the result is false.
    if (const StoreLevels* levels = StoreLevels::Connected(); s_instance && levels != nullptr) {
        const auto keys = levels->LevelKeys();
        DataStore& store = *s_instance;
        // Every dictionary is purged, whatever the earlier ones gave.
        purged = purgeKeys(store.LevelsSolved, keys);
        // The call stands to the left of ||, since on the right it would be skipped once purged is
        // true.
        purged = purgeKeys(store.LevelsMinJumps, keys) || purged;
        purged = purgeKeys(store.LevelsMinTime, keys) || purged;
        purged = purgeKeys(store.LevelsMaxHeight, keys) || purged;
    }
    Logger::Log(std::string("Purged = ") + (purged ? "True" : "False"));
    return purged;
}

void DataStore::BeforeSave() {
    ForEachMirror(*this, [](const auto& dictionary, auto& list) {
        // The lists are rebuilt from nothing, so saving twice does not store the entries twice.
        list.clear();
        list.reserve(dictionary.Count());
        for (const auto& [key, value] : dictionary) {
            list.push_back({key, value});
        }
    });
}

// The dictionaries are filled from the lists first, because the checks after that work on the
// dictionaries.
void DataStore::AfterLoad() {
    ForEachMirror(*this, [](auto& dictionary, const auto& list) {
        for (const auto& pair : list) {
            dictionary.TryAdd(pair.Key, pair.Value);
        }
    });
    // A best below zero was never played: the level has no best yet.
    const auto negative = [](const char* name) {
        // The outer call fixes the name for the log, and the function it returns judges the
        // entries. Zero counts as a real best and is kept.
        return [name](const auto& entry) {
            if (!(entry.second < 0)) {
                return false;
            }
            Logger::LogWarning(std::string("The saved ") + name + " of " + entry.first + " is negative; it is dropped");
            return true;
        };
    };
    LevelsMinJumps.RemoveIf(negative("fewest jumps"));
    LevelsMinTime.RemoveIf(negative("best time"));
    // Completion flags: Solved, TimeSolved and ShapeSolved only.
    for (auto* flags : {&LevelsSolved, &ChallengesSolved}) {
        for (const auto& [key, value] : *flags) {
            // The three known flags are the lowest bits, 1, 2 and 4. A saved 13 is 8 + 4 + 1, so
            // it fails the test and becomes 5.
            if ((value & ~7) != 0) {
                Logger::LogWarning("The saved completion flags " + std::to_string(value) + " of " + key +
                                   " have unknown bits; they are cleared");
                (*flags)[key] = value & 7;
            }
        }
    }
    if (MarketingSettings.LevelsCompleted < 0) {
        Logger::LogWarning("The saved LevelsCompleted is negative; it is 0");
        MarketingSettings.LevelsCompleted = 0;
    }
}

}  // namespace qw
