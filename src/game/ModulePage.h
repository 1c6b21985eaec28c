#pragma once
// The module page's layout: the five slot buttons, the captain preview with the costume selector
// and costume button on the page's own canvas, and the loupe view over the slots.
namespace zuGame {

class UITabMainModule;

// Under the page's object, while its panel is still inactive. The slots' canvas sorts at
// `pageOrder`, the loupe view in front of them at `loupeOrder`.
void BuildModulePage(UITabMainModule& page, int pageOrder, int loupeOrder);

}  // namespace zuGame
