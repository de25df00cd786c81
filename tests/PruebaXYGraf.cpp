// Tests of the XY graph arithmetic (being written).
#include <gtest/gtest.h>
