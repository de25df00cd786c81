#include "XYGraf.h"
