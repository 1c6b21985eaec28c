#include "rules/save/SaveDataManager.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/SaveCipher.h"
#include "engine/device/Settings.h"
#include "rules/GameUtility.h"
#include "rules/save/SaveDataSerializer.h"
#include "rules/services/MenuServices.h"

namespace zuGame {
namespace {

// The settings that hold the cipher's texts; their values are never logged.
constexpr const char* kKeySetting = "saveKey";
constexpr const char* kIvSetting = "saveIv";

std::optional<engine::SaveCipher> CipherFromSettings(std::string& error) {
    auto cipher = engine::SaveCipher::Make(engine::Settings::GetString(kKeySetting, ""),
                                           engine::Settings::GetString(kIvSetting, ""), error);
    if (!cipher) error = "save cipher settings " + std::string(kKeySetting) + "/" + kIvSetting + ": " + error;
    return cipher;
}

}  // namespace

const bool SaveDataManager::s_resetRegistered = engine::RegisterStaticReset(&SaveDataManager::ResetStatics);

void SaveDataManager::ResetStatics() {
    m_initialized = false;
    s_loadFailed = false;
    s_errorShown = false;
    s_loaded = false;
}

SaveDataManager::SaveDatas::SaveDatas()
    : saveDataList{&sdCaptain,     &sdCaptainSkill, &sdCaptainModule, &sdCrew, &sdStage,
                   &sdInventory,   &sdPlayLog,      &sdHyperCore,     &sdPerk, &sdDailyBonus,
                   &sdAchievement, &sdOption,       &sdExpands} {}

void SaveDataManager::SaveDatas::Save() {
    for (ISaveData* data : saveDataList) data->Save();
}

void SaveDataManager::SaveDatas::Load() {
    for (ISaveData* data : saveDataList) {
        data->CheckLoadData();
        data->Load();
    }
}

void SaveDataManager::SaveDatas::PostLoad() {
    for (ISaveData* data : saveDataList) data->PostLoad();
}

void SaveDataManager::SaveDatas::Reset() {
    for (ISaveData* data : saveDataList) {
        data->CheckLoadData();
        data->Reset();
    }
    PostLoad();
}

SaveDataManager::SaveDataManager() : m_saveDatas(std::make_unique<SaveDatas>()) {}

void SaveDataManager::Awake() {
    m_initialized = true;
}

const std::string& SaveDataManager::GetResourcePath() {
    if (m_resourcesPath.empty()) m_resourcesPath = engine::DataFolder::Path() + "/" + kFileName;
    return m_resourcesPath;
}

void SaveDataManager::SetDataFolder(const std::string& folder) {
    m_resourcesPath = folder + "/" + kFileName;
}

void SaveDataManager::Clear() {
    m_saveDatas = std::make_unique<SaveDatas>();
}

bool SaveDataManager::Save() {
    // An unreadable file stays as it is for the player (or support) to recover.
    if (s_loadFailed) {
        m_lastError = "not saved: the save file could not be read when the game started";
        engine::Log::Warning(m_lastError);
        return false;
    }
    m_saveDatas->Save();
    const std::vector<std::uint8_t> plain = SaveDataSerializer::Write(*m_saveDatas);
    std::vector<std::uint8_t> cipherText;
    std::string error;
    const auto cipher = CipherFromSettings(error);
    if (cipher && cipher->Encrypt(plain, cipherText, error)) {
        const std::string& path = GetResourcePath();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (engine::AtomicFile::Write(path, cipherText, error)) {
            m_lastError.clear();
            return true;
        }
    }
    m_lastError = "the game could not be saved: " + error;
    engine::Log::Error(m_lastError);
    return false;
}

void SaveDataManager::CreateSaveData() {
    m_saveDatas->Reset();
    Save();
}

void SaveDataManager::Load() {
    const std::string& path = GetResourcePath();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) return FailLoad("cannot look for '" + path + "': " + ec.message());
    if (!exists) {
        CreateSaveData();
        m_saveDatas->PostLoad();
        s_loaded = true;
        return;
    }
    std::unique_ptr<SaveDatas> graph;
    if (!ReadFile(graph)) return;
    m_saveDatas = std::move(graph);
    m_lastError.clear();
    m_saveDatas->Load();
    m_saveDatas->PostLoad();
    s_loaded = true;
}

bool SaveDataManager::ReadFile(std::unique_ptr<SaveDatas>& graph) {
    const std::string& path = GetResourcePath();
    std::vector<std::uint8_t> cipherText;
    std::vector<std::uint8_t> plain;
    std::string error;
    // Its length must fit a 32-bit count.
    if (!engine::AtomicFile::ReadAll(path, INT32_MAX, cipherText, error)) {
        FailLoad(error);
        return false;
    }
    const auto cipher = CipherFromSettings(error);
    if (!cipher || !cipher->Decrypt(cipherText, plain, error)) {
        FailLoad("'" + path + "': " + error);
        return false;
    }
    graph = SaveDataSerializer::Read(plain, error);
    if (!graph) {
        FailLoad("'" + path + "': " + error);
        return false;
    }
    return true;
}

void SaveDataManager::FailLoad(std::string reason) {
    m_lastError = "the save file cannot be read: " + std::move(reason);
    engine::Log::Error(m_lastError);
    s_loadFailed = true;
    if (s_errorShown) return;
    s_errorShown = true;
    MenuServices::Get().ShowSystemErrorCode001(&SaveDataManager::DialogErrorCode001);
}

void SaveDataManager::DialogErrorCode001(bool) {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit();
}

void SaveDataManager::OnApplicationPause(bool pause) {
    if (!pause) {
        GameUtility::ResumeGame();
        return;
    }
    GameUtility::StopGame();
    SaveIfLoaded();
}

void SaveDataManager::OnApplicationQuit() {
    GameUtility::StopGame();
    SaveIfLoaded();
}

void SaveDataManager::SaveIfLoaded() {
    // Before the boot has read the file the rules hold nothing of the player's: writing them
    // would replace the save with an empty game.
    if (s_loaded) Save();
}

}  // namespace zuGame
