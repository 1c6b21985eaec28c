#pragma once
// A short headless play of whatever state the rules hold, for the save fuzzing and its replay: the
// stage loop's per-frame rule work (captain, perks and achievements, then the crew's recompute)
// with one of a player's moves in every frame, each made as the menus make it (only when it is
// offered and affordable). Needs a SaveRig (tables and the global root) and a loaded state.
namespace savetest {

class SavePlay {
public:
    static constexpr int kFrames = 120;
    static constexpr float kFrameSeconds = 1.0f / 30;

    // Plays `_frames` frames from the same generator state every time.
    static void Play(int _frames = kFrames);

private:
    static void Move(int _frame);
};

}  // namespace savetest
