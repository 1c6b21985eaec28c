/*
 * Builds the list of synthesised clips, swaps in decoded files from the sound folder where names
 * match, and registers the result with the sound table as resources. BuildSoundManager later looks
 * that table up by its key and hands its rows, with a bank of audio sources, to a new manager, so
 * registration has to come first. The clip name ties the steps together: it selects the file and
 * is the resource key. Trouble with a single clip file is logged and passed over, while a table
 * that fails to load undoes the registration and throws.
 */
#include "game/SoundAssets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "stage/SoundManager.h"
#include "stage/SoundSetTable.h"

namespace zuGame {
namespace {

using engine::ClipSynth;
using Wave = ClipSynth::Wave;

// Shared by the registration and the lookup in BuildSoundManager; the two must agree or the
// manager gets no rows.
constexpr const char* kTableName = "SoundSet";

// Gives every pitch the same length in seconds, so three pitches at 0.08 make a phrase of 0.24 s.
// Pitches play in the order listed.
std::vector<ClipSynth::Note> Notes(std::initializer_list<float> hz, float seconds) {
    std::vector<ClipSynth::Note> notes;
    for (float f : hz) notes.push_back({f, seconds});
    return notes;
}

std::vector<std::shared_ptr<engine::AudioClip>> MakeClips() {
    using E = ClipSynth::Envelope;
    // Four bars of a minor arpeggio that loops without a seam.
    const auto bgm =
        Notes({440, 523, 659, 880, 392, 494, 587, 784, 349, 440, 523, 698, 330, 415, 494, 659}, 0.25f);
    // Each name is a key: a clip file replaces the clip whose name equals the file's stem, and the
    // clip is registered under it. After a rename here, a file with the old name is reported as
    // naming no clip, and lookups by the old name no longer find this one.
    return {
        ClipSynth::Melody("bgm_main", Wave::Square, bgm, 0.35f),
        ClipSynth::Tone("env_opening", Wave::Noise, 400, 300, 3.0f, 0.25f, E::Sustain),
        ClipSynth::Tone("se_get_mineral", Wave::Sine, 1200, 1800, 0.08f, 0.5f),
        ClipSynth::Tone("se_get_battery", Wave::Triangle, 600, 1400, 0.15f, 0.5f),
        ClipSynth::Melody("jingle_get_item", Wave::Triangle, Notes({523, 659, 784, 1047}, 0.1f), 0.45f),
        ClipSynth::Tone("se_gun_bullet", Wave::Square, 900, 300, 0.06f, 0.3f),
        ClipSynth::Tone("se_phantom_bullet", Wave::Saw, 700, 1400, 0.08f, 0.3f),
        ClipSynth::Tone("se_splash_bullet", Wave::Noise, 3000, 800, 0.1f, 0.3f),
        ClipSynth::Tone("se_enemy_dead", Wave::Noise, 1500, 200, 0.35f, 0.6f),
        ClipSynth::Tone("se_enemy_dead_2", Wave::Noise, 1200, 150, 0.4f, 0.6f),
        ClipSynth::Tone("se_boss_dead", Wave::Noise, 800, 60, 1.2f, 0.8f),
        ClipSynth::Tone("se_open_tab", Wave::Sine, 500, 900, 0.08f, 0.4f),
        ClipSynth::Tone("se_close_tab", Wave::Sine, 900, 500, 0.08f, 0.4f),
        ClipSynth::Tone("se_change_tab", Wave::Sine, 700, 700, 0.05f, 0.4f),
        ClipSynth::Tone("se_open_dialog", Wave::Triangle, 600, 1000, 0.1f, 0.4f),
        ClipSynth::Tone("se_close_dialog", Wave::Triangle, 1000, 600, 0.1f, 0.4f),
        ClipSynth::Melody("se_ok_dialog", Wave::Sine, Notes({880, 1320}, 0.06f), 0.4f),
        ClipSynth::Tone("se_command_button", Wave::Square, 440, 660, 0.08f, 0.3f),
        ClipSynth::Tone("se_command_effect_001", Wave::Noise, 400, 80, 0.8f, 0.6f),
        ClipSynth::Tone("se_command_effect_002", Wave::Saw, 300, 1200, 0.4f, 0.4f),
        ClipSynth::Melody("se_command_effect_003", Wave::Sine, Notes({1047, 1319, 1568, 2093}, 0.06f), 0.4f),
        ClipSynth::Tone("se_command_effect_004", Wave::Square, 200, 150, 0.5f, 0.3f),
        ClipSynth::Tone("se_command_effect_005", Wave::Saw, 100, 2000, 1.0f, 0.4f),
        ClipSynth::Tone("se_ufo_idle", Wave::Sine, 300, 300, 1.0f, 0.3f, E::Sustain),
        ClipSynth::Tone("se_ufo_move", Wave::Sine, 200, 600, 0.5f, 0.3f),
        ClipSynth::Tone("se_ufo_tap", Wave::Triangle, 800, 2000, 0.25f, 0.4f),
        ClipSynth::Tone("se_combo_select", Wave::Sine, 1000, 1500, 0.06f, 0.4f),
        ClipSynth::Tone("se_combo_missile", Wave::Noise, 600, 200, 0.5f, 0.4f),
        ClipSynth::Tone("se_combo_beam", Wave::Saw, 1500, 1400, 0.6f, 0.3f),
        ClipSynth::Tone("se_combo_funnel", Wave::Square, 300, 900, 0.3f, 0.3f),
        ClipSynth::Tone("se_combo_funnel_bullet", Wave::Square, 1400, 700, 0.04f, 0.25f),
        ClipSynth::Melody("se_build_crew", Wave::Triangle, Notes({523, 659, 784}, 0.08f), 0.4f),
        ClipSynth::Melody("se_build_hyper_core", Wave::Sine, Notes({392, 523, 659, 784}, 0.07f), 0.4f),
        ClipSynth::Tone("se_levelup", Wave::Sine, 600, 1200, 0.12f, 0.4f),
        ClipSynth::Tone("se_tap", Wave::Sine, 1000, 1000, 0.03f, 0.35f),
        ClipSynth::Tone("se_tap_enemy", Wave::Noise, 2500, 1500, 0.04f, 0.35f),
        ClipSynth::Tone("se_weapon_missile", Wave::Noise, 900, 100, 0.3f, 0.5f),
        ClipSynth::Tone("se_weapon_laser", Wave::Saw, 2000, 1800, 0.2f, 0.3f),
        ClipSynth::Melody("se_friend", Wave::Sine, Notes({1319, 1760}, 0.06f), 0.4f),
        ClipSynth::Tone("se_spot", Wave::Triangle, 1200, 1600, 0.2f, 0.35f),
        ClipSynth::Tone("se_tap_fever_drop", Wave::Sine, 1500, 2200, 0.06f, 0.35f),
        ClipSynth::Melody("se_item_bought", Wave::Triangle, Notes({784, 1047}, 0.08f), 0.4f),
        ClipSynth::Tone("se_item_drop", Wave::Triangle, 900, 1300, 0.08f, 0.35f),
    };
}

// The clip files a folder holds, by clip name: <name>.wav, else <name>.ogg. Files that name no clip,
// and an .ogg beside a .wav of the same name, are reported and left out.
std::map<std::string, std::string> ClipFiles(const std::string& soundDir,
                                             const std::set<std::string>& names) {
    std::map<std::string, std::string> files;
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // Given the error code, the iterator does not throw for a folder that cannot be opened but
    // starts at its end. The map then stays empty and every clip remains synthesised.
    for (const auto& entry : std::filesystem::directory_iterator(soundDir, error))
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")
            found.push_back(entry.path());
    // WAV before OGG, whatever order the folder lists them in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Only the two extensions get this far, so when they differ exactly one side is .wav and
        // goes first. Equal extensions fall back to path order, which keeps the result and the
        // warnings the same from run to run.
        return a.extension() != b.extension() ? a.extension() == ".wav" : a < b;
    });
    // The first file to claim a name keeps it, since emplace leaves an existing entry alone. With
    // se_tap.wav and se_tap.ogg, the sort brings the .wav here first; the .ogg then fails to
    // insert, and files[name] in the warning gives the .wav's path.
    for (const std::filesystem::path& path : found) {
        const std::string name = path.stem().string();
        if (!names.contains(name))
            engine::Log::Warning("sounds: '", path.string(), "' names no clip of the game; ignored");
        else if (!files.emplace(name, path.string()).second)
            engine::Log::Warning("sounds: '", path.string(), "' is ignored: '", files[name], "' replaces \"",
                                 name, "\" already");
    }
    return files;
}

// The synthesised clips, each replaced by its clip file when the folder has one that plays.
std::vector<std::shared_ptr<engine::AudioClip>> WithClipFiles(
    const std::vector<std::shared_ptr<engine::AudioClip>>& synthesised, const std::string& soundDir) {
    std::set<std::string> names;
    for (const auto& clip : synthesised) names.insert(clip->name());
    const std::map<std::string, std::string> files = ClipFiles(soundDir, names);
    // Replacements go into this copy of the pointers. The caller's list lives as long as the
    // process and must keep the synthesised clips, so that a later registration with another
    // folder starts from them again.
    std::vector<std::shared_ptr<engine::AudioClip>> clips = synthesised;
    // With nothing to decode, the decoder is not even constructed.
    if (files.empty()) return clips;
    engine::ClipDecoder decoder;
    for (auto& clip : clips) {
        const auto file = files.find(clip->name());
        if (file == files.end()) continue;
        std::string error;
        // A null result leaves the entry untouched, so the list keeps its length and order and the
        // synthesised clip stays in its place. The decoded clip is made under the same name, which
        // keeps the resource key unchanged.
        if (auto decoded = decoder.Decode(clip->name(), file->second, error))
            clip = std::move(decoded);
        else
            engine::Log::Error("sounds: '", file->second, "' cannot be played (", error, "); the built-in \"",
                               clip->name(), "\" plays instead");
    }
    return clips;
}

}  // namespace

void RegisterSoundAssets(const std::string& soundDir) {
    // Made once per process (each clip synthesises its samples at its first play); tests register the assets
    // again for every fresh engine.
    static const auto synthesised = MakeClips();
    const auto clips = WithClipFiles(synthesised, soundDir);
    // Registered under the clip's own name, whether it was synthesised or decoded, so users of a
    // sound cannot tell which they got.
    for (const auto& clip : clips) engine::Resources::Register(clip->name(), clip);
    auto table = std::make_shared<SoundSetTable>();
    try {
        table->Load(soundDir + "/SoundSet.json");
    } catch (...) {
        // The clips went in before the table was read, so they are taken out again by the same
        // names before the exception goes on to the caller. The table itself is registered only
        // after a successful load and needs no undoing.
        for (const auto& clip : clips) engine::Resources::Remove(clip->name());
        throw;
    }
    engine::Resources::Register(kTableName, table);
}

SoundManager* BuildSoundManager(engine::GameObject& object) {
    std::vector<engine::Ref<engine::AudioSource>> bank;
    // The enum's MAX_NUM sets the bank's size, so a channel added before it gets a source without
    // a change here. Sources are stored in the order they are added, which makes the channel
    // number the index.
    for (int i = 0; i < static_cast<int>(SoundChannel::MAX_NUM); ++i)
        bank.emplace_back(object.AddComponent<engine::AudioSource>());
    auto* manager = object.AddComponent<SoundManager>();
    manager->m_audioSources = std::move(bank);
    // A missing table is not fatal: the manager is still returned with its full bank, only without
    // rows.
    if (auto table = engine::Resources::Load<SoundSetTable>(kTableName))
        manager->m_soundSets = table->soundSets();
    else
        engine::Log::Error("BuildSoundManager: the sound table \"", kTableName,
                           "\" is not registered; no sound plays");
    return manager;
}

}  // namespace zuGame
