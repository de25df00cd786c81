// Tests of the XY graph widget (being written).
#include <gtest/gtest.h>
