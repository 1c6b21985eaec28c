#pragma once
// One input for the save readers, as the fuzz target and the replay test of its corpus take it:
// byte 0 picks the path, the rest is the payload.
//   0  the payload is a plain text for SaveDataSerializer::Read;
//   1  the payload is a plain text without its checksum, which is appended first (so mutations get
//      past the checksum and reach the fields);
//   2  the payload is a whole save file: decrypted with the save cipher, then read;
//   3  as 1, then encrypted and taken through the cipher file path of 2.
// An accepted graph must be written back as the same bytes and read again, must load into the
// rules and play on for some frames (SavePlay), and what the rules then save must be readable
// again: otherwise the game would write a save it cannot load.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace savetest {

enum class InputMode : std::uint8_t { Plain, PlainNeedingChecksum, CipherFile, PlainToEncrypt };
constexpr int kInputModes = 4;

struct InputOutcome {
    bool accepted = false;
    // Why the reader refused the input, when it did.
    std::string refusal;
    // A broken guarantee; empty when every check held.
    std::string fault;
};

// The plain text the path of `mode` hands to the reader (for CipherFile, the payload itself).
std::vector<std::uint8_t> PrepareInput(InputMode mode, std::span<const std::uint8_t> payload);

// The whole save file the input stands for: the payload itself for CipherFile, else the prepared
// plain text encrypted with the save cipher.
std::vector<std::uint8_t> SaveFileFor(InputMode mode, std::span<const std::uint8_t> payload);

// Runs the payload through the path of `mode`. Loading into the rules needs the tables and the
// global root: a SaveRig must be alive.
InputOutcome ExerciseReaders(InputMode mode, std::span<const std::uint8_t> payload);

// A fuzz input as the mode byte (taken modulo kInputModes) and the payload; an empty input is refused.
InputOutcome ExerciseInput(std::span<const std::uint8_t> input);

}  // namespace savetest
