// felt-artgen OUTPUT_DIR [--no-fonts]: draws the card sets, themes and sprites and synthesises the
// sounds into OUTPUT_DIR (the repository's resources/). The same run always gives the same files.
#include "Cards.h"
#include "Scenery.h"
#include "Sound.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace ArtGen;

namespace {

// Root folder for everything written. main sets it before the first save, and the helpers put it
// in front of their names.
QString out;

// Creates the parent folders, prints the outcome and returns it. A failure does not stop the run.
bool _save(const QImage& image, const QString& name) {
    QString file = out + "/" + name + ".png";
    QDir().mkpath(QFileInfo(file).absolutePath());
    // For PNG the quality value only sets the compression: 0 asks for the smallest file, and the
    // pixels are kept exactly.
    bool ok = image.save(file, "PNG", 0);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// Writes a small text file beside the image so that a reader can cut the sheet, such as "grid 180
// 252 8 55" for cell width, cell height, columns and cell count. If that file cannot be opened,
// the image is not written either.
bool _saveSheet(const QImage& image, const QString& name, int count) {
    QDir().mkpath(QFileInfo(out + "/" + name).absolutePath());
    QFile cut(out + "/" + name + ".sheet");
    if (!cut.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The temporary stream is destroyed at the end of this statement and flushes its text into the
    // file then.
    QTextStream(&cut) << "grid " << cardWidth << ' ' << cardHeight << ' ' << sheetColumns << ' '
                      << count << '\n';
    return _save(image, name);
}

// The six sets, each with a character of its own.
std::array<CardStyle, 6> _sets() {
    // Each style starts from the defaults of CardStyle, and only differing fields are set. The
    // order of the returned array is fixed by its use: entry i becomes cardset i + 1 and is paired
    // with orders[i], and entry 0 also serves the theme sheets and the menu picture.
    CardStyle classic;
    classic.name = "classic";

    CardStyle large;
    large.name = "large index";
    large.indexFont = "DejaVu Sans";
    large.indexSize = 0.22;
    // Leads DrawFace to skip court pictures and the usual pip layout, so this set names no court
    // colours.
    large.bigIndex = true;
    large.back = BackPattern::Diamonds;
    large.backColors = {QColor(24, 70, 150), QColor(70, 130, 210)};

    CardStyle four;
    four.name = "four colour";
    // Given as Hearts, Diamonds, Spades, Clubs whatever the order in the sheet: diamonds are blue
    // here and clubs green.
    four.ink = {QColor(206, 30, 40), QColor(20, 90, 200), QColor(20, 20, 24), QColor(16, 130, 60)};
    four.indexFont = "Nimbus Sans";
    four.court = CourtStyle::Bold;
    four.back = BackPattern::Rings;
    four.backColors = {QColor(20, 110, 70), QColor(120, 200, 150)};

    CardStyle modern;
    modern.name = "modern";
    modern.indexFont = "URW Gothic";
    modern.face = QColor(252, 252, 250);
    modern.edge = QColor(150, 150, 160);
    modern.ink = {QColor(238, 70, 90), QColor(250, 140, 40), QColor(40, 50, 80),
                  QColor(60, 120, 130)};
    modern.court = CourtStyle::Flat;
    modern.courtColors = {QColor(238, 70, 90), QColor(60, 120, 130), QColor(250, 190, 60)};
    modern.back = BackPattern::Stripes;
    modern.backColors = {QColor(40, 50, 80), QColor(70, 85, 125)};
    modern.cornerRadius = 16;

    CardStyle vintage;
    vintage.name = "vintage";
    vintage.indexFont = "P052";
    vintage.face = QColor(246, 236, 212);
    vintage.edge = QColor(110, 85, 55);
    vintage.ink = {QColor(160, 40, 30), QColor(160, 40, 30), QColor(50, 38, 28),
                   QColor(50, 38, 28)};
    vintage.court = CourtStyle::Engraved;
    vintage.courtColors = {QColor(150, 50, 40), QColor(60, 80, 110), QColor(200, 160, 80)};
    vintage.back = BackPattern::Deco;
    vintage.backColors = {QColor(110, 30, 30), QColor(200, 160, 90)};
    vintage.innerFrame = true;

    CardStyle night;
    night.name = "night";
    // The dark face calls for light inks, since indices and pips are drawn straight onto it.
    night.face = QColor(36, 40, 52);
    night.edge = QColor(12, 12, 16);
    night.ink = {QColor(255, 110, 130), QColor(255, 170, 90), QColor(150, 210, 255),
                 QColor(150, 240, 190)};
    night.indexFont = "DejaVu Sans";
    night.court = CourtStyle::Flat;
    night.courtColors = {QColor(90, 60, 130), QColor(40, 90, 120), QColor(240, 200, 90)};
    night.back = BackPattern::Stars;
    night.backColors = {QColor(20, 24, 60), QColor(230, 220, 150)};
    return {classic, large, four, modern, vintage, night};
}

// The presence of one family, DejaVu Sans, decides for all sets. A set whose own font is not
// installed gets whatever Qt substitutes. The font list can be asked for only once the
// QGuiApplication exists.
void _fonts(bool wanted) {
    QStringList families = QFontDatabase::families();
    bool have = wanted && families.contains("DejaVu Sans");
    if (!have) std::printf("fonts: none usable, indices drawn as outlines\n");
    SetFontsAvailable(have);
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to precede the application object, which picks its platform plugin while it is
    // constructed. Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: felt-artgen OUTPUT_DIR [--no-fonts]\n");
        // Exit status 2 means wrong usage, while 1 at the end means that some file could not be
        // written.
        return 2;
    }
    out = args[1];
    _fonts(!args.contains("--no-fonts"));

    const std::array<Suit, 4> hdcs{Suit::Hearts, Suit::Diamonds, Suit::Clubs, Suit::Spades};
    const std::array<Suit, 4> hdsc{Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs};
    // Used for the first set, whose cells 0 to 12 are therefore clubs and 13 to 25 diamonds.
    const std::array<Suit, 4> cdhs{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    // The sheet order each index table expects.
    const std::array<const std::array<Suit, 4>*, 6> orders{&cdhs, &hdcs, &hdcs,
                                                           &hdsc, &hdsc, &hdcs};
    auto sets = _sets();
    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        int count = 0;
        // The first set is built without extras and reports 52 cells; the others report 55.
        QImage sheet = BuildSheet(sets[i], *orders[i], i != 0, count);
        // The right side of &= is evaluated even when ok is already false, so one failure does not
        // keep the remaining files from being made.
        ok &= _saveSheet(sheet, QString("cardsets/cardset%1").arg(i + 1), count);
    }
    // Theme card sheets: classic faces with four backs, in the fourth table's order.
    const BackPattern backs[] = {BackPattern::Lattice, BackPattern::Diamonds, BackPattern::Rings,
                                 BackPattern::Deco};
    const std::array<QColor, 2> backColors[] = {{QColor(170, 22, 36), QColor(230, 80, 80)},
                                                {QColor(24, 70, 150), QColor(70, 130, 210)},
                                                {QColor(20, 110, 70), QColor(120, 200, 150)},
                                                {QColor(25, 25, 30), QColor(200, 160, 80)}};
    for (int i = 0; i < 4; ++i) {
        // The table's own faces: the classic set with a corner index that reads at arm's
        // length on a phone, its rank a fifth of the card's width tall.
        CardStyle style = sets[0];
        // These four values belong together. On a 180 wide card the rank box ends at 4.5 + 43.2 =
        // 47.7 and the court panel starts at 50.4, so a wider index needs larger insets. The style
        // is a copy, so sets[0] keeps its own values for the menu picture.
        style.indexSize = 0.21;
        style.indexWidth = 0.24;
        style.pipInset = 0.35;
        style.courtInset = 0.28;
        style.back = backs[i];
        style.backColors = backColors[i];
        int count = 0;
        QImage sheet = BuildSheet(style, hdsc, true, count);
        ok &= _saveSheet(sheet, QString("cardsets/cardBack%1").arg(i), count);
        QImage design(cardWidth, cardHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the design covers only part of the card, so the
        // rest must be cleared first.
        design.fill(Qt::transparent);
        DrawBackDesign(design, design.rect(), i);
        ok &= _save(design, QString("cardsets/cardFront%1").arg(i));
    }
    const QSize table(960, 640);
    ok &= _save(Felt(table, QColor(26, 110, 58), 1), "cardsets/bg0");
    ok &= _save(Felt(table, QColor(24, 70, 120), 2), "cardsets/bg1");
    ok &= _save(Felt(table, QColor(120, 28, 40), 3), "cardsets/bg2");
    ok &= _save(Wood(table, 4), "cardsets/bg3");

    ok &= _save(Felt(QSize(560, 360), QColor(22, 96, 52), 9), "sprites/background");
    ok &= _save(HintArrow(), "sprites/hintArrow");
    // The same marker that the sheets carry in cell 53, saved here as a picture of its own.
    QImage placeholder(cardWidth, cardHeight, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(Qt::transparent);
    DrawPlaceholder(placeholder, placeholder.rect());
    ok &= _save(placeholder, "sprites/placeholder");
    ok &= _save(MenuFan(sets[0]), "sprites/menuFan");

    // The sounds bypass _save, which makes folders for pictures, so theirs are created here.
    // mkpath also succeeds when a folder already exists.
    QDir().mkpath(out + "/sfx");
    QDir().mkpath(out + "/music");
    ok &= WriteWav(out + "/sfx/CardClick-sound.wav", CardClick());
    ok &= WriteWav(out + "/sfx/cardPlace2.wav", CardPlace());
    ok &= WriteWav(out + "/sfx/Shuffle-sound.wav", Shuffle());
    ok &= WriteWav(out + "/music/menuLoop.wav", MenuLoop());
    std::printf("%s\n", ok ? "art: done" : "art: some files failed");
    return ok ? 0 : 1;
}
