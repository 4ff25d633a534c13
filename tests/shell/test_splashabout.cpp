// The splash and about windows as drawn, and the about window's opening
// and closing through the real main window.
#include "shell/aboutlayout.h"
#include "shell/aboutwindow.h"
#include "shell/mainwindow.h"

#include "app/maincontroller.h"
#include "main/program.h"
#include "shell/makerinfo.h"
#include "shell/splashlayout.h"
#include "shell/splashwindow.h"

#include "platform/qt/qttimer.h"
#include "platform/qt/qtwindow.h"
#include "settings/settingsstore.h"
#include "shell/fonts.h"
#include "support/guitest.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <memory>

using namespace kirvano;

namespace {

// Rows of a label's render that hold ink, grouped into text lines: for each
// line its first row, last row and leftmost ink column.
struct InkLine
{
    int top;
    int bottom;
    int left;
};

// Grabs the label's render and scans it row by row. A row holds ink when any pixel's grey is more
// than 60 below the grey of the palette's Window colour, and each run of consecutive ink rows
// becomes one InkLine. For example, ink on rows 3 to 9 and 14 to 20 gives two entries, {3, 9, ...}
// and {14, 20, ...}.
std::vector<InkLine> inkLines(QLabel *label)
{
    // Converting to RGB32 makes pixel() return plain QRgb values whatever format the grab came in.
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The threshold is measured against this colour, so the label is expected to fill its
    // background with its palette's Window colour.
    const QRgb background = label->palette().color(QPalette::Window).rgb();
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1;
        // The scan stops at the first ink column, and left stays -1 on a blank row.
        for (int x = 0; x < image.width() && left < 0; ++x)
            if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                left = x;
        // A line starts at the first ink row after a blank row, or at row 0 if the render starts
        // with ink.
        if (left >= 0 && !inLine)
            lines.push_back({y, y, left});
        if (left >= 0) {
            lines.back().bottom = y;
            // The leftmost column is the minimum over all rows of the line, because the top row of
            // a glyph can start to the right of lower rows.
            lines.back().left = std::min(lines.back().left, left);
        }
        inLine = left >= 0;
    }
    return lines;
}

// The lines QLabel's word wrap makes of a label's text, trailing spaces cut.
QStringList wrappedLines(QLabel *label)
{
    // Lays the text out again with the label's font and word wrap at the width of its contents
    // rectangle, which gives the breaks QLabel itself makes. Each line's text is then cut from the
    // label's text by start and length.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        // trimmed() drops the runs of spaces left at each break, so a padded piece such as the
        // version compares bare.
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Saves a render beside the build; KIRVANO_UPDATE_DOCS=1 also refreshes docs/.
void saveRender(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    // Without KIRVANO_TEST_BINARY_DIR, renders go under the working directory.
    const QString build = qEnvironmentVariable("KIRVANO_TEST_BINARY_DIR", QDir::currentPath());
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(build + "/renders");
    EXPECT_TRUE(image.save(build + "/renders/" + name));
    const QString source = qEnvironmentVariable("KIRVANO_TEST_SOURCE_DIR");
    // The docs/ copy is written only when the variable is exactly "1" and a source folder is
    // given.
    if (qEnvironmentVariable("KIRVANO_UPDATE_DOCS") == QLatin1String("1") && !source.isEmpty()) {
        EXPECT_TRUE(image.save(source + "/docs/" + name));
    }
}

// Each test gets a fresh folder with default settings already saved and a Program built on it. The
// main window pointer does not own the window; the Program does, so the pointer is valid only
// until program.reset(). The splash is held in a QPointer so that it reads null once the splash
// has deleted itself.
class WindowsTest : public ::testing::Test
{
protected:
    WindowsTest()
    {
        // A readable settings file, so start-up asks nothing.
        const QString folder = test::freshFolder("splashabout");
        const QString settings = folder + "/conf/config_bmb.dat";
        QDir().mkpath(folder + "/conf");
        // The settings are written before the Program is constructed with their path.
        SettingsStore(settings, folder + "/config.txt").save(Settings::defaults());
        program = std::make_unique<Program>(folder + "/app", settings);
        window = &program->mainWindow();
    }

    ~WindowsTest() override
    {
        // The QPointer is null if the splash already deleted itself, so only a live splash is
        // deleted here, and before the Program goes.
        if (splash)
            delete splash.data();
        program.reset();
        test::flushDeletes();
    }

    MainController &controller() { return program->controller(); }

    // The splash as start-up shows it.
    SplashWindow *startUp()
    {
        // After start-up, the splash is found among the top-level widgets as the SplashWindow
        // whose adapter is the controller's splash. If none matches, the result is null and the
        // tests' ASSERT_TRUE stops them.
        controller().startUp();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<SplashWindow *>(w); s && s->adapter() == controller().splash())
                splash = s;
        return splash;
    }

    // The main window as the hand-off leaves it: shown and enabled.
    void handedOff()
    {
        controller().handOver();
        // An ASSERT in a void helper returns only from the helper, so a failure here is reported
        // but the calling test goes on.
        ASSERT_TRUE(window->isVisible());
        ASSERT_TRUE(window->isEnabled());
    }

    // Looks the dialog up among the main window's children by its object name; the result is null
    // while no About window is open.
    AboutWindow *about() const { return window->findChild<AboutWindow *>(QStringLiteral("frmabout")); }

    std::unique_ptr<Program> program;
    MainWindow *window = nullptr;
    QPointer<SplashWindow> splash;
};

// ---- the pictures ----

TEST(Pictures, SplashPhotographIs424By246In24BitJpeg)
{
    QImageReader reader(splashlayout::PicturePath);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(image.size(), QSize(424, 246));
    EXPECT_FALSE(image.hasAlphaChannel());
    // Baseline frame header: 8-bit samples, three components.
    QFile file(splashlayout::PicturePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Searches for the existing comment's frame header marker.
    const qsizetype sof = data.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(sof, 0);
    // In that header, the sample precision follows the two marker bytes and the two length bytes,
    // at offset 4.
    EXPECT_EQ(int(uchar(data[sof + 4])), 8);
    // The component count comes after the precision, the two-byte height and the two-byte width,
    // at offset 9.
    EXPECT_EQ(int(uchar(data[sof + 9])), 3);
}

TEST(Pictures, AboutLogoIs1020By1471In24BitBitmap)
{
    QImageReader reader(aboutlayout::PicturePath);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(image.size(), QSize(1020, 1471));
    QFile file(aboutlayout::PicturePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 30 bytes cover the 14-byte file header and the start of the info header up to the bit count.
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_TRUE(header.startsWith("BM"));
    // The bit count is a little-endian 16-bit value at offsets 28 and 29.
    EXPECT_EQ(int(uchar(header[28])) | int(uchar(header[29])) << 8, 24); // bits per pixel
}

TEST(Pictures, PicturesAreNotFlatFills)
{
    for (const QString &path : {splashlayout::PicturePath, aboutlayout::PicturePath}) {
        // Scaled to 64 by 64, which is 4096 pixels; more than 500 distinct colours rules out flat
        // fills and images with few colours.
        const QImage image = QImage(path).scaled(64, 64).convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 500) << qPrintable(path);
    }
}

TEST(Pictures, WindowIconsAre16By16With256ColoursAndDiffer)
{
    const QImage main(QStringLiteral(":/icons/kirvano-16.png"));
    const QImage options(QStringLiteral(":/icons/option-16.png"));
    for (const QImage &icon : {main, options}) {
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(16, 16));
        // Indexed8 means the icon is stored as a colour table with 8-bit indices into it.
        EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
        EXPECT_LE(icon.colorCount(), 256);
    }
    // Both icons are compared after conversion to ARGB32, so the comparison is of pixel colours
    // and not of colour tables.
    EXPECT_NE(main.convertToFormat(QImage::Format_ARGB32), options.convertToFormat(QImage::Format_ARGB32));
}

// ---- the splash window ----

TEST_F(WindowsTest, SplashIsBorderlessCentredAnd423By244)
{
    ASSERT_TRUE(startUp());
    EXPECT_EQ(splash->objectName(), "frmlogo");
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->isEnabled());
    EXPECT_TRUE(splash->isWindow());
    EXPECT_EQ(splash->size(), QSize(423, 244));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(splash->minimumSize(), splash->maximumSize());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // A splash or tool window has no taskbar entry.
    EXPECT_TRUE(splash->windowType() == Qt::SplashScreen || splash->windowType() == Qt::Tool);
    EXPECT_TRUE(splash->testAttribute(Qt::WA_DeleteOnClose));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A Manhattan distance of up to 1 allows for rounding: with 423 pixels across, the centre
    // cannot fall exactly on an even-width screen's centre.
    EXPECT_LE((splash->frameGeometry().center() - screen.center()).manhattanLength(), 1);
}

TEST_F(WindowsTest, SplashLabelsHaveTheirTextsFontsAndPlaces)
{
    ASSERT_TRUE(startUp());
    // fitsText marks labels sized to their own text: for these, only the top-left corner is fixed,
    // the size must equal sizeHint() and there is no word wrap. For the others the whole rectangle
    // is fixed.
    struct Expected
    {
        const char *name;
        QString text;
        QRect rect;
        const char *face;
        double points;
        Qt::Alignment alignment;
        bool fitsText;
    };
    const Expected labels[] = {
        {"Label1", "Kirvano ® ", {32, 64, 167, 40}, "Comic Sans MS", 21.75, Qt::AlignHCenter, true},
        {"Label2", " vers.:1.3.0", {200, 80, 77, 18}, "Arial", 11.25, Qt::AlignHCenter, true},
        {"Label6", maker::Web + "\n" + maker::Mail, {32, 160, 201, 47}, "Arial", 12, Qt::AlignLeft, false},
        {"Label3", maker::Rights, {32, 208, 281, 17}, "Arial", 9.75, Qt::AlignLeft, false},
    };
    for (const Expected &e : labels) {
        SCOPED_TRACE(e.name);
        auto *label = splash->findChild<QLabel *>(e.name);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), e.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->font().family(), e.face);
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), e.points);
        EXPECT_EQ(label->font().weight(), QFont::Bold);
        EXPECT_FALSE(label->font().italic());
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, e.alignment);
        if (e.fitsText) {
            EXPECT_EQ(label->pos(), e.rect.topLeft());
            EXPECT_EQ(label->size(), label->sizeHint());
            EXPECT_FALSE(label->wordWrap());
        } else {
            EXPECT_EQ(label->geometry(), e.rect);
        }
        EXPECT_TRUE(label->isVisible());
    }
    // Both maker lines and the notice are whole in their boxes.
    auto *lines = splash->findChild<QLabel *>("Label6");
    // Label6 holds two lines joined by a newline, so its height must take two line spacings of its
    // font.
    EXPECT_LE(2 * QFontMetrics(lines->font()).lineSpacing(), lines->height());
    auto *notice = splash->findChild<QLabel *>("Label3");
    EXPECT_LE(QFontMetrics(notice->font()).horizontalAdvance(notice->text()), notice->width());
}

TEST_F(WindowsTest, SplashFontsFallBackToInstalledFaces)
{
    ASSERT_TRUE(startUp());
    // The resolved face is checked only where the fallback face is installed, so the test also
    // passes on machines without it.
    if (hasFamily("Comic Neue")) {
        // QFontInfo gives the face actually used, while font().family() stays the requested "Comic
        // Sans MS" checked in the test above.
        EXPECT_EQ(QFontInfo(splash->findChild<QLabel *>("Label1")->font()).family(), "Comic Neue");
    }
    if (hasFamily("Liberation Sans")) {
        EXPECT_EQ(QFontInfo(splash->findChild<QLabel *>("Label2")->font()).family(), "Liberation Sans");
    }
}

TEST_F(WindowsTest, SplashLabelsAreTransparentWithHighlightTextLetters)
{
    ASSERT_TRUE(startUp());
    const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(splashlayout::PicturePath).convertToFormat(QImage::Format_RGB32);
    // The expected letter colour comes from the application palette, not from a fixed value.
    const QRgb letters = QGuiApplication::palette().color(QPalette::HighlightedText).rgb();
    for (const char *name : {"Label1", "Label2", "Label6", "Label3"}) {
        SCOPED_TRACE(name);
        auto *label = splash->findChild<QLabel *>(name);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), letters);
        // Between the letters the photograph shows; the letters themselves
        // are drawn in the highlight-text colour.
        int photo = 0;
        int ink = 0;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Pixels are compared at the same coordinates in both images, which holds because
                // the photograph is drawn unscaled from the window's corner.
                photo += shown.pixel(x, y) == picture.pixel(x, y);
                ink += shown.pixel(x, y) == letters;
            }
        }
        // More than half of each label's area must show the photograph, which a label filling its
        // own background would not.
        EXPECT_GT(photo, r.width() * r.height() / 2);
        // Only exact matches count as ink; antialiased edges are mixed with the photograph, so
        // just over 10 solid pixels are required.
        EXPECT_GT(ink, 10);
    }
}

TEST_F(WindowsTest, SplashDrawsThePhotographUnscaledFromTheCorner)
{
    ASSERT_TRUE(startUp());
    const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(splashlayout::PicturePath).convertToFormat(QImage::Format_RGB32);
    // The window is 423 by 244 while the photograph is 424 by 246, so its last column and last two
    // rows are never drawn.
    ASSERT_EQ(shown.size(), QSize(423, 244));
    // Outside the labels every pixel is the photograph's own, up to the last
    // column and row shown; the picture's last column and two rows are cut.
    QRegion labels;
    for (QLabel *label : splash->findChildren<QLabel *>())
        labels += label->geometry();
    int different = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!labels.contains(QPoint(x, y)) && shown.pixel(x, y) != picture.pixel(x, y))
                ++different;
    EXPECT_EQ(different, 0);
    // The last pixel shown, at 422, 243, equals the photograph's pixel at the same place, so
    // nothing was scaled to fit.
    EXPECT_EQ(shown.pixel(422, 243), picture.pixel(422, 243));
    saveRender(splash, "splash.png");
}

TEST_F(WindowsTest, SplashTimerIsItsOwnTimer1At2000MsRunning)
{
    ASSERT_TRUE(startUp());
    auto *timer = splash->findChild<QtTimer *>("Timer1");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isEnabled());
    // Not station 1's timer of the main window.
    EXPECT_NE(timer, window->findChild<QtTimer *>("Timer1"));
}

TEST_F(WindowsTest, SplashTakesNoInput)
{
    ASSERT_TRUE(startUp());
    const QRect where = splash->geometry();
    // Clicks, a double click and a right click go to the window itself and to two of its labels.
    for (QWidget *target : {static_cast<QWidget *>(splash.data()), splash->findChild<QWidget *>("Label1"),
                            splash->findChild<QWidget *>("Label6")}) {
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        QTest::mouseClick(target, Qt::RightButton);
    }
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1, Qt::Key_F12})
        QTest::keyClick(splash, key);
    QTest::keyClick(splash, Qt::Key_F4, Qt::AltModifier);
    // Events are processed and deletions flushed so that any close or delete the input queued
    // would already have happened before the checks.
    QCoreApplication::processEvents();
    test::flushDeletes();
    // ASSERT rather than EXPECT, because the lines below dereference splash.
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->geometry(), where);
    EXPECT_EQ(controller().splash(), splash->adapter());
    EXPECT_TRUE(splash->findChild<QtTimer *>("Timer1")->isEnabled());
    // Before the hand-off the main window stays hidden and disabled.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
}

TEST_F(WindowsTest, SplashHandsOverToTheMainWindowAfterTwoSeconds)
{
    ASSERT_TRUE(startUp());
    // 1500 ms is short of the 2000 ms interval, so the splash must still be there.
    QTest::qWait(1500);
    EXPECT_TRUE(splash);
    EXPECT_FALSE(window->isVisible());
    // qWaitFor polls for up to 2500 ms more, which ends the wait well after the 2000 ms tick; the
    // QPointer reads null only once the splash is deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash; }, 2500)); // gone and deleted
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(controller().splash(), nullptr);
}

TEST_F(WindowsTest, AClosedSplashDoesNothingMore)
{
    // An early close request of the main window closes the splash while
    // the exit question is open; its deletion waits for that question.
    ASSERT_TRUE(startUp());
    QPointer<SplashWindow> closed = splash;
    // close() returns true when the close is accepted.
    ASSERT_TRUE(closed->close());
    ASSERT_TRUE(closed); // not deleted yet
    // Closing stops the splash's own timer, so no hand-off can come from it later.
    EXPECT_FALSE(closed->findChild<QtTimer *>("Timer1")->isEnabled());
    EXPECT_EQ(controller().splash(), nullptr);
}

// ---- the about window ----

TEST_F(WindowsTest, AboutIsCreatedHiddenAndDisabled)
{
    // Built directly rather than through the controller, to check the state a new About window
    // starts in.
    auto *fresh = new AboutWindow(window);
    QPointer<AboutWindow> guard(fresh);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_EQ(fresh->parentWidget(), window);
    EXPECT_TRUE(fresh->testAttribute(Qt::WA_DeleteOnClose));
    delete fresh;
}

TEST_F(WindowsTest, AboutIsAFixedDialogWithOnlyACloseBoxCentredOnTheMainWindow)
{
    handedOff();
    controller().openAbout();
    AboutWindow *w = about();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "About Kirvano");
    EXPECT_EQ(w->size(), QSize(373, 251));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    // Owned by the main window: no taskbar entry of its own.
    EXPECT_EQ(w->parentWidget(), window);
    // The About window's centre must lie within 1 pixel of the main window's centre.
    EXPECT_LE((w->geometry().center() - window->geometry().center()).manhattanLength(), 1);
    // No icon of its own, and not the main window's either.
    const QImage icon = w->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            ASSERT_EQ(qAlpha(icon.pixel(x, y)), 0);
    // These are the requested font values, not the face the platform resolves.
    EXPECT_EQ(w->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25);
    EXPECT_EQ(w->font().weight(), QFont::Normal);
}

TEST_F(WindowsTest, AboutShowsTheLogoStretchedIntoImage1)
{
    handedOff();
    controller().openAbout();
    AboutWindow *w = about();
    ASSERT_TRUE(w);
    auto *image = w->findChild<QLabel *>("Image1");
    ASSERT_TRUE(image);
    // A 1020 by 1471 picture in a 134 by 229 box is scaled by about 0.131 across and 0.156 down,
    // hence squeezed more across than down.
    EXPECT_EQ(image->geometry(), QRect(8, 8, 134, 229));
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(image->pixmap().size(), QSize(1020, 1471));
    // The whole picture fills the box, squeezed more across than down.
    const QImage shown = w->grab().toImage().copy(image->geometry()).convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(aboutlayout::PicturePath)
                                .scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    long long error = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            error += std::abs(qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)));
    // The mean grey difference per pixel must stay under 4 levels, which allows for small
    // differences between scaling filters.
    EXPECT_LT(error / (shown.width() * shown.height()), 4);
}

TEST_F(WindowsTest, AboutLabelsHaveTheirTextsAndBoxes)
{
    handedOff();
    controller().openAbout();
    AboutWindow *w = about();
    ASSERT_TRUE(w);
    // The description has a run of 28 spaces before the version and 14 after it; the wrap test
    // below checks the breaks these runs give.
    const QString description = "Kirvano,software per gestione playground, parchi e attrazioni a tempo."
                                + QString(28, ' ') + "Version: 1.3.0" + QString(14, ' ');
    struct Expected
    {
        const char *name;
        QString text; // null: checked line by line below
        QRect rect;
    };
    const Expected labels[] = {
        {"Label1", description, {152, 8, 209, 41}},
        {"Label2", QString(), {152, 56, 209, 65}},
        {"Label4", maker::Web + "\n" + maker::Mail, {152, 136, 209, 29}},
        {"Label3", maker::Rights, {152, 232, 217, 17}},
    };
    for (const Expected &e : labels) {
        SCOPED_TRACE(e.name);
        auto *label = w->findChild<QLabel *>(e.name);
        ASSERT_TRUE(label);
        // A null QString, unlike an empty one, marks a label whose text is checked in the wrap
        // test.
        if (!e.text.isNull()) {
            EXPECT_EQ(label->text(), e.text);
        }
        EXPECT_EQ(label->geometry(), e.rect);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // The window's font, not one of its own.
        EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
        EXPECT_EQ(label->font(), w->font());
    }
    // The same maker's notice as on the splash.
    EXPECT_EQ(w->findChild<QLabel *>("Label3")->text(), maker::Rights);
}

TEST_F(WindowsTest, AboutLabelsBreakTheirLinesAtTheRunsOfSpaces)
{
    handedOff();
    controller().openAbout();
    AboutWindow *w = about();
    ASSERT_TRUE(w);
    auto *description = w->findChild<QLabel *>("Label1");
    const QStringList lines = wrappedLines(description);
    ASSERT_FALSE(lines.isEmpty());
    // The version must stand alone on the last line.
    EXPECT_EQ(lines.back(), "Version: 1.3.0");
    // Joining the trimmed lines with single spaces must restore the text with each run collapsed
    // to one space, so every break fell at a space and no word was split.
    EXPECT_EQ(lines.join(' '), "Kirvano,software per gestione playground, parchi e attrazioni a tempo. Version: 1.3.0");
    EXPECT_EQ(wrappedLines(w->findChild<QLabel *>("Label2")),
              QStringList({"Programma ideato e sviluppato da:", "Marbolin", "Distribuito da:", "Marbolin - Italia"}));

    // What is drawn: as many lines as laid out, all inside the box, and
    // every line, the version's too, starting at the left edge.
    const std::pair<const char *, size_t> drawn[] = {
        {"Label1", size_t(lines.size())}, {"Label2", 4u}, {"Label4", 2u}, {"Label3", 1u}};
    for (const auto &[name, count] : drawn) {
        SCOPED_TRACE(name);
        auto *label = w->findChild<QLabel *>(name);
        const std::vector<InkLine> ink = inkLines(label);
        // Matching counts mean no laid-out line was hidden or merged with another when drawn.
        ASSERT_EQ(ink.size(), count);
        for (const InkLine &line : ink)
            EXPECT_LE(line.left, 2);
        EXPECT_LT(ink.back().bottom, label->height());
    }
}

TEST_F(WindowsTest, AboutOpensOverADisabledMainWindowAndItsCloseBoxGivesItBack)
{
    handedOff();
    controller().openAbout();
    QPointer<AboutWindow> w = about();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    // While About is open the main window stays shown but is disabled.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
    saveRender(w, "about.png");

    EXPECT_TRUE(w->close());
    // The window deletes itself on close through a deferred delete, so deletions are flushed
    // before the QPointer is checked.
    test::flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(controller().aboutWindow(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowsTest, AboutChosenAgainWhileOpenStaysTheOnlyOne)
{
    handedOff();
    controller().openAbout();
    QPointer<AboutWindow> first = about();
    ASSERT_TRUE(first);
    // The hand-off timer's tick gives the main window back while About is open.
    window->findChild<QtTimer *>("Timerlogo")->onTick.fire();
    EXPECT_TRUE(window->isEnabled());
    // Choosing About again after the tick must reuse the open window and disable the main window
    // again.
    controller().openAbout();
    test::flushDeletes();
    EXPECT_EQ(window->findChildren<AboutWindow *>().size(), 1);
    EXPECT_EQ(about(), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(window->isEnabled());
}

TEST_F(WindowsTest, AboutReopensFreshWithTheSameContent)
{
    handedOff();
    controller().openAbout();
    QPointer<AboutWindow> first = about();
    ASSERT_TRUE(first);
    // The first window's render is kept to compare pixel for pixel with the reopened one.
    const QImage before = first->grab().toImage();
    first->close();
    test::flushDeletes();
    ASSERT_FALSE(first);

    controller().openAbout();
    AboutWindow *second = about();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(second->grab().toImage(), before);
    EXPECT_FALSE(window->isEnabled());
}

TEST_F(WindowsTest, TheCloseBoxOfTheDisabledMainWindowDoesNothing)
{
    handedOff();
    controller().openAbout();
    QPointer<AboutWindow> w = about();
    ASSERT_TRUE(w);
    // Were the question asked anyway, it is answered No, so the test ends.
    test::BoxAnswerer answerer(QMessageBox::No);
    // The window manager's close box and Alt+F4 arrive as a spontaneous event.
    QCloseEvent closeBox;
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    qApp->notify(window, &closeBox); // sendEvent would clear the flag
    // An event left unaccepted means the main window does not close.
    EXPECT_FALSE(closeBox.isAccepted());
    QCoreApplication::processEvents();
    test::flushDeletes();
    // No question box was shown at all.
    EXPECT_EQ(answerer.texts, QStringList());
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowsTest, ASessionCloseOfTheMainWindowClosesAboutFirstThenAsks)
{
    handedOff();
    controller().openAbout();
    QPointer<AboutWindow> w = about();
    ASSERT_TRUE(w);
    // Both flags start at the opposite of the expected answer, so the checks fail if onShow never
    // runs.
    bool aboutShownWhenAsked = true;
    bool mainEnabledWhenAsked = false;
    test::BoxAnswerer answerer(QMessageBox::No);
    // onShow runs while the question box is shown, recording the state of both windows at that
    // moment.
    answerer.onShow = [&](QMessageBox &) {
        aboutShownWhenAsked = w && w->isVisible();
        mainEnabledWhenAsked = window->isEnabled();
    };
    // Log-out and shut-down close the windows without the operator's input.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(answerer.texts, QStringList{MainController::ExitQuestion});
    EXPECT_FALSE(aboutShownWhenAsked);
    // By the time the question is asked, About is closed and the main window is enabled again.
    EXPECT_TRUE(mainEnabledWhenAsked);
    test::flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(controller().aboutWindow(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
