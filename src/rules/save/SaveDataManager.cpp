#include "rules/save/SaveDataManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/SaveCipher.h"
#include "engine/device/Settings.h"
#include "rules/GROption.h"
#include "rules/GameUtility.h"
#include "rules/save/SaveDataSerializer.h"
#include "rules/services/MenuServices.h"

namespace zuGame {
namespace {

// The settings that hold the cipher's texts; their values are never logged.
constexpr const char* kKeySetting = "saveKey";
constexpr const char* kIvSetting = "saveIv";

std::optional<engine::SaveCipher> CipherFromSettings(std::string& error) {
    const std::string key = engine::Settings::GetString(kKeySetting, "");
    const std::string iv = engine::Settings::GetString(kIvSetting, "");
    for (const auto& [setting, text] : {std::pair{kKeySetting, &key}, std::pair{kIvSetting, &iv}}) {
        if (text->size() == engine::SaveCipher::kKeySize) continue;
        error = std::string("the setting ") + setting + " (" + engine::Settings::EnvironmentName(setting) +
                ") must be exactly 16 bytes long, not " + std::to_string(text->size());
        return std::nullopt;
    }
    return engine::SaveCipher::Make(key, iv, error);
}

// Far above any real save (a late game's is about 5 KB); a larger file is not one the game
// wrote, and is refused before it is read.
constexpr std::size_t kMaxFileBytes = 16u << 20;

constexpr const char* kSaveFailed = "the game could not be saved: ";
constexpr const char* kCannotRead = "the save file cannot be read: ";

// A path as one word of the shell, whatever it holds.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Empty when the bytes are a save this game plays on, else why not.
std::string WhyNotASave(const std::vector<std::uint8_t>& cipherText) {
    std::string error;
    std::vector<std::uint8_t> plain;
    const auto cipher = CipherFromSettings(error);
    if (!cipher || !cipher->Decrypt(cipherText, plain, error) || !SaveDataSerializer::Read(plain, error))
        return error;
    return {};
}

// With a backup beside the save the game cannot play on, the message says how to go back to it,
// once the backup is read and found to be a save, with a copy that works on what stands at the
// save's place; a backup that is no save is said to be so.
std::string OfferingTheBackup(const engine::OpenFolder& folder, std::string message) {
    const std::string name = engine::AtomicFile::BackupPath(SaveDataManager::kFileName);
    const std::string backup = folder.PathOf(name);
    struct stat info {};
    if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        return message;
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!engine::AtomicFile::ReadAll(folder, name, kMaxFileBytes, bytes, why) ||
        !(why = WhyNotASave(bytes)).empty())
        return message + "; the previous save '" + backup + "' cannot be read: " + why;
    const std::string save = folder.PathOf(SaveDataManager::kFileName);
    // cp writes into what it finds there: through a link, into a FIFO or a device, or into a folder.
    const bool plain = ::fstatat(folder.fd(), SaveDataManager::kFileName, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                       S_ISREG(info.st_mode);
    message += "; the previous save is kept as '" + backup + "'";
    if (!plain && S_ISDIR(info.st_mode))
        return message + ", but '" + save + "' is a folder, which no copy replaces";
    return message + ": to go back to it, quit and run  cp " + (plain ? "" : "--remove-destination ") +
           ShellQuoted(backup) + " " + ShellQuoted(save);
}

// The game writes its save as a plain file, which would replace a link: a link is refused, saying
// how to play on the file it leads to when that file is a save, else what it is.
std::string RefusingTheLink(const engine::OpenFolder& folder) {
    const std::string path = folder.PathOf(SaveDataManager::kFileName);
    std::string target(4096, '\0');
    const ssize_t n = ::readlinkat(folder.fd(), SaveDataManager::kFileName, target.data(), target.size());
    target.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (!target.empty() && target.front() != '/') target = folder.PathOf(target);
    const std::string message = kCannotRead + ("'" + path + "' is a symbolic link to '" + target +
                                               "', and the game keeps its save only as a plain file of its "
                                               "data folder");
    // Read as cp would read it: through every link.
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!engine::AtomicFile::ReadAll(target, kMaxFileBytes, bytes, why) ||
        !(why = WhyNotASave(bytes)).empty())
        return OfferingTheBackup(folder, message + "; what it leads to is no save the game can read: " + why);
    return message + "; to play on the file it leads to, quit and run  cp --remove-destination " +
           ShellQuoted(target) + " " + ShellQuoted(path);
}

}  // namespace

const bool SaveDataManager::s_resetRegistered = engine::RegisterStaticReset(&SaveDataManager::ResetStatics);

void SaveDataManager::ResetStatics() {
    m_initialized = false;
    s_loadFailed = false;
    s_errorShown = false;
    s_loaded = false;
    s_saveError.clear();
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

SaveDataManager::SaveDataManager()
    : m_saveDatas(std::make_unique<SaveDatas>()), m_writer(std::make_unique<engine::AtomicFileWriter>()) {}

SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::Awake() {
    m_initialized = true;
}

const std::string& SaveDataManager::GetResourcePath() {
    if (m_resourcesPath.empty()) SetDataFolder(engine::DataFolder::Path());
    return m_resourcesPath;
}

void SaveDataManager::SetDataFolder(const std::string& folder) {
    m_folderPath = folder;
    m_resourcesPath = folder + "/" + kFileName;
}

std::shared_ptr<const engine::OpenFolder> SaveDataManager::OpenDataFolder(std::string& error) {
    GetResourcePath();
    return engine::DataFolder::Open(m_folderPath, error);
}

void SaveDataManager::Clear() {
    m_saveDatas = std::make_unique<SaveDatas>();
}

bool SaveDataManager::Save() {
    return SaveInBackground() && WaitForWriter();
}

bool SaveDataManager::SaveInBackground() {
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
    if (!cipher || !cipher->Encrypt(plain, cipherText, error)) {
        ReportSave({false, error});
        return false;
    }
    auto folder = OpenDataFolder(error);
    if (!folder) {
        ReportSave({false, error});
        return false;
    }
    m_writer->Submit(std::move(folder), kFileName, std::move(cipherText));
    return true;
}

bool SaveDataManager::WaitForWriter() {
    m_writer->Wait();
    TakeWriterResults();
    return s_saveError.empty();
}

void SaveDataManager::TakeWriterResults() {
    for (const auto& result : m_writer->TakeResults()) ReportSave(result);
}

void SaveDataManager::ReportSave(const engine::AtomicFileWriter::Result& result) {
    if (result.ok) {
        m_lastError.clear();
        s_saveError.clear();
        return;
    }
    m_lastError = kSaveFailed + result.error;
    s_saveError = m_lastError;
    engine::Log::Error(m_lastError);
}

void SaveDataManager::Update() {
    TakeWriterResults();
    if (!s_loaded || s_loadFailed || m_paused) return;
    m_playSeconds += engine::Time::unscaledDeltaTime();
    if (m_playSeconds < kAutoSaveSeconds) return;
    m_playSeconds = 0;
    SaveInBackground();
}

void SaveDataManager::CreateSaveData() {
    m_saveDatas->Reset();
    Save();
}

void SaveDataManager::Load() {
    const std::string& path = GetResourcePath();
    std::string error;
    const auto folder = OpenDataFolder(error);
    if (!folder) return FailLoad(kCannotRead + error);
    struct stat info {};
    if (::fstatat(folder->fd(), kFileName, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return FailLoad(kCannotRead + ("cannot look for '" + path + "': ") + std::strerror(errno));
        // A backup without its save is the player's progress: a new game's saves would rotate it away.
        const std::string backup = engine::AtomicFile::BackupPath(kFileName);
        if (::fstatat(folder->fd(), backup.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            return FailLoad(OfferingTheBackup(
                *folder,
                kCannotRead + ("'" + path + "' is missing, but '" + folder->PathOf(backup) + "' is there")));
        CreateSaveData();
        m_saveDatas->PostLoad();
        s_loaded = true;
        m_playSeconds = 0;
        return;
    }
    if (S_ISLNK(info.st_mode)) return FailLoad(RefusingTheLink(*folder));
    std::unique_ptr<SaveDatas> graph;
    if (!ReadFile(*folder, graph)) return;
    m_saveDatas = std::move(graph);
    m_lastError.clear();
    m_saveDatas->Load();
    m_saveDatas->PostLoad();
    s_loaded = true;
    m_playSeconds = 0;
}

bool SaveDataManager::ReadFile(const engine::OpenFolder& folder, std::unique_ptr<SaveDatas>& graph) {
    const std::string& path = GetResourcePath();
    std::vector<std::uint8_t> cipherText;
    std::vector<std::uint8_t> plain;
    std::string error;
    if (!engine::AtomicFile::ReadAll(folder, kFileName, kMaxFileBytes, cipherText, error)) {
        FailLoad(OfferingTheBackup(folder, kCannotRead + error));
        return false;
    }
    // A setting of the wrong length is not the file's fault: the message names the setting.
    const auto cipher = CipherFromSettings(error);
    if (!cipher) {
        FailLoad("'" + path + "' cannot be decrypted: " + error);
        return false;
    }
    if (!cipher->Decrypt(cipherText, plain, error)) {
        FailLoad(OfferingTheBackup(folder, kCannotRead + ("'" + path + "': ") + error));
        return false;
    }
    graph = SaveDataSerializer::Read(plain, error);
    if (!graph) {
        FailLoad(OfferingTheBackup(folder, kCannotRead + ("'" + path + "': ") + error));
        return false;
    }
    return true;
}

void SaveDataManager::FailLoad(std::string message) {
    m_lastError = std::move(message);
    engine::Log::Error(m_lastError);
    s_loadFailed = true;
    if (s_errorShown) return;
    s_errorShown = true;
    // No record reaches the rules, yet the error must be read: the options apply at their defaults,
    // which loads the texts in the system's language, as on a first start.
    GROption::PostLoadData();
    MenuServices::Get().ShowSystemErrorCode001(&SaveDataManager::DialogErrorCode001);
}

void SaveDataManager::DialogErrorCode001(bool) {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestQuit();
}

void SaveDataManager::OnApplicationPause(bool pause) {
    m_paused = pause;
    if (!pause) {
        GameUtility::ResumeGame();
        return;
    }
    GameUtility::StopGame();
    // Before the boot has read the file the rules hold nothing of the player's: writing them
    // would replace the save with an empty game.
    if (s_loaded) SaveInBackground();
}

void SaveDataManager::OnApplicationQuit() {
    GameUtility::StopGame();
    if (s_loaded)
        Save();
    else
        WaitForWriter();
}

}  // namespace zuGame
