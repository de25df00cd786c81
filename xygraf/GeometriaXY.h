// The XY graph arithmetic (being written).
#pragma once
