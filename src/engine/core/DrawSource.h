#pragma once
// Something that puts items into the frame's draw list: a sprite renderer, a skeleton, a canvas.
// Guarantees: a source is asked once a frame, in the Draw slot, for as long as it exists (made
// after the engine, gone before it); sources are asked in the order they were made, so equal sort
// keys draw oldest first. A source decides itself whether it is visible (active, enabled).
namespace engine {

class DrawList;

class DrawSource {
public:
    // Its object needs no placeholder (Component.h).
    static constexpr bool kShowsItself = true;

    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;
    virtual void SubmitDraw(DrawList& list) = 0;

protected:
    DrawSource();
    virtual ~DrawSource();
};

}  // namespace engine
