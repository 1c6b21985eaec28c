/*
 * Collects the faults of a live UI tree into one list: first the references the caller passes in,
 * then one walk for structure, then a walk over the labels for each language. Structure and text
 * both read finished rectangles, so the canvas is laid out before either. The text walks change
 * shared state, namely the labels' wrap width and the text database's language; Run puts back the
 * language only.
 */
#include "ui/kit/ScreenCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuButton2.h"
#include "framework/zuTextDatabaseManager.h"
#include "ui/kit/Bound.h"
#include "ui/kit/Layout.h"

namespace zuGame::kit {
namespace {

using Fault = ScreenCheck::Fault;
using engine::GameObject;
using engine::Rect;

// A pixel of slack for rounding in measured text.
constexpr float kSlack = 0.5f;

// Layout::Bind passes on typeid names, which this ABI mangles ("i" stands for int). The demangler
// allocates its result with malloc, hence free as the deleter. A name it cannot read is returned
// unchanged.
std::string Demangled(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? plain.get() : name;
}

// Every active object of the tree, with its path from the root.
void Walk(GameObject& go, const std::string& path,
          const std::function<void(GameObject&, const std::string&)>& visit) {
    // Returning before the visit drops the whole subtree, so nothing below a hidden object is
    // checked. The child list is iterated in place, so a visit must not add or remove children.
    if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
    visit(go, path);
    for (engine::Transform* child : go.transform()->children())
        Walk(*child->gameObject(), path + "/" + child->gameObject()->name(), visit);
}

// Either component counts, so buttons made without the framework's class are checked too.
bool IsButton(const GameObject& go) {
    return go.GetComponent<zuSystem::zuButton2>() || go.GetComponent<engine::Button>();
}

// The shared area, or 0 unless the rectangles overlap by more than the slack on both axes. Spans 0
// to 100 and 99.7 to 200 share 0.3, which counts as touching; 90 to 200 shares 10 and counts as an
// overlap.
float OverlapArea(Rect a, Rect b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack ? w * h : 0;
}

// Fixed notation with one decimal, so 87.5 and 60 read "87.5 x 60.0".
std::string SizeText(float w, float h) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << w << " x " << h;
    return out.str();
}

// The name of the placeholder the object shows, as the renderer reports it when drawn: an image's
// placeholder sprite (its art read first, so a file that cannot be read counts), or a skeleton
// without shapes. Empty when it shows art or nothing.
std::string NoArtOf(GameObject& go) {
    // Fully transparent or disabled images are passed over, since they show nothing. An image with
    // real art does not end the function: a skeleton on the same object is still examined.
    if (const auto* image = go.GetComponent<engine::Image>();
        image && image->isActiveAndEnabled() && image->color.a > 0 && image->sprite) {
        image->sprite->pixels();
        if (image->sprite->placeholder()) return image->sprite->name();
    }
    if (const auto* skeleton = go.GetComponent<engine::SkeletonAnimation>();
        skeleton && skeleton->isActiveAndEnabled() && skeleton->color().a > 0 && skeleton->data() &&
        !skeleton->data()->hasShapes())
        return skeleton->data()->name();
    return {};
}

// Each visited object is tested for its own bindings, art and size, and then as the parent of its
// direct button children. Buttons under different parents are therefore never compared.
void CheckStructure(GameObject& root, const Theme& theme, std::vector<Fault>& faults) {
    Walk(root, root.name(), [&](GameObject& go, const std::string& path) {
        if (const auto* bound = go.GetComponent<Bound>())
            for (const Bound::Entry& entry : bound->entries)
                if (!entry.target)
                    faults.push_back({Fault::Kind::UnboundReference, path,
                                      "bound " + Demangled(entry.type) + " is missing"});
        if (const std::string name = NoArtOf(go); !name.empty())
            faults.push_back({Fault::Kind::NoArt, path, "no art for '" + name + "'"});
        const auto* rt = go.GetComponent<engine::RectTransform>();
        if (rt && IsButton(go)) {
            const Rect r = rt->rect();
            // The slack favours the button: with a target of 88, a short side of 87.5 passes and
            // 87.4 is reported.
            if (std::min(r.width, r.height) + kSlack < theme.touchTarget)
                faults.push_back({Fault::Kind::SmallButton, path,
                                  SizeText(r.width, r.height) + ", short side under " +
                                      std::to_string(static_cast<int>(theme.touchTarget))});
        }
        std::vector<GameObject*> buttons;
        for (engine::Transform* child : go.transform()->children()) {
            GameObject* c = child->gameObject();
            // Inactive siblings are left out, so buttons that take turns in one place are no
            // fault. Requiring a RectTransform here is what lets the loops below dereference it
            // unchecked.
            if (c->activeInHierarchy() && !c->IsPendingDestroy() && IsButton(*c) &&
                c->GetComponent<engine::RectTransform>())
                buttons.push_back(c);
        }
        // Starting j after i compares each pair once and reports it under the earlier sibling;
        // three buttons that all overlap give three faults.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                if (OverlapArea(buttons[i]->GetComponent<engine::RectTransform>()->rect(),
                                buttons[j]->GetComponent<engine::RectTransform>()->rect()) > 0)
                    faults.push_back({Fault::Kind::OverlappingButtons, path + "/" + buttons[i]->name(),
                                      "overlaps its sibling '" + buttons[j]->name() + "'"});
    });
}

// The language is only a prefix for the message; the caller must have switched to it already.
void CheckText(GameObject& root, const std::string& language, std::vector<Fault>& faults) {
    Walk(root, root.name(), [&](GameObject& go, const std::string& path) {
        auto* label = go.GetComponent<engine::RichTextLabel>();
        const auto* rt = go.GetComponent<engine::RectTransform>();
        if (!label || !rt || !label->isActiveAndEnabled() || label->text().empty()) return;
        const Rect r = rt->rect();
        // The wrap width has to be set before textSize is read, so that the measured height
        // belongs to the box as it is now.
        label->SetWrapWidth(r.width);
        const engine::Vector2 size = label->textSize();
        // A box 200 wide accepts text of 200.5 and reports 200.6.
        if (size.x > r.width + kSlack || size.y > r.height + kSlack)
            faults.push_back({Fault::Kind::TextOverflow, path,
                              language + ": text of " + SizeText(size.x, size.y) + " in " +
                                  SizeText(r.width, r.height) + " (\"" + label->text() + "\")"});
    });
}

}  // namespace

std::vector<Fault> ScreenCheck::Run(GameObject& root, const std::vector<Reference>& references,
                                    const Theme& theme) {
    std::vector<Fault> faults;
    // These have no object to point at, so they are filed under the root's name.
    for (const Reference& reference : references)
        if (!reference.set)
            faults.push_back({Fault::Kind::UnboundReference, root.name(), reference.name + " is not set"});
    // The root may sit below its canvas, so the canvas is looked up through the parents. With none
    // found, the rectangles are used as they stand.
    if (auto* canvas = root.GetComponentInParent<engine::Canvas>()) canvas->Layout();
    CheckStructure(root, theme, faults);

    auto* texts = zuSystem::zuTextDatabaseManager::Instance();
    if (!texts) {
        CheckText(root, "as shown", faults);
        return faults;
    }
    // Kept so that the language the player sees can be restored after the loop.
    const zuSystem::LanguageCode shown = texts->languageCode;
    // Covers codes 0 to 8; a language with a higher code would go unmeasured until this bound is
    // raised.
    for (int code = 0; code < 9; ++code) {
        const auto language = static_cast<zuSystem::LanguageCode>(code);
        texts->ChangeLaunguage(language, false);
        CheckText(root, std::string(zuSystem::LanguageCodeName(language)), faults);
    }
    // No return lies between the first switch and this line; adding one would leave the last
    // measured language set.
    texts->ChangeLaunguage(shown, false);
    return faults;
}

std::string ScreenCheck::Describe(const std::vector<Fault>& faults) {
    // Indexed by the value of Fault::Kind, so the order must match the enum and a new kind needs
    // its name here. A line reads like "small button: Dialog/Panel/Confirm: 80.0 x 60.0, short
    // side under 88".
    static constexpr const char* kKinds[] = {"unbound reference", "overlapping buttons", "text overflow",
                                             "small button", "placeholder"};
    std::string out;
    for (const Fault& fault : faults)
        out += std::string(kKinds[static_cast<int>(fault.kind)]) + ": " + fault.where + ": " + fault.detail +
               "\n";
    return out;
}

}  // namespace zuGame::kit
