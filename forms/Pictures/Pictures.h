#pragma once
// The program's own pictures, drawn in code: tool bar buttons, the listing
// pictures, the about box's picture and the program icon.

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace pictures {

// The picture of a tool bar item, by the item's name ("btnBackup",
// "btnWhitePages", ... and the editor's "btnSave", "btnCancel", "btnDateTime",
// "btnPrint", and the print previews' "btnPreview"). Designed on a 16 by 16
// grid and drawn anew at each size and device pixel ratio it is shown at, so
// it stays sharp on a screen of twice the density. An unknown name gives a
// null icon; the same name gives the same icon (one cache key).
QIcon picture(std::string_view name);

// The program's picture (about box, window icon), drawn at size x size.
QPixmap programPicture(int size);
QIcon programIcon();

} // namespace pictures
