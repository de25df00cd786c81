// Drawing speed of the XY graph (being written).
#include <benchmark/benchmark.h>
