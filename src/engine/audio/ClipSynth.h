#pragma once
// Placeholder sounds made in memory: simple waves with an envelope, so the game has something to
// play without recorded art. Everything is deterministic (noise is seeded from the clip's name).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    // Decay: a pluck that fades to silence. Sustain: full level with short edges, for loops.
    enum class Envelope { Decay, Sustain };
    // hz 0 is a rest.
    struct Note {
        float hz;
        float seconds;
    };

    static constexpr int kFrequency = 22050;

    // The clips know their length at once; their samples are made on the first read.
    // One tone gliding from startHz to endHz. For Noise, the pitch is the rate the noise changes at.
    static std::shared_ptr<AudioClip> Tone(std::string name, Wave wave, float startHz, float endHz,
                                           float seconds, float gain, Envelope envelope = Envelope::Decay);
    // Notes one after another, each plucked.
    static std::shared_ptr<AudioClip> Melody(std::string name, Wave wave, const std::vector<Note>& notes,
                                             float gain);
};

}  // namespace engine
