#pragma once
// The program's own pictures, drawn in code: tool bar buttons, the listing
// pictures, the about box's picture and the program icon.

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace pictures {

// The 16 x 16 picture of a tool bar item, by the item's name ("btnBackup",
// "btnWhitePages", ... and the editor's "btnSave", "btnCancel", "btnDateTime",
// "btnPrint", and the print previews' "btnPreview"). An unknown name gives a
// null pixmap.
QPixmap picture(std::string_view name);

// The program's picture (about box, window icon), drawn at size x size.
QPixmap programPicture(int size);
QIcon programIcon();

} // namespace pictures
