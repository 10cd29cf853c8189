#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The artwork of the program's bitmap resources: small pictures drawn with
// vector shapes on a 32 x 32 grid, scaled to the rectangle given.
// Glyph names: "aircraft", "aircraft-light" (white), "panels", "sounds", "texture", "document",
// "scenery", "scenery-gray", "install", "remove", "import", "customize",
// "addons", "installed", "cabinet", "history", "help", "exit", "wizard",
// "flynow", "configuration", "aitraffic", "zip", "trash".
void Art_Glyph_Draw(QPainter &painter, const QString &glyph, const QRectF &rect);

// A task picture: the glyph large on a soft panel with the title below.
void Art_TaskPicture_Draw(QPainter &painter, const QString &glyph, const QString &title, const QRectF &rect,
                          const QColor &tint);
