#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace kirvano {

bool hasFamily(const QString &face)
{
    // The match ignores case, so "digital-7" also counts.
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

void installFontSubstitutions()
{
    // DSEG14 rather than DSEG7: the caption's "/" needs a glyph of its own.
    QFont::insertSubstitutions(
        QStringLiteral("Digital-7"),
        {QStringLiteral("DSEG14 Classic"), QStringLiteral("DSEG7 Classic"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
}

void addFontsFrom(const QString &folder)
{
    const QDir dir(folder);
    // Only files directly in the folder count; a font that fails to load is skipped without
    // notice.
    for (const QString &file : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

QFont designFont(const QString &face, double points, bool bold)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont designFont(const FontSpec &font)
{
    return designFont(QString::fromLatin1(font.face), font.points, font.bold);
}

QFont captionFont(const QString &face, double points, bool bold, const QString &caption, int buttonWidth)
{
    QFont font = designFont(face, points, bold);
    // Whether the face is installed does not change while the program runs.
    static const bool digital7Installed = hasFamily(QStringLiteral("Digital-7"));
    if (face == QLatin1String("Digital-7") && !digital7Installed) {
        // The caption must fit inside a margin of 6 pixels, so a button 80 wide leaves 74.
        const qreal room = buttonWidth - 6;
        qreal size = points;
        // Steps down by half a point until the caption fits or the size reaches 4. From 12 points,
        // a caption that fits at 11 stops after two steps.
        while (size > 4 && QFontMetricsF(font).horizontalAdvance(caption) > room) {
            size -= 0.5;
            font.setPointSizeF(size);
        }
    }
    return font;
}

} // namespace kirvano
