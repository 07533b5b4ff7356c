#pragma once
// The coil section's pictures, drawn at run time: the conductor drawings
// with their dimensions (Image2) and the formula pictures (Image3). Black line
// art on white; an index outside the list gives a blank white picture.

#include <QImage>
#include <QSize>

namespace kal::coil {

inline constexpr QSize ConductorPictureSize{76, 125};
inline constexpr QSize FormulaPictureSize{84, 36};
inline constexpr int ConductorPictureCount = 3;
inline constexpr int FormulaPictureCount = 4;

// 0 single-layer air coil, 1 loop of one turn, 2 straight conductor.
QImage conductorPicture(int index);
// 0 long coil, 1 corrected coil, 2 loop, 3 straight conductor.
QImage formulaPicture(int index);

} // namespace kal::coil
