// Setting the game up and down between benchmarks.
#pragma once

namespace bench {

// A fresh runtime with the designer data loaded and a new game's state,
// nothing on the console; false when the designer data does not load.
bool StartNewGame();

// Tears the runtime and every static down, ready for the next benchmark.
void StopGame();

}  // namespace bench
