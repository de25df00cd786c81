// The XY graph widget (being written).
#pragma once
#include <QWidget>
