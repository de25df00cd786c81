// What the window benchmarks share with their main().
#pragma once

namespace kavrel {

// Destroys the results window that the benchmarks keep from one to the next, with its lists. A
// widget must go before the application, so main() calls this before the application goes.
void LiberaVentanasDeBanco();

}  // namespace kavrel
