// Draws the program's shipped default pictures: one plain picture per name
// (a sky, a simple aircraft or landscape shape and the picture's name), so
// that stock content gets a recognisable stand-in picture.
// Usage: tarvo_make_default_pictures <names file> <output folder>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

// A stable colour per name, so that pictures of one aircraft differ.
QColor tint(const QString &name)
{
    // The remainder keeps the hue within 0 to 359, the range fromHsv accepts: a hash of 725 gives
    // hue 5. Saturation and brightness are fixed, so only the hue tells two names apart.
    return QColor::fromHsv(int(qHash(name) % 360u), 90, 200);
}

// Sizes mix shares of the area's width with fixed pixels. For the area draw passes, the centre is
// (128, 85), so the body runs from x 38.4 to 217.6 and the wing tip reaches down to y 119, above
// the caption strip.
void aircraft(QPainter &p, const QRectF &r, const QColor &colour)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(r.center().x() - r.width() * 0.35, r.center().y() - 6, r.width() * 0.7, 12), 6, 6);
    QPainterPath wing;
    wing.moveTo(r.center().x() - 8, r.center().y());
    wing.lineTo(r.center().x() - 28, r.center().y() + 34);
    wing.lineTo(r.center().x() - 12, r.center().y() + 34);
    wing.lineTo(r.center().x() + 18, r.center().y());
    wing.closeSubpath();
    QPainterPath tail;
    tail.moveTo(r.center().x() + r.width() * 0.28, r.center().y());
    tail.lineTo(r.center().x() + r.width() * 0.36, r.center().y() - 22);
    tail.lineTo(r.center().x() + r.width() * 0.40, r.center().y() - 22);
    tail.lineTo(r.center().x() + r.width() * 0.35, r.center().y());
    tail.closeSubpath();
    // The three shapes are united before drawing so that the outline runs round the whole aircraft
    // and not across the joints.
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(colour);
    p.drawPath(body.united(wing).united(tail));
}

void landscape(QPainter &p, const QRectF &r, const QColor &colour)
{
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.center().y() + 10);
    // With the area from draw, the ridge starts at y 95 on the left, is pulled up towards 65, then
    // down towards 115, and ends at 85 on the right.
    hills.cubicTo(r.left() + r.width() * 0.3, r.center().y() - 20, r.left() + r.width() * 0.6, r.center().y() + 30,
                  r.right(), r.center().y());
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(120));
    p.drawPath(hills);
}

QImage draw(const QString &fileName)
{
    // Only the last extension is dropped: "a.b.jpg" is captioned "a.b".
    const QString name = QFileInfo(fileName).completeBaseName();
    QImage image(256, 192, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 192);
    sky.setColorAt(0, QColor(70, 120, 190));
    sky.setColorAt(1, QColor(200, 220, 240));
    // A new QImage has undefined pixels, so this fill must cover the whole picture before anything
    // else is drawn.
    p.fillRect(image.rect(), sky);
    const QRectF area(0, 20, 256, 130);
    // Panel pictures end in "p" plus at most one digit; scenery names have no digit.
    const bool scenery = !name.contains(QRegularExpression(QStringLiteral("\\d"))) && !name.endsWith(QLatin1Char('p'));
    // The test for the final "p" respects case. "Alps" gets the landscape, while "B737" and
    // "Radiop" get the aircraft shape, which panels share.
    if (scenery)
        landscape(p, area, tint(name));
    else
        aircraft(p, area, tint(name));
    p.fillRect(QRectF(0, 152, 256, 40), QColor(30, 35, 45));
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 152, 256, 40), Qt::AlignCenter, name);
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // "offscreen" lets the tool run without a display, and drawing text needs the application
    // object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <names file> <output folder>\n", argv[0]);
        // Exit code 2 means wrong arguments, 1 a file or folder that could not be opened, made or
        // written.
        return 2;
    }
    QFile names(QString::fromLocal8Bit(argv[1]));
    if (!names.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path()))
        return 1;
    QTextStream in(&names);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // The format is given explicitly, so the file is a JPEG whatever extension the name has.
        // The first failure ends the run, and pictures written before it stay.
        if (!draw(line).save(out.filePath(line), "JPG", 85)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(line));
            return 1;
        }
    }
    return 0;
}
