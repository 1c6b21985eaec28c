#pragma once
// What a text item of the draw list points at: something that draws its text into an image when
// asked (a label), so text nobody renders is never drawn into pixels.
#include "engine/render/TextImage.h"

namespace engine {

class TextSource {
public:
    virtual const TextImage& image() const = 0;

protected:
    ~TextSource() = default;
};

}  // namespace engine
