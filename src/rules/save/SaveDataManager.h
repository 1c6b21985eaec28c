#pragma once
// The player's whole state in one file, "<persistent data folder>/data.sav": the save graph
// serialised by SaveDataSerializer and encrypted by engine::SaveCipher (key and IV are the settings
// "saveKey" and "saveIv"); the file is only cipher text.
//
// Guarantees:
//  - Save copies the live state into the records, builds the whole file in memory and replaces the
//    old one atomically; a failed write is logged, kept as lastError(), returns false and leaves the
//    old file untouched. The game goes on.
//  - Load with no file starts a new game (every post-load step runs twice, the second after the file
//    is written). A file that cannot be read, decrypted or parsed hands nothing to the rules: the
//    system-error dialog is shown once per process (its closing quits), and no save is written for
//    the rest of the process, so an unreadable file is never overwritten.
//  - The application going to the background stops the play-time stopwatch and saves; coming back
//    resumes it; quitting stops it and saves. Both save only once a load has handed the rules a
//    save in this process, so a run that ends before the boot reads the file leaves it as it was.
#include <memory>
#include <string>
#include <vector>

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

    SaveDataManager();

    // Set once the first manager of the process is created.
    static bool initialized() { return m_initialized; }

    // Copies the live state in and writes the file; false (logged, lastError) when nothing was
    // written.
    bool Save();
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

protected:
    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    bool ReadFile(std::unique_ptr<SaveDatas>& graph);
    void FailLoad(std::string reason);
    void SaveIfLoaded();
    static void ResetStatics();
    static const bool s_resetRegistered;

    std::string m_resourcesPath;
    std::unique_ptr<SaveDatas> m_saveDatas;
    std::string m_lastError;

    static inline bool m_initialized = false;
    static inline bool s_loadFailed = false;
    static inline bool s_errorShown = false;
    static inline bool s_loaded = false;
};

}  // namespace zuGame
