#pragma once

#include "Canvas.h"
#include "CostumeTheme.h"

// The costume's shot: the plain bullet, the powered-up one (bigger, brighter, sparkling) and
// the square thumbnail of the costume list. Bullets fly upward, so their trails point down.
namespace BulletPainter {

Canvas normal(const CostumeTheme& t);
Canvas powered(const CostumeTheme& t);
Canvas thumbnail(const CostumeTheme& t);

}  // namespace BulletPainter
