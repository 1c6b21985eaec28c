#pragma once
// The global root template "zuGlobalReferences": one object carrying every global manager with
// its editor-set values. Registered once at start-up, before anything asks for a global.
namespace zuGame {

void RegisterGlobalReferencesTemplate();

}  // namespace zuGame
