#pragma once
// A list row: the slot arrays set on the row's template, returned as they are (no copies).
// zuBar<> is the plain row; zuBar<T> adds the key of the entry it shows (a list index, an
// enumeration value), set by the screen when it fills the row.
#include <utility>

#include "engine/core/Behaviour.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIBar.h"

namespace zuSystem {

template <class T = void>
class zuBar;

template <>
class zuBar<void> : public engine::Behaviour, public zuIBar {
public:
    // Template-set.
    Texts m_texts;
    Buttons m_buttons;
    Images m_images;

    Texts& texts() { return m_texts; }
    Buttons& buttons() { return m_buttons; }
    Images& images() { return m_images; }
    Texts& GetTexts() override { return m_texts; }
    Buttons& GetButtons() override { return m_buttons; }
    Images& GetImages() override { return m_images; }
};

template <class T>
class zuBar : public zuBar<void> {
public:
    const T& key() const { return m_key; }
    void SetKey(T key) { m_key = std::move(key); }

protected:
    T m_key{};
};

}  // namespace zuSystem
