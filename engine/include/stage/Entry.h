// The native entry a game library defines. The host calls it once when it
// loads the library; the game creates its Application there and hands it to
// Engine::setApplication. The host then asks for the context attributes and
// calls applicationDidFinishLaunching.
#pragma once

extern "C" void stage_native_entry();
