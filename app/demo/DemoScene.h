#pragma once
// The host demo shown until the game's own scenes take over: a paper panel of wrapped
// labels in a layout group, pictures from SVG, a word to drag onto a slot, and tweens.
namespace demo {

// Registers the demo scene ("HostDemo") with the current world's scene manager and returns
// its build index.
int RegisterDemoScene();

}  // namespace demo
