/*
 * Drives an X11 desktop for end-to-end tests through external tools: xdotool for input and for
 * finding windows, xwininfo for window state and geometry, and ImageMagick's import for
 * screenshots. Most calls go through `run`, which records a non-fatal gtest failure when a tool
 * hangs. `info` and `windowsOf` read their tool output directly and parse the text. `waitUntil`
 * polls a condition while letting Qt process events.
 */
#include "x11desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace kirvano::e2e {

namespace {

// Returns the number after "label:" on the first line that starts with that label, or 0 when no
// line has it.
int field(const QString &text, const char *label)
{
    // The label goes into the pattern verbatim, so it must not hold regex metacharacters.
    // MultilineOption lets ^ match at every line start, so "  Width: 640" gives 640 for "Width".
    const QRegularExpression re(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(QLatin1String(label)),
                                QRegularExpression::MultilineOption);
    return re.match(text).captured(1).toInt();
}

} // namespace

// Returns the names of tools not found on PATH, separated by spaces. It is empty when all three
// are present.
QString X11Desktop::missingTools()
{
    QStringList missing;
    for (const char *tool : {"xdotool", "xwininfo", "import"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    }
    return missing.join(QLatin1Char(' '));
}

QByteArray X11Desktop::run(const QString &program, const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    // On a timeout the process is killed and reaped. The test keeps running with empty output,
    // because ADD_FAILURE does not abort.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": no answer in " << timeoutMs
                      << " ms";
        return {};
    }
    return p.readAllStandardOutput();
}

// Does not use `run`, so a failing or slow xwininfo records no test failure, and the number fields
// then read as 0.
WindowInfo X11Desktop::info(const QString &id)
{
    // A window that has just gone away makes xwininfo fail: that is "not viewable".
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    p.waitForFinished(5000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    WindowInfo w;
    w.id = id;
    const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("Window id: \\S+ \"(.*)\"")).match(out);
    w.title = title.captured(1);
    // Geometry is absolute, in root coordinates. The offset is xwininfo's position relative to the
    // parent window.
    w.geometry = QRect(field(out, "Absolute upper-left X"), field(out, "Absolute upper-left Y"), field(out, "Width"),
                       field(out, "Height"));
    w.offset = QPoint(field(out, "Relative upper-left X"), field(out, "Relative upper-left Y"));
    w.viewable = out.contains(QLatin1String("Map State: IsViewable"));
    w.overrideRedirect = out.contains(QLatin1String("Override Redirect State: yes"));
    return w;
}

QList<WindowInfo> X11Desktop::windowsOf(qint64 pid)
{
    // Without a match xdotool exits with 1 and prints nothing, which is fine here.
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), QStringLiteral(".*")});
    p.waitForFinished(5000);
    QList<WindowInfo> windows;
    const QStringList ids = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        const WindowInfo w = info(id.trimmed());
        // Qt's helper windows (1x1, 3x3) are never mapped.
        if (w.viewable && w.geometry.width() > 3)
            windows << w;
    }
    return windows;
}

// `at` is relative to the window. Button 1 is held for 0.15 s before release.
void X11Desktop::click(const WindowInfo &window, QPoint at)
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window.id, QString::number(at.x()),
         QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
         QStringLiteral("0.15"), QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Moves the pointer to the root origin so it cannot hover over the windows under test.
void X11Desktop::parkPointer()
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
}

QString X11Desktop::activeWindow()
{
    // Returns the id as xdotool prints it, or an empty string if xdotool times out.
    return QString::fromLatin1(run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed());
}

void X11Desktop::keys(const WindowInfo &window, const QStringList &keys)
{
    // --sync waits until the window is really active, so the keys do not go to the window that had
    // focus before.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window.id});
    press(keys);
}

void X11Desktop::press(const QStringList &keys)
{
    // --clearmodifiers releases held modifiers while the keys are sent; keys follow 80 ms apart.
    run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                               QStringLiteral("--delay"), QStringLiteral("80")}
                                       + keys);
}

void X11Desktop::type(const WindowInfo &window, const QString &text)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window.id});
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
}

QImage X11Desktop::screenshot()
{
    QImage image;
    // Grabs the whole root window as PPM on stdout. A failure or timeout leaves a null image.
    image.loadFromData(run(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                                      QStringLiteral("root"), QStringLiteral("ppm:-")}),
                       "PPM");
    return image;
}

QColor X11Desktop::pixel(const WindowInfo &window, QPoint at)
{
    const QImage shot = screenshot();
    // Converts the window-relative point to screen coordinates. A point outside the screenshot, or
    // a null screenshot, gives an invalid QColor.
    const QPoint p = window.geometry.topLeft() + at;
    return shot.valid(p) ? shot.pixelColor(p) : QColor();
}

// Checks the condition before the deadline, so a condition that already holds returns true even
// with a timeout of 0. After the deadline it returns false without checking again. Each round
// processes events for up to 20 ms and then sleeps 50 ms.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(50);
    }
    return true;
}

} // namespace kirvano::e2e
