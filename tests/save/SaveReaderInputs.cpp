#include "SaveReaderInputs.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "SavePlay.h"
#include "engine/core/DateTime.h"
#include "engine/device/SaveCipher.h"
#include "engine/device/Settings.h"
#include "rules/save/SaveDataFields.h"
#include "rules/save/SaveDataManager.h"
#include "rules/save/SaveDataSerializer.h"

namespace savetest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using zuGame::SaveDataSerializer;

const engine::SaveCipher& Cipher() {
    static const engine::SaveCipher cipher = [] {
        std::string error;
        auto made = engine::SaveCipher::Make(engine::Settings::GetString("saveKey", ""),
                                             engine::Settings::GetString("saveIv", ""), error);
        if (!made) throw std::runtime_error("the save cipher settings: " + error);
        return *made;
    }();
    return cipher;
}

Bytes WithChecksum(std::span<const std::uint8_t> body) {
    Bytes plain(body.begin(), body.end());
    std::uint64_t sum = SaveDataSerializer::Checksum(body);
    for (int i = 0; i < 8; ++i, sum >>= 8) plain.push_back(static_cast<std::uint8_t>(sum));
    return plain;
}

std::int64_t TicksAt(const Bytes& bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int64_t>(v);
}

// Whether `written` differs from `plain` only in date-times outside the calendar that were brought
// to its nearer end (and so in the checksum after them): each differing byte of the body lies in
// eight bytes that hold such a date-time in `plain` and its end in `written`.
bool OnlyDateTimesBroughtIn(const Bytes& plain, const Bytes& written) {
    constexpr std::size_t kChecksumSize = 8;
    if (plain.size() != written.size() || plain.size() < kChecksumSize) return false;
    const std::size_t body = plain.size() - kChecksumSize;
    for (std::size_t i = 0; i < body; ++i) {
        if (plain[i] == written[i]) continue;
        bool found = false;
        for (std::size_t start = i >= 7 ? i - 7 : 0; start <= i && start + 8 <= body && !found; ++start) {
            const std::int64_t was = TicksAt(plain, start);
            const std::int64_t is = TicksAt(written, start);
            found = (was < 0 && is == 0) ||
                    (was > engine::DateTime::MaxTicks && is == engine::DateTime::MaxTicks);
            if (found) i = start + 7;
        }
        if (!found) return false;
    }
    return true;
}

// Whether the graph may hold lists the reader cut to their bounds: the writer's bytes are shorter
// and some list holds exactly its bound.
bool MayHoldCutLists(const Bytes& plain, const Bytes& written, const zuGame::SaveDataManager::SaveDatas& g) {
    using Fields = zuGame::SaveDataFields;
    if (written.size() >= plain.size()) return false;
    const auto atBound = [](const auto& list, std::size_t bound) { return list && list->size() == bound; };
    const auto& modules = g.sdCaptainModule;
    for (const auto* list :
         {&modules.m_moduleBlasterList, &modules.m_moduleBulletList, &modules.m_moduleHelmetList,
          &modules.m_moduleSuitList, &modules.m_modulePouchList})
        if (atBound(*list, Fields::ModuleListBound())) return true;
    return atBound(g.sdCrew.m_joinedCrewList, Fields::kJoinedCrewBound) ||
           atBound(g.sdHyperCore.m_hyperCoreList, Fields::kBuiltHyperCoreBound);
}

// The checks on a graph the reader accepted from `plain`; the first broken one, or empty.
std::string CheckAccepted(const Bytes& plain, const zuGame::SaveDataManager::SaveDatas& graph) {
    std::string error;
    // The layout has one spelling per graph, so what the reader takes, the writer gives back (a
    // date-time outside the calendar as the end it was brought to, a list past its bound as its
    // first entries), and that reads back to itself.
    const Bytes written = SaveDataSerializer::Write(graph);
    if (written != plain && !OnlyDateTimesBroughtIn(plain, written) &&
        !MayHoldCutLists(plain, written, graph))
        return "writing an accepted graph does not give back its bytes";
    const auto reread = SaveDataSerializer::Read(written, error);
    if (!reread) return "the writer's bytes of an accepted graph are refused: " + error;
    if (SaveDataSerializer::Write(*reread) != written)
        return "an accepted graph written twice is spelt twice";

    // The rules take the graph as a load would and play on from it; their state saved again must
    // be readable.
    reread->Load();
    reread->PostLoad();
    SavePlay::Play();
    zuGame::SaveDataManager::SaveDatas saved;
    saved.Save();
    if (!SaveDataSerializer::Read(SaveDataSerializer::Write(saved), error))
        return "the rules' save after loading an accepted graph is refused: " + error;
    return {};
}

}  // namespace

Bytes PrepareInput(InputMode mode, std::span<const std::uint8_t> payload) {
    switch (mode) {
        case InputMode::PlainNeedingChecksum:
        case InputMode::PlainToEncrypt:
            return WithChecksum(payload);
        case InputMode::Plain:
        case InputMode::CipherFile:
            break;
    }
    return Bytes(payload.begin(), payload.end());
}

Bytes SaveFileFor(InputMode mode, std::span<const std::uint8_t> payload) {
    Bytes plain = PrepareInput(mode, payload);
    if (mode == InputMode::CipherFile) return plain;
    Bytes file;
    std::string error;
    if (!Cipher().Encrypt(plain, file, error)) throw std::runtime_error("encrypting failed: " + error);
    return file;
}

InputOutcome ExerciseReaders(InputMode mode, std::span<const std::uint8_t> payload) {
    InputOutcome outcome;
    Bytes plain = PrepareInput(mode, payload);
    if (mode == InputMode::CipherFile || mode == InputMode::PlainToEncrypt) {
        Bytes file;
        if (mode == InputMode::CipherFile) {
            file = std::move(plain);
        } else if (!Cipher().Encrypt(plain, file, outcome.fault)) {
            outcome.fault = "encrypting failed: " + outcome.fault;
            return outcome;
        }
        Bytes decrypted;
        if (!Cipher().Decrypt(file, decrypted, outcome.refusal)) return outcome;
        if (mode == InputMode::PlainToEncrypt && decrypted != plain) {
            outcome.fault = "decrypting the encrypted text does not give it back";
            return outcome;
        }
        plain = std::move(decrypted);
    }
    const auto graph = SaveDataSerializer::Read(plain, outcome.refusal);
    if (!graph) {
        if (outcome.refusal.empty()) outcome.fault = "refused without a reason";
        return outcome;
    }
    outcome.accepted = true;
    outcome.refusal.clear();
    outcome.fault = CheckAccepted(plain, *graph);
    return outcome;
}

InputOutcome ExerciseInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return {false, "empty input", {}};
    return ExerciseReaders(static_cast<InputMode>(input[0] % kInputModes), input.subspan(1));
}

}  // namespace savetest
