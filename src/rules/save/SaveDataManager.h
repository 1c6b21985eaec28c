#pragma once
// The player's whole state in one file, "<persistent data folder>/data.sav": the save graph
// serialised by SaveDataSerializer and encrypted by engine::SaveCipher (key and IV are the settings
// "saveKey" and "saveIv"); the file is only cipher text.
//
// Guarantees:
//  - A save copies the live state into the records and builds the whole file in memory on the
//    calling (frame) thread; a writer thread replaces the old file atomically, keeping it as
//    "data.sav.bak" (engine::AtomicFile). A write still waiting when the next save comes is replaced
//    by it. A failed save is logged (naming the folder or the setting, and the reason), kept as
//    lastError() and saveError(); the game goes on and the old file is untouched.
//  - Besides the save points of the rules the game saves every kAutoSaveSeconds of play (unscaled
//    time, counted from the load and not while in the background).
//  - The file is read and written through the data folder held open (engine::DataFolder): a game
//    that locked its folder keeps saving into it whatever becomes of its path, and once it is
//    deleted every save fails; the folder is never made again.
//  - Load with no file starts a new game (every post-load step runs twice, the second after the file
//    is written). A file that cannot be read, decrypted or parsed, one larger than any save, a
//    symbolic link, or a backup without its file hands nothing to the rules: the system-error dialog
//    is shown once per process (its closing quits), and no save is written for the rest of the
//    process, so neither the file nor its backup is ever overwritten.
//  - The application going to the background stops the play-time stopwatch and saves; coming back
//    resumes it; quitting stops it, saves and waits for the writer. Both save only once a load has handed the
//    rules a save in this process, so a run that ends before the boot reads the file leaves it as it was.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/AtomicFileWriter.h"
#include "framework/zuGlobalBehaviour.h"
#include "rules/save/ISaveData.h"
#include "rules/save/SDAchievement.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainModule.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDCrew.h"
#include "rules/save/SDDailyBonus.h"
#include "rules/save/SDExpands.h"
#include "rules/save/SDHyperCore.h"
#include "rules/save/SDInventory.h"
#include "rules/save/SDOption.h"
#include "rules/save/SDPerk.h"
#include "rules/save/SDPlaylog.h"
#include "rules/save/SDStage.h"

namespace zuGame {

class SaveDataManager : public zuSystem::zuGlobalBehaviour<SaveDataManager> {
public:
    // The written graph: thirteen records and the list of the same records, in order. The list
    // points into this object, so a graph is never copied or moved; it is replaced whole.
    class SaveDatas {
    public:
        SaveDatas();
        SaveDatas(const SaveDatas&) = delete;
        SaveDatas& operator=(const SaveDatas&) = delete;

        // Each step walks saveDataList from first to last.
        void Save();
        // Per record CheckLoadData, then Load.
        void Load();
        void PostLoad();
        // Per record CheckLoadData, then Reset; then PostLoad.
        void Reset();

        SDCaptain sdCaptain;
        SDCaptainSkill sdCaptainSkill;
        SDCaptainModule sdCaptainModule;
        SDCrew sdCrew;
        SDStage sdStage;
        SDInventory sdInventory;
        SDPlaylog sdPlayLog;
        SDHyperCore sdHyperCore;
        SDPerk sdPerk;
        SDDailyBonus sdDailyBonus;
        SDAchievement sdAchievement;
        SDOption sdOption;
        SDExpands sdExpands;
        std::vector<ISaveData*> saveDataList;
    };

    static constexpr const char* kFileName = "data.sav";

    static constexpr float kAutoSaveSeconds = 60;

    SaveDataManager();
    ~SaveDataManager() override;

    // Set once the first manager of the process is created.
    static bool initialized() { return m_initialized; }

    // Copies the live state in, writes the file and waits for it; false (logged, lastError) when
    // it was not written.
    bool Save();
    // Copies the live state in and queues the file for the writer; false (logged, lastError) when
    // nothing could be queued. The outcome of the write is reported by a later frame or wait.
    bool SaveInBackground();
    // Waits until the writer has written what is queued and reports its outcome; false when the
    // last save failed.
    bool WaitForWriter();
    // Reads the file into the rules, or starts a new game when there is none.
    void Load();
    // Every record to new-game values, handed to the rules, then written.
    void CreateSaveData();
    // The persistent data folder + "/data.sav", computed on first use and kept.
    const std::string& GetResourcePath();
    // A new graph at constructor defaults.
    void Clear();
    // The system-error dialog's callback: quits, whatever the answer.
    static void DialogErrorCode001(bool _ok);

    // Copies the live state into the graph without writing the file (for the state dump).
    void SaveToGraph() { m_saveDatas->Save(); }
    const SaveDatas& saveDatas() const { return *m_saveDatas; }
    SaveDatas& saveDatas() { return *m_saveDatas; }

    // The file of another folder (tests, tools); replaces the cached path.
    void SetDataFolder(const std::string& folder);
    // Why the last Save or Load failed; empty after one that succeeded.
    const std::string& lastError() const { return m_lastError; }
    // Whether a load failed in this process (no save is written any more).
    static bool loadFailed() { return s_loadFailed; }
    // Why the last save of this process failed; empty when it succeeded or none was made. Kept after
    // the manager is gone, for the run's exit status.
    static const std::string& saveError() { return s_saveError; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    std::shared_ptr<const engine::OpenFolder> OpenDataFolder(std::string& error);
    bool ReadFile(const engine::OpenFolder& folder, std::unique_ptr<SaveDatas>& graph);
    void FailLoad(std::string message);
    void TakeWriterResults();
    void ReportSave(const engine::AtomicFileWriter::Result& result);
    static void ResetStatics();
    static const bool s_resetRegistered;

    std::string m_folderPath;
    std::string m_resourcesPath;
    std::unique_ptr<SaveDatas> m_saveDatas;
    std::string m_lastError;
    std::unique_ptr<engine::AtomicFileWriter> m_writer;
    float m_playSeconds = 0;
    bool m_paused = false;

    static inline bool m_initialized = false;
    static inline bool s_loadFailed = false;
    static inline bool s_errorShown = false;
    static inline bool s_loaded = false;
    static inline std::string s_saveError;
};

}  // namespace zuGame
