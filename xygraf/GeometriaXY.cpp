#include "GeometriaXY.h"
