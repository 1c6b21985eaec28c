#pragma once
// Timed input for `halvora --script FILE`: one command per line, at the frame whose input phase
// takes it (the first frame is 1, as Time::frameCount counts):
//   FRAME tap world X Y | tap ui X Y | tap object NAME
//   FRAME drag world X0 Y0 X1 Y1 N | drag ui X0 Y0 X1 Y1 N
//   FRAME back | pause | resume | quit
// World positions are in world units; UI positions in pixels of the 750 x 1334 reference screen,
// origin lower left. A '#' at the start of a line or after a blank begins a comment. Parsing is
// strict: anything not understood is refused with the file, the line and the reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zuGame {

class InputScript {
public:
    enum class Kind { TapWorld, TapUi, TapObject, DragWorld, DragUi, Back, Pause, Resume, Quit };
    struct Command {
        std::int64_t frame = 0;
        Kind kind = Kind::Back;
        engine::Vector2 from;
        engine::Vector2 to;
        // Frames a drag moves over: down at `frame`, up at `frame + frames`.
        std::int64_t frames = 0;
        std::string name;
        int line = 0;
    };

    // None, with `error` as "FILE:LINE: reason", when a line is not understood.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                            std::string& error);
    // The same of a file; none, with `error` as "FILE: reason", when it cannot be read, is no
    // regular file or holds more than 16 MiB (engine::AssetSizeLimit), or as Parse says.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::string& fileName() const { return m_fileName; }
    // In frame order, each frame's commands in the order of their lines.
    const std::vector<Command>& commands() const { return m_commands; }

private:
    std::string m_fileName;
    std::vector<Command> m_commands;
};

}  // namespace zuGame
